#include "Engine/Graphics/DebugRenderer.h"

#include <cmath>

namespace Engine
{
    namespace
    {
        constexpr int ArcSegments = 24;
        constexpr float TwoPi = 6.2831855f;
    }

    void DebugRenderer::DrawLine(glm::vec2 a, glm::vec2 b)
    {
        vertices.emplace_back(a.x, a.y, 0.0f);
        vertices.emplace_back(b.x, b.y, 0.0f);
        lineVertexCount += 2;
    }

    void DebugRenderer::DrawRect(glm::vec2 centre, glm::vec2 size, ColorRGBA colour)
    {
        debugColor = colour;
        const float left = centre.x - size.x / 2, right = centre.x + size.x / 2;
        const float top = centre.y + size.y / 2, bottom = centre.y - size.y / 2;
        DrawLine({left, top}, {right, top});
        DrawLine({right, top}, {right, bottom});
        DrawLine({right, bottom}, {left, bottom});
        DrawLine({left, bottom}, {left, top});
    }

    void DebugRenderer::DrawArc(glm::vec2 centre, float radius, float start, float end, ColorRGBA colour)
    {
        debugColor = colour;
        if (start > end)
            end += TwoPi;
        const float step = (end - start) / ArcSegments;
        for (int k = 0; k < ArcSegments; ++k)
        {
            const float a0 = start + k * step, a1 = start + (k + 1) * step;
            DrawLine(centre + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                     centre + radius * glm::vec2(std::cos(a1), std::sin(a1)));
        }
    }

    void DebugRenderer::Clear()
    {
        vertices.clear();
        lineVertexCount = 0;
    }
}
