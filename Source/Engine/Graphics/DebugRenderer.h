#pragma once
#include "Engine/Core/FBase.h"
#include "Engine/Graphics/ColorRGBA.h"

#include <glm/glm.hpp>
#include <memory>

namespace Engine
{
    class Mesh;
    class Shader;

    // Line segments any code may add during a frame (collider outlines, sensing
    // ranges, the editor's rectangles). The world camera draws them once, after its
    // layers, in one colour; the graphics manager then empties them.
    class DebugRenderer : public FBase
    {
    public:
        DebugRenderer();
        ~DebugRenderer() override;

        void DrawLine(glm::vec2 a, glm::vec2 b);
        void DrawRect(glm::vec2 centre, glm::vec2 size, ColorRGBA colour);
        // Angles in radians; an arc that ends before it starts goes on round the circle.
        void DrawArc(glm::vec2 centre, float radius, float startAngle, float endAngle, ColorRGBA colour);

        // Called by the world camera with its matrices.
        void Draw(const glm::mat4& projection, const glm::mat4& view);
        void Clear();
        // Deletes the shader and empties the lines.
        void Shutdown() override;
        // Deletes the GL objects while the context still exists.
        void ReleaseGL();

        std::unique_ptr<Mesh> lines;
        std::unique_ptr<Shader> debugShader;
        // Every segment of a frame takes the colour of the latest DrawRect or DrawArc.
        ColorRGBA debugColor{0.0f, 0.0f, 0.0f, 1.0f};
        unsigned char enabled = 1;
        int lineVertexCount = 0;

        static constexpr int ArcSegments = 24;
    };
}

// Vertices added since the last clear, kept beside the one instance.
extern int debugLineVertexCount;
