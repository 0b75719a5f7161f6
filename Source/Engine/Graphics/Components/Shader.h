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

        // Builds the program. A failed read, compile or link prints its log and still
        // leaves a program (which draws nothing useful).
        void Load(const std::string& vertexPath, const std::string& fragmentPath);
        void ReleaseGL();
        void Use() const;

        // Uniform setters; a uniform the program lacks is ignored.
        void SetMat4(int location, const float* values) const;
        void SetVec4(int location, float x, float y, float z, float w) const;
        void SetVec2(int location, float x, float y) const;

        unsigned int program = 0;
        std::string name;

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

    // Reads a whole text file; false (and the text read so far) when it fails.
    bool ReadShaderFile(const std::string& path, std::string& text);
}
