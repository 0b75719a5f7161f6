#include "Engine/Graphics/Components/Shader.h"

#include "Engine/Graphics/GLState.h"

#include "Engine/Graphics/GraphicsManager.h"
#include "Platform/System/BoundedFile.h"
#include "Platform/System/Path.h"

#include <GL/glew.h>

#include <cstdio>

namespace Engine
{
    namespace
    {
        constexpr int InfoLogLength = 1024;

        // The driver's log as one line: its lines joined by " | ", blanks trimmed.
        std::string OneLine(const char* log)
        {
            std::string line, part;
            auto flush = [&] {
                const size_t first = part.find_first_not_of(" \t");
                if (first != std::string::npos)
                {
                    const size_t last = part.find_last_not_of(" \t");
                    line += (line.empty() ? "" : " | ") + part.substr(first, last - first + 1);
                }
                part.clear();
            };
            for (const char* c = log; *c; ++c)
                if (*c == '\n' || *c == '\r')
                    flush();
                else
                    part += *c;
            flush();
            return line.empty() ? "the driver gave no reason" : line;
        }

        // The compiled shader, or 0 after one line naming the file and the driver's text.
        GLuint Compile(GLenum kind, const std::string& text, const std::string& path)
        {
            const GLuint shader = glCreateShader(kind);
            const char* source = text.c_str();
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            GLint success = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &success);
            if (success)
                return shader;
            char log[InfoLogLength] = {};
            glGetShaderInfoLog(shader, InfoLogLength, nullptr, log);
            std::printf("Shader \"%s\" did not compile: %s\n", path.c_str(), OneLine(log).c_str());
            glDeleteShader(shader);
            return 0;
        }

        // The source text, or false after one line naming the file and why. Only a
        // regular file within the size limit is read: the list names the path.
        bool ReadSource(const std::string& path, std::string& text)
        {
            std::string why;
            if (!System::ReadBoundedFile(System::NativePath(path), text, &why))
                std::printf("Shader \"%s\" could not be read: the file %s\n", path.c_str(), why.c_str());
            else if (text.find_first_not_of(" \t\r\n") == std::string::npos)
                std::printf("Shader \"%s\" could not be read: the file is empty\n", path.c_str());
            else
                return true;
            return false;
        }
    }

    Shader::~Shader()
    {
        ReleaseGL();
    }

    bool Shader::Load(const std::string& vertexPath, const std::string& fragmentPath)
    {
        ReleaseGL();
        failed = true;
        std::string vertexText, fragmentText;
        if (!ReadSource(vertexPath, vertexText) || !ReadSource(fragmentPath, fragmentText))
            return false;
        if (!GraphicsManager::glReady)
        {
            failed = false;
            return true;
        }

        const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexText, vertexPath);
        const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentText, fragmentPath) : 0;
        if (!vertex || !fragment)
        {
            if (vertex)
                glDeleteShader(vertex);
            return false;
        }
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked)
        {
            char log[InfoLogLength] = {};
            glGetProgramInfoLog(program, InfoLogLength, nullptr, log);
            std::printf("Shaders \"%s\" and \"%s\" did not link: %s\n", vertexPath.c_str(), fragmentPath.c_str(),
                        OneLine(log).c_str());
            ReleaseGL();
            return false;
        }
        failed = false;
        FindUniforms();
        return true;
    }

    // GL answers -1 for a name that is not an active uniform, including one the shader declares
    // but does not use; the setters skip such locations.
    void Shader::FindUniforms()
    {
        mtxModel = glGetUniformLocation(program, "mtxModel");
        mtxProj = glGetUniformLocation(program, "mtxProj");
        mtxView = glGetUniformLocation(program, "mtxView");
        ourColor = glGetUniformLocation(program, "ourColor");
        textureSize = glGetUniformLocation(program, "textureSize");
        spriteRect = glGetUniformLocation(program, "spriteRect");
    }

    void Shader::ReleaseGL()
    {
        // When GL is not ready the number is just dropped, and zeroing it below makes a second
        // call harmless.
        if (program != 0 && GraphicsManager::glReady)
            glDeleteProgram(program);
        GLState::Forget();
        program = 0;
    }

    void Shader::Use() const
    {
        GLState::UseProgram(program);
    }

    void Shader::SetMat4(int location, const float* values) const
    {
        if (location < 0)
            return;
        glUniformMatrix4fv(location, 1, GL_FALSE, values);
        CHECK_GL_ERROR();
    }

    void Shader::SetVec4(int location, float x, float y, float z, float w) const
    {
        if (location >= 0)
            glUniform4f(location, x, y, z, w);
    }

    void Shader::SetVec2(int location, float x, float y) const
    {
        if (location >= 0)
            glUniform2f(location, x, y);
    }
}
