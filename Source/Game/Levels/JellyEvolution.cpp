/*
 * Runs a test room around the shared Verlet world: keys choose a ring setup, then each frame may
 * step it, split it for display and draw it. Keys are handled first, so a new setup is used in the
 * same frame. The split views read the world's points again each frame, so they follow it when it
 * moves. Both entry and exit clear the world, because the blob room draws it too.
 */
#include "Game/Levels/JellyEvolution.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Physics/VerletWorld.h"
#include "Game/Levels/Experiments/VerletDrawing.h"
#include "Platform/System/Cursor.h"

JellyEvolution::JellyEvolution() : outline(std::make_unique<Engine::ATransformComp>()) {}

JellyEvolution::~JellyEvolution() = default;

void JellyEvolution::Initialize()
{
    // The world outlives the room, so a drag left from elsewhere must end before the points are
    // cleared.
    VerletWorld::pickedPoint = nullptr;
    VerletWorld::dragging = false;
    VerletWorld::touchMode = VerletWorld::Merge;
    VerletWorld::UpdateMousePosition();
    step = false;
    particles = true;
    convex = false;
    triangles = false;
    VerletWorld::Clear();
    MakeBlob();
    System::ShowCursor(true);
}

void JellyEvolution::Update()
{
    HandleKeys();
    if (step)
        VerletWorld::Step();
    if (convex)
        ShowSplit(&PartitionShapeConvex);
    if (triangles)
        ShowSplit(&TriangulateShape);
    if (particles)
        DrawVerletParticles();
    DrawDebugRect(VerletWorld::MinY, VerletWorld::MaxY, VerletWorld::MinX, VerletWorld::MaxX);

    // The pad array is read just when a controller is present.
    const bool escape = InputManager::keyPressed[SDL_SCANCODE_ESCAPE];
    const bool padBack = InputManager::controller && InputManager::padPressed[SDL_CONTROLLER_BUTTON_B];
    if (!InputManager::inputLocked && (escape || padBack))
        ReturnToMenu();
}

void JellyEvolution::Shutdown()
{
    VerletWorld::Clear();
    pieces.clear();
    outline->points.clear();
}

// Points go in group by group, in stored order, and that becomes the outline's corner order.
// Keypad 7 and 8 therefore start from a world with one ring.
void JellyEvolution::CollectBlobPoints()
{
    pieces.clear();
    outline->points.clear();
    for (auto& [key, points] : VerletWorld::groups)
        for (auto& point : points)
            outline->points.push_back(point->position);
}

void JellyEvolution::HandleKeys()
{
    if (InputManager::inputLocked)
        return;
    const bool* released = InputManager::keyReleased;
    const Uint8* held = InputManager::keyboardState;
    // Each test runs only while input stays unlocked after the ones before it.
    auto unlocked = [] { return !InputManager::inputLocked; };

    if (released[SDL_SCANCODE_U])
        step = !step;
    if (!unlocked())
        return;
    if (released[SDL_SCANCODE_I])
        particles = !particles;
    if (!unlocked())
        return;
    if (released[SDL_SCANCODE_KP_0])
        StartTwoRingTest(VerletWorld::ClearFlags);
    if (!unlocked())
        return;
    // This reads the held state, so the blob is rebuilt every frame while the key is down; the
    // toggles above act once per release.
    if (held && held[SDL_SCANCODE_KP_1])
    {
        VerletWorld::Clear();
        step = false;
        MakeBlob();
        convex = triangles = false;
        particles = true;
    }
    if (!unlocked())
        return;
    if (held && held[SDL_SCANCODE_KP_2])
    {
        VerletWorld::Clear();
        step = false;
        MakePlainRing();
        convex = triangles = false;
        particles = true;
    }
    if (!unlocked())
        return;
    if (released[SDL_SCANCODE_KP_4])
        StartTwoRingTest(VerletWorld::Merge);
    if (!unlocked())
        return;
    if (released[SDL_SCANCODE_KP_5])
        StartTwoRingTest(VerletWorld::Weld);
    if (!unlocked())
        return;
    if (released[SDL_SCANCODE_KP_6])
        StartTwoRingTest(VerletWorld::WeldAndLinkMiddles);
    if (!unlocked())
        return;
    if (released[SDL_SCANCODE_KP_7])
    {
        // Turning the view on starts a fresh, paused ring and turns the triangle view off; turning
        // it off leaves the ring in place. Keypad 8 mirrors this.
        convex = !convex;
        if (convex)
        {
            VerletWorld::Clear();
            step = false;
            MakePlainRing();
            triangles = false;
        }
    }
    if (!unlocked())
        return;
    if (released[SDL_SCANCODE_KP_8])
    {
        triangles = !triangles;
        if (triangles)
        {
            VerletWorld::Clear();
            step = false;
            MakePlainRing();
            convex = false;
        }
    }
}

void JellyEvolution::MakeBlob()
{
    VerletWorld::CreateRingWithCenter(0.0f, 0.0f, BlobMinimum, BlobRadius, BlobHalfMaximum, BlobStiffness);
}

void JellyEvolution::MakePlainRing()
{
    VerletWorld::CreateRing(RingPoints, 0.0f, 0.0f, RingRadius);
}

// The centres are about 13.5 apart (9 and 10 along the axes) and the radii add up to 8, so the
// rings start without touching. The touch mode stays set after the test: keypad 1 and 2 do not
// reset it.
void JellyEvolution::StartTwoRingTest(int touchMode)
{
    VerletWorld::Clear();
    step = false;
    particles = true;
    convex = triangles = false;
    VerletWorld::CreateRing(TestRingPoints, 0.0f, 10.0f, TestRingRadius);
    VerletWorld::CreateRing(TestRingPoints, 9.0f, 0.0f, TestRingRadius);
    VerletWorld::touchMode = touchMode;
}

// The split's result is ignored, so pieces made before a failure are still drawn after the
// outline.
void JellyEvolution::ShowSplit(bool (*split)(const Engine::ATransformComp&, ShapePieces&))
{
    CollectBlobPoints();
    split(*outline, pieces);
    outline->DrawPoints();
    for (auto& piece : pieces)
        piece->DrawPoints();
}

// Straight back to the main menu, without a fade.
void JellyEvolution::ReturnToMenu()
{
    // State 0 is the main menu; whichever state is current after the change gets its entry called
    // here.
    GameStateManager::ChangeState(0);
    if (Engine::GameState* menu = GameStateManager::CurrentState())
        menu->Initialize();
}
