#include "Engine/Core/Application.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Editor/EditorGui.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Graphics/StartupScreens.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ParticleWorld.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Engine/Physics/SoftBodies.h"
#include "Platform/System/Console.h"
#include "Platform/System/StopSignal.h"

#include <GL/glew.h>

#include <algorithm>

bool Application::running = false;
bool Application::editorMode = false;
int Application::savedStateIndex = 0;
bool Application::autoSave = false;
bool Application::goToRequests[7] = {};
bool Application::restartRequest = false;
// While set, Step appends each phase's name here, which records the order the phases ran in.
std::vector<std::string>* Application::trace = nullptr;
// Runs after the frame is drawn but before the swap, even when OpenGL is not ready.
void (*Application::afterDraw)() = nullptr;

namespace
{
    constexpr int ScancodeLeftAlt = 226;
    constexpr int ScancodeRightAlt = 230;
    constexpr int ScancodeF4 = 61;

    void Step(const char* name)
    {
        if (Application::trace)
            Application::trace->push_back(name);
    }

    void UpdateTransforms()
    {
        Step("transforms");
        for (Engine::GameObject* object : GameStateManager::objects)
            if (object->transform)
                object->transform->Update();
    }

    // Every object live when the pass starts is updated once, in list order, unless it
    // is destroyed before its turn; objects created during the pass are updated after
    // them. The walk runs over a snapshot (a reused buffer): updates destroy and create
    // objects, which moves the others in the list.
    void UpdateObjects()
    {
        Step("objects");
        // Numbers the passes. An object whose updatePass equals the current number has had its
        // turn, which is how the second part recognises newcomers.
        static int pass = 0;
        static std::vector<Engine::GameObject*> snapshot;
        ++pass;
        auto& objects = GameStateManager::objects;
        snapshot.assign(objects.begin(), objects.end());

        // Objects leave the list from anywhere but join it at the end, so a live
        // snapshot object is found at its old index or to the left of it.
        size_t shift = 0;
        for (size_t i = 0; i < snapshot.size(); ++i)
        {
            Engine::GameObject* object = snapshot[i];
            bool live = false;
            // A snapshot pointer may belong to a destroyed object, so it is only compared until it
            // is found in the list. If A destroys B in A, B, C, D, then C is found at index 1
            // instead of 2 and shift becomes 1; the search for D then starts at index 2 and hits
            // at once.
            for (size_t j = std::min(i - shift + 1, objects.size()); j-- > 0;)
                if (objects[j] == object)
                {
                    shift = i - j;
                    live = true;
                    break;
                }
            if (!live || object->updatePass == pass)
                continue; // destroyed before its turn
            object->updatePass = pass;
            object->Update();
        }

        // Objects created meanwhile (a level loaded mid-pass brings a whole new list).
        for (bool more = true; more;)
        {
            // An update can add objects, or remove some and so move a waiting one to before k. The
            // sweeps therefore repeat until one of them finds nothing to update.
            more = false;
            for (size_t k = 0; k < objects.size(); ++k)
            {
                Engine::GameObject* object = objects[k];
                if (object->updatePass == pass)
                    continue;
                object->updatePass = pass;
                object->Update();
                more = true;
            }
        }
    }

    bool AltF4Held()
    {
        const Uint8* keys = InputManager::keyboardState;
        return !InputManager::inputLocked && keys &&
               (keys[ScancodeLeftAlt] || keys[ScancodeRightAlt]) && keys[ScancodeF4];
    }
}

void Application::Initialize()
{
    InputManager::InitController();
    FrameTimer::fps = 60;
    FrameTimer::msPerFrame = 16;
    ParticleWorld::RegisterParticleCreator();
    PhysicsManager::RegisterBodyCreators();
    GraphicsManager::Initialize();
    RegisterBlobCreators();
    Editor::Initialize();
    NewAudioManager::Initialize();
    System::HideConsoleWindow();
    savedStateIndex = GameStateManager::currentState;
    editorMode = false;
    CollisionSystem::Initialize();
    ObjectFactory::Register<Engine::GameObject>("GameObject");
    ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
    autoSave = false;
    for (bool& request : goToRequests)
        request = false;
    running = true;
    restartRequest = false;
}

void Application::InitializeWithoutWindow()
{
    ObjectFactory::Register<Engine::GameObject>("GameObject");
    ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
    GraphicsManager::RegisterCreators();
    PhysicsManager::RegisterBodyCreators();
    CollisionSystem::Initialize();
    RegisterBlobCreators();
    ParticleWorld::RegisterParticleCreator();
    // Has to precede NewAudioManager::Initialize, which hands the flags to the system it creates.
    NewAudioManager::initFlags = FMOD_INIT_MIX_MANUAL;
    NewAudioManager::Initialize();
}

void Application::Run()
{
    FrameTimer::msPerFrame = 1000 / FrameTimer::fps;
    GameStateManager::currentState = 0;
    // SIGTERM and SIGINT close the game the way the window's close button does.
    System::CatchStopSignals();
    Engine::TextureLoader::LoadShaders();
    StartupScreens::RunSplashScreen();
    // Closed on the splash: no level is started just to be shut down.
    if (InputManager::QuitPending())
        running = false;
    else
    {
        GameStateManager::LoadArchetypes();
        StartupScreens::BuildLoadingScreen();
        GameStateManager::LoadLevel("default");
        if (Engine::GameState* state = GameStateManager::CurrentState())
            state->Initialize();
        savedStateIndex = GameStateManager::currentState;
    }

    while (running)
        RunFrame();

    GameStateManager::Shutdown();
    Shutdown();
    System::ReleaseStopSignals();
}

