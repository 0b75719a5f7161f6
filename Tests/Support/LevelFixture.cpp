/*
 * Runs levels without a window, on top of EngineFixture. SetUp starts the engine and registers
 * components and states, a test enters a state or loads a file, and Frame then advances the fake
 * clock and runs one fixed sequence of state, physics, object and clean-up passes. TearDown closes
 * an open output capture and shuts the current state down before the base fixture does its own
 * teardown. ScratchLevel supplies temporary level files for EnterWith.
 */
#include "Support/LevelFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/BlobRenderable.h"
#include "Engine/Graphics/Components/Light.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/Components/MiniParticle.h"
#include "Engine/Graphics/Components/ParticlesGraphics.h"
#include "Engine/Graphics/Components/Shader.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ParticleWorld.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Engine/Physics/SoftBodies.h"
#include "Game/GameComponents.h"
#include "Game/GameStates.h"
#include "Support/FakeClock.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
    constexpr uint32_t FrameMs = 16;

    // Called after each pass that may move objects, so that the next pass works from refreshed
    // transforms. Objects without a transform are skipped.
    void UpdateTransforms()
    {
        for (Engine::GameObject* object : GameStateManager::objects)
            if (object->transform)
                object->transform->Update();
    }
}

void LevelFixture::SetUp()
{
    EngineFixture::SetUp();
    ScreenWidth = 1280;
    ScreenHeight = 720;
    GameStateManager::drawLoadingFrame = nullptr;
    Application::InitializeWithoutWindow();
    RegisterGameComponents();
    // Emptied before registering, because the header's state constants are positions in this list
    // and leftover entries could shift them.
    GameStateManager::states.clear();
    GameStateManager::stateNames.clear();
    RegisterGameStates();
    Engine::TextureLoader::LoadAnimations();
}

void LevelFixture::TearDown()
{
    // Ends a capture the test left open and discards its text; otherwise stdout would stay
    // redirected for the next test.
    Printed();
    if (Engine::GameState* state = GameStateManager::CurrentState())
        state->Shutdown();
    EngineFixture::TearDown();
    NewAudioManager::Release();
}

void LevelFixture::StartCapture()
{
    // GoogleTest allows one stdout capture at a time and aborts on a second, so a repeated call
    // does nothing.
    if (capturing)
        return;
    // Text still buffered from before this point would otherwise end up in the capture.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    capturing = true;
}

std::string LevelFixture::Printed()
{
    // Without an open capture, and so also on a second call in a row, the result is an empty
    // string.
    if (!capturing)
        return std::string();
    std::fflush(stdout);
    capturing = false;
    return testing::internal::GetCapturedStdout();
}

Engine::GameState* LevelFixture::Enter(int stateIndex)
{
    GameStateManager::ChangeState(stateIndex);
    Engine::GameState* state = GameStateManager::CurrentState();
    // There may be no current state after the change; the caller then gets null.
    if (state)
        state->Initialize();
    return state;
}

void LevelFixture::EnterWith(Engine::GameState* state, const std::string& levelFile)
{
    // `state` is initialised but not made current here: Frame updates whatever CurrentState
    // returns. It must not be null.
    GameStateManager::LoadLevel(levelFile);
    state->Initialize();
}

void LevelFixture::Frame(int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The clock and lastFrameMs move by the same 16 ms, so code reading either sees the same
        // step. Frame(3) advances 48 ms.
        FakeClock::Advance(FrameMs);
        FrameTimer::lastFrameMs = FrameMs;
        if (Engine::GameState* state = GameStateManager::CurrentState())
            state->Update();
        UpdateTransforms();
        PhysicsManager::PrepareBodies();
        // Integrate is given seconds: 16 ms becomes 0.016.
        PhysicsManager::Integrate(FrameMs * 0.001f);
        UpdateTransforms();
        // An object's Update may change the list, so the loop walks a copy. IsLive skips objects
        // that went away meanwhile, and objects added now get their first Update in the next
        // frame.
        const std::vector<Engine::GameObject*> live = GameStateManager::objects;
        for (Engine::GameObject* object : live)
            if (GameStateManager::IsLive(object))
                object->Update();
        CollisionSystem::ResolveCollisions();
        UpdateTransforms();
        // Comes after the passes above, so objects queued for removal during them are still there
        // until the collision pass is done.
        GameStateManager::ShutdownPendingObjects();
        Engine::ReleaseDeferred();
        // Last, so that everything in this frame has seen the input a test set before calling
        // Frame.
        InputManager::Reset();
    }
}

std::vector<Engine::GameObject*> LevelFixture::Tagged(const std::string& tag) const
{
    std::vector<Engine::GameObject*> found;
    GameStateManager::FindObjectsByTag(found, tag);
    return found;
}

Engine::GameObject* LevelFixture::Named(const std::string& name)
{
    return GameStateManager::FindObjectByName(name);
}

void LevelFixture::PlugController(bool on)
{
    SetController(on);
}

void LevelFixture::Hold(int scancode, bool down)
{
    HoldKey(scancode, down);
}

ScratchLevel::ScratchLevel(const std::string& json)
{
    // The process id keeps test programs running side by side apart, and the counter keeps files
    // within one program apart.
    static int counter = 0;
    path = (std::filesystem::temp_directory_path() /
            ("plim_level_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".json"))
               .string();
    // The temporary stream closes at the end of this statement, so the file is complete when a
    // level loader opens it.
    std::ofstream(path) << json;
}

ScratchLevel::~ScratchLevel()
{
    // The overload taking an error code does not throw, which matters in a destructor when the
    // file is already gone.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}
