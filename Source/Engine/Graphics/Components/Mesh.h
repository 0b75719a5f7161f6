#pragma once
#include "Engine/Core/FBase.h"

#include <cstdint>
#include <vector>

// The GPU vertex layout of every mesh: attribute 0 the position, attribute 1 the uv.
struct Vertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float u = 0.0f, v = 0.0f;
};

namespace Engine
{
    // Vertices and indices with their vertex array and buffers: indexed triangles
    // (by default the unit quad every sprite draws) or a list of line segments.
    class Mesh : public FBase
    {
    public:
        static constexpr int Triangles = 0;
        static constexpr int Lines = 1;

        explicit Mesh(bool lineMode = false);
        ~Mesh() override;
        Mesh(const Mesh&) = delete;
        Mesh& operator=(const Mesh&) = delete;

        void Upload();
        // Replaces the buffer stores with the whole lists (they may have grown).
        void Reupload(bool dynamic);
        // Overwrites the buffers in place; they must already be large enough.
        void UpdateBuffers();
        void AddVertex(float x, float y);
        void Draw() override;
        // Empties the lists; the GL objects stay until ReleaseGL or the destructor.
        void Shutdown() override;
        // Deletes the GL objects while the context still exists; safe to call twice.
        void ReleaseGL();

        int mode = Triangles;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        unsigned int vao = 0;
        unsigned int vbo = 0;
        unsigned int ebo = 0;

    private:
        // GL names are made on first use when the mesh was built before the context.
        bool EnsureNames();
        void SetAttributes();
    };

    // The unit quad: corners at +-0.5, uv 0..1, two triangles.
    void FillUnitQuad(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices);
}
