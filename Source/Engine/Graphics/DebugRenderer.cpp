#include "Engine/Graphics/DebugRenderer.h"

#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/Components/Shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>

int debugLineVertexCount = 0;

namespace Engine
{
    namespace
    {
        constexpr float TwoPi = 6.2831855f;
        const char* const DebugVertexShader = "Resources/Shaders/debugRenderShader.vs";
        const char* const DebugFragmentShader = "Resources/Shaders/debugRenderShader.fs";
    }

    DebugRenderer::DebugRenderer()
        : lines(std::make_unique<Mesh>(true))
    {
        // Needs a live GL context for the shader load below; the graphics manager creates this
        // object only after GL is set up.
        FBase* made = ObjectFactory::Create("Shader");
        debugShader.reset(dynamic_cast<Shader*>(made));
        if (!debugShader)
        {
            delete made;
            debugShader = std::make_unique<Shader>();
        }
        debugShader->Load(DebugVertexShader, DebugFragmentShader);
    }

    DebugRenderer::~DebugRenderer() = default;

    void DebugRenderer::DrawLine(glm::vec2 a, glm::vec2 b)
    {
        const bool firstSinceClear = lineVertexCount == 0;
        lines->AddVertex(a.x, a.y);
        lines->AddVertex(b.x, b.y);
        lineVertexCount += 2;
        debugLineVertexCount += 2;
        // Clear shuts the mesh down, so the first segment afterwards uploads it anew. Later
        // segments only join the mesh and reach GL through Reupload in Draw.
        if (firstSinceClear)
            lines->Upload();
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

    // An arc from 5.5 to 0.5 has its end raised to about 6.78, so it spans 1.28 radians in 24
    // steps of about 0.053. From 0 to TwoPi it gives a full circle.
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

    void DebugRenderer::Draw(const glm::mat4& projection, const glm::mat4& view)
    {
        if (!enabled || lineVertexCount <= 0 || !debugShader || !debugShader->Usable())
            return;
        debugShader->Use();
        debugShader->SetMat4(debugShader->mtxProj, glm::value_ptr(projection));
        debugShader->SetMat4(debugShader->mtxView, glm::value_ptr(view));
        debugShader->SetVec4(debugShader->ourColor, debugColor.r, debugColor.g, debugColor.b, debugColor.a);
        lines->Reupload(false);
        lines->Draw();
    }

    // The counters must reach zero together with the mesh, or the next DrawLine would skip its
    // upload.
    void DebugRenderer::Clear()
    {
        lines->Shutdown();
        lineVertexCount = 0;
        debugLineVertexCount = 0;
    }

    void DebugRenderer::Shutdown()
    {
        // Without a shader, Draw returns early from now on.
        debugShader.reset();
        lines->Shutdown();
    }

    void DebugRenderer::ReleaseGL()
    {
        if (debugShader)
            debugShader->ReleaseGL();
        lines->ReleaseGL();
    }
}
