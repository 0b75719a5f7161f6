/*
 * Draws the Verlet points with their links, and a plain rectangle, through the graphics manager's
 * debug renderer. Both functions draw nothing while there is no renderer.
 */
#include "Game/Levels/Experiments/VerletDrawing.h"

#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/VerletWorld.h"

namespace
{
    constexpr float PointRadius = 0.1f;
    // Two pi radians, so an arc starting at 0 closes into a full circle.
    constexpr float FullCircle = 6.28318531f;
    constexpr ColorRGBA PointColour{0.0f, 0.0f, 0.0f, 1.0f};
}

void DrawVerletParticles()
{
    Engine::DebugRenderer* debug = GraphicsManager::debugRenderer;
    if (!debug)
        return;
    for (auto& [key, points] : VerletWorld::groups)
        for (auto& point : points)
        {
            debug->DrawArc(point->position, PointRadius, 0.0f, FullCircle, PointColour);
            // Links are drawn from the point that holds them, which is passed as a borrowed
            // pointer.
            for (auto& constraint : point->constraints)
                constraint->DebugDraw(point.get());
        }
}

void DrawDebugRect(float bottom, float top, float left, float right)
{
    Engine::DebugRenderer* debug = GraphicsManager::debugRenderer;
    if (!debug)
        return;
    debug->DrawLine({left, top}, {right, top});
    debug->DrawLine({right, top}, {right, bottom});
    debug->DrawLine({left, top}, {left, bottom});
    debug->DrawLine({left, bottom}, {right, bottom});
}
