/*
 * Turns a vertex and a fragment source file into one linked GL program and feeds its uniforms.
 * Load reads both texts, compiles them, replaces the program held so far and then looks up the
 * uniform locations the setters take. Errors are printed rather than returned, so a caller cannot
 * tell from Load whether it worked. The setters write to whichever program GL has in use, so Use
 * has to come before them.
 */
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
        const char* const ShaderSource = "Source\\Engine\\Graphics\\Components\\Shader";
        constexpr int UniformCheckLine = 108;

        // Compile status for "VERTEX" and "FRAGMENT", link status for "PROGRAM".
        void CheckErrors(GLuint object, const std::string& type)
        {
            GLint success = 0;
            // A longer log is cut to 1023 characters, as GL counts the closing zero in the length
            // it is given.
            char log[InfoLogLength] = {};
            if (type != "PROGRAM")
            {
                glGetShaderiv(object, GL_COMPILE_STATUS, &success);
                if (!success)
                {
                    glGetShaderInfoLog(object, InfoLogLength, nullptr, log);
                    std::printf("ERROR::SHADER_COMPILATION_ERROR of type: %s\n%s\n -- "
                                "--------------------------------------------------- -- \n",
                                type.c_str(), log);
                }
            }
            else
            {
                glGetProgramiv(object, GL_LINK_STATUS, &success);
                if (!success)
                {
                    glGetProgramInfoLog(object, InfoLogLength, nullptr, log);
                    std::printf("ERROR::PROGRAM_LINKING_ERROR of type: %s\n%s\n -- "
                                "--------------------------------------------------- -- \n",
                                type.c_str(), log);
                }
            }
        }

        // The shader object is returned even when compiling failed; the caller has to delete it.
        GLuint Compile(GLenum kind, const std::string& text, const char* type)
        {
            const GLuint shader = glCreateShader(kind);
            const char* source = text.c_str();
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            CheckErrors(shader, type);
            return shader;
        }
    }

    bool ReadShaderFile(const std::string& path, std::string& text)
    {
        // Only a regular file within the size limit: the list names the path.
        return System::ReadBoundedFile(System::NativePath(path), text);
    }

    Shader::~Shader()
    {
        ReleaseGL();
    }

    void Shader::Load(const std::string& vertexPath, const std::string& fragmentPath)
    {
        std::string vertexText, fragmentText;
        const bool vertexRead = ReadShaderFile(vertexPath, vertexText);
        // A failed vertex read skips the fragment file, so both stages may then compile from
        // incomplete or empty text.
        const bool fragmentRead = vertexRead && ReadShaderFile(fragmentPath, fragmentText);
        if (!vertexRead || !fragmentRead)
            std::printf("ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\n");
        // Without a context no GL call may be made, so the files are read but the program and
        // locations stay as they were.
        if (!GraphicsManager::glReady)
            return;

        const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexText, "VERTEX");
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentText, "FRAGMENT");
        ReleaseGL();
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        CheckErrors(program, "PROGRAM");
        // An attached shader is only marked here; GL frees it once the program that holds it is
        // deleted.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        // Locations belong to one linked program, so each new link needs a fresh lookup.
        FindUniforms();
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
        // One matrix of 16 floats, read column by column since transposing is off, which is how
        // glm stores them.
        glUniformMatrix4fv(location, 1, GL_FALSE, values);
        CheckGLError(ShaderSource, UniformCheckLine);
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
