#include "Engine/Graphics/Components/Mesh.h"

#include "Engine/Graphics/GraphicsManager.h"

#include <GL/glew.h>

#include <cstddef>

namespace Engine
{
    namespace
    {
        // A line mesh starts with room for two segments and is regrown by Reupload.
        constexpr GLsizeiptr InitialLineStoreBytes = 40;
    }

    void FillUnitQuad(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices)
    {
        vertices = {{0.5f, 0.5f, 0.0f, 1.0f, 1.0f},
                    {0.5f, -0.5f, 0.0f, 1.0f, 0.0f},
                    {-0.5f, -0.5f, 0.0f, 0.0f, 0.0f},
                    {-0.5f, 0.5f, 0.0f, 0.0f, 1.0f}};
        // Both triangles share the diagonal from corner 0 (top right) to corner 2 (bottom left)
        // and run counter-clockwise.
        indices = {0, 2, 1, 0, 3, 2};
    }

    Mesh::Mesh(bool lineMode)
        : mode(lineMode ? Lines : Triangles)
    {
        EnsureNames();
        if (mode == Triangles)
        {
            FillUnitQuad(vertices, indices);
            Upload();
        }
    }

    Mesh::~Mesh()
    {
        ReleaseGL();
    }

    bool Mesh::EnsureNames()
    {
        if (!GraphicsManager::glReady)
            return false;
        if (vao == 0)
        {
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ebo);
        }
        return true;
    }

    void Mesh::SetAttributes()
    {
        // The stride is the whole 20-byte Vertex, with the uv starting at byte 12 after the three
        // position floats. A field added to Vertex changes both through sizeof and offsetof.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(1);
    }

    void Mesh::Upload()
    {
        if (!EnsureNames())
            return;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        if (mode == Triangles)
        {
            glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STATIC_DRAW);
            // The vertex array remembers its element buffer, so this bind must come while vao is
            // bound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
            SetAttributes();
            glBindVertexArray(0);
        }
        else
        {
            glBufferData(GL_ARRAY_BUFFER, InitialLineStoreBytes, nullptr, GL_DYNAMIC_DRAW);
            SetAttributes();
        }
    }

    void Mesh::Reupload(bool dynamic)
    {
        if (!EnsureNames())
            return;
        const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), usage);
        if (mode == Triangles)
        {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), usage);
        }
        CHECK_GL_ERROR();
    }

    void Mesh::UpdateBuffers()
    {
        if (!EnsureNames())
            return;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertices.size() * sizeof(Vertex), vertices.data());
        CHECK_GL_ERROR();
        if (mode == Triangles)
        {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indices.size() * sizeof(uint32_t), indices.data());
            CHECK_GL_ERROR();
        }
    }

    void Mesh::AddVertex(float x, float y)
    {
        vertices.push_back({x, y, 0.0f, 0.0f, 1.0f});
    }

    void Mesh::Draw()
    {
        const bool madeBeforeContext = vao == 0;
        if (!EnsureNames())
            return;
        if (madeBeforeContext && mode == Triangles)
            Upload();
        glBindVertexArray(vao);
        CHECK_GL_ERROR();
        if (mode == Triangles)
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        else
            glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
        CHECK_GL_ERROR();
        glBindVertexArray(0);
    }

    void Mesh::Shutdown()
    {
        vertices.clear();
        indices.clear();
    }

    void Mesh::ReleaseGL()
    {
        if (vao != 0 && GraphicsManager::glReady)
        {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
            glDeleteBuffers(1, &ebo);
        }
        // Zeroed even without a context, so a second call deletes nothing and a later EnsureNames
        // makes new names.
        vao = vbo = ebo = 0;
    }
}
