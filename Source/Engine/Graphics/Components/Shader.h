#pragma once
#include "Engine/Core/FBase.h"

#include <string>

namespace Engine
{
    // A linked GLSL program built from a vertex and a fragment source file.
    class Shader : public FBase
    {
    public:
        ~Shader() override;

        // Builds the program. A file that cannot be read, is empty, does not compile or
        // does not link prints one line naming the file and the reason (with the
        // driver's text) and leaves no program: the shader is then not used for drawing.
        // Without GL only the files are read. False when it failed.
        bool Load(const std::string& vertexPath, const std::string& fragmentPath);
        // Whether drawing may use it: built, or not yet asked to build.
        bool Usable() const { return !failed; }
        void ReleaseGL();
        void Use() const;

        // Uniform setters; a uniform the program lacks is ignored.
        void SetMat4(int location, const float* values) const;
        void SetVec4(int location, float x, float y, float z, float w) const;
        void SetVec2(int location, float x, float y) const;

        unsigned int program = 0;
        std::string name;
        // Set when Load failed; such a shader draws nothing.
        bool failed = false;

        // Locations of the uniforms the renderer sets, looked up once after linking.
        int mtxModel = -1;
        int mtxProj = -1;
        int mtxView = -1;
        int ourColor = -1;
        int textureSize = -1;
        int spriteRect = -1;
        // The camera render that last set this program's projection and view.
        mutable unsigned matricesStamp = 0;

    private:
        void FindUniforms();
    };
}
