#pragma once
#include "Engine/Core/FBase.h"
#include "Engine/Graphics/ColorRGBA.h"

#include <glm/glm.hpp>
#include <vector>

namespace Engine
{
    // Line segments any code may add during a frame; the world camera draws them once.
    class DebugRenderer : public FBase
    {
    public:
        void DrawLine(glm::vec2 a, glm::vec2 b);
        void DrawRect(glm::vec2 centre, glm::vec2 size, ColorRGBA colour);
        void DrawArc(glm::vec2 centre, float radius, float startAngle, float endAngle, ColorRGBA colour);
        void Clear();

        std::vector<glm::vec3> vertices;
        ColorRGBA debugColor{0.0f, 1.0f, 0.0f, 1.0f};
        unsigned char enabled = 1;
        int lineVertexCount = 0;
    };
}