// Takes the game steps due since the last pass, then draws once. Each step but the last
// ends with its own audio update and destruction; the last one's come after the draw,
// around the wait, as a frame with one step always had them.
void Application::RunFrame()
{
    int due = FrameTimer::TakeDueSteps();
    // If still nothing is due after the wait, the frame is drawn without a step and without an
    // audio update.
    if (due == 0)
    {
        Step("wait");
        FrameTimer::WaitForNextStep();
        due = FrameTimer::TakeDueSteps();
    }
    FrameTimer::restarted = false;
    int ran = 0;
    while (ran < due)
    {
        FrameTimer::BeginStep();
        UpdateStep();
        ++ran;
        // A load, a save or the editor switch restarted the clock; a quit ends the loop.
        if (ran == due || FrameTimer::restarted || !running)
            break;
        EndStep();
    }
    // Covers all the steps this frame ran: two steps of 16 ms make 32.
    FrameTimer::lastFrameMs = float(ran * FrameTimer::msPerFrame);
    Draw();
    if (ran > 0)
    {
        Step("audio");
        NewAudioManager::Update();
    }
    Step("wait");
    FrameTimer::WaitForNextStep();
    FinishStep();
}

// One complete step with no drawing and no waiting.
void Application::GameStep()
{
    FrameTimer::BeginStep();
    UpdateStep();
    EndStep();
}

void Application::EndStep()
{
    Step("audio");
    NewAudioManager::Update();
    FinishStep();
}

void Application::UpdateStep()
{
    Step("input");
    InputManager::Update();
    // Overwritten in every step, so the Alt+F4 test has to come after it.
    running = !InputManager::quit;
    if (AltF4Held())
        running = false;

    Step("editor switch");
    ToggleEditor();
    Step("transitions");
    UpdateTransitions();
    Step("state");
    if (Engine::GameState* state = GameStateManager::CurrentState())
        state->Update();
    // Also runs in editor mode, so edited local values reach the world values that are drawn.
    UpdateTransforms();

    // In editor mode physics, object updates and collisions stand still, so a SoundEffect request
    // waits until the editor is switched off.
    if (!editorMode)
    {
        Step("prepare bodies");
        PhysicsManager::PrepareBodies();
        // Milliseconds to seconds, so 16 becomes 0.016. At zero only the two integrations are
        // skipped; blobs, objects and collisions still run.
        const float dt = FrameTimer::lastFrameMs * 0.001f;
        if (dt > 0.0f)
        {
            Step("integrate");
            PhysicsManager::Integrate(dt);
        }
        Step("blobs");
        UpdateBlobs();
        Step("particle forces");
        ParticleWorld::ClearAccumulators();
        if (dt > 0.0f)
        {
            Step("particles");
            ParticleWorld::RunPhysics(dt);
        }
        // Refreshes the world values after physics, so objects do not update against stale
        // positions.
        UpdateTransforms();
        UpdateObjects();
        Step("collisions");
        CollisionSystem::ResolveCollisions();
        // Refreshed once more, so that drawing sees the positions collisions left behind.
        UpdateTransforms();
    }
}

void Application::Draw()
{
    Step("draw");
    // One editor GUI frame per drawn frame, built before the world is drawn so its
    // outlines show in this frame.
    if (editorMode)
        Editor::BuildGui();
    if (GraphicsManager::glReady)
    {
        glViewport(0, 0, ScreenWidth, ScreenHeight);
        glScissor(0, 0, ScreenWidth, ScreenHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (GraphicsManager::worldCamera)
            GraphicsManager::RenderCamera(GraphicsManager::worldCamera);
        if (GraphicsManager::hudCamera)
            GraphicsManager::RenderCamera(GraphicsManager::hudCamera);
        if (editorMode)
            EditorGui::Render();
    }
    // Debug lines last one drawn frame whatever the cameras: a HUD camera keeps them
    // and without a world camera nothing else would clear them.
    if (GraphicsManager::debugRenderer)
        GraphicsManager::debugRenderer->Clear();
    if (afterDraw)
        afterDraw();
    Step("swap");
    Window::SwapBuffers();
}

void Application::FinishStep()
{
    Step("destroy");
    GameStateManager::ShutdownPendingObjects();
    // Comes second, so it can also cover releases queued while the objects shut down.
    Engine::ReleaseDeferred();
}

void Application::Shutdown()
{
    Editor::Shutdown();
    GraphicsManager::Shutdown();
    NewAudioManager::Release();
    PhysicsManager::Shutdown();
    for (const char* type : {"Particle", "RigidBody", "ForceRegistry", "BoxCollider", "CircleCollider", "Blob",
                             "Jelly", "JellyNoRenderable", "GameObject", "ATransformComp"})
        ObjectFactory::RemoveCreator(type);
    NewAudioManager::RemoveCreators();
    // Runs last, to cover releases still queued once the services are down.
    Engine::ReleaseDeferred();
}
