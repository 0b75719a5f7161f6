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
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Graphics/StartupScreens.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ParticleWorld.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Engine/Physics/SoftBodies.h"
#include "Platform/System/Console.h"

#include <GL/glew.h>

#include <algorithm>

bool Application::running = false;
bool Application::editorMode = false;
int Application::savedStateIndex = 0;
bool Application::autoSave = false;
bool Application::goToRequests[7] = {};
bool Application::restartRequest = false;
std::vector<std::string>* Application::trace = nullptr;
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

    // Objects created during the pass are updated in it. When objects leave the list
    // the later ones slide back, so the walk starts over, passing those already done.
    void UpdateObjects()
    {
        Step("objects");
        static int pass = 0;
        ++pass;
        auto& objects = GameStateManager::objects;
        size_t i = 0;
        while (i < objects.size())
        {
            Engine::GameObject* object = objects[i];
            if (object->updatePass == pass)
            {
                ++i;
                continue;
            }
            object->updatePass = pass;
            const size_t before = objects.size();
            object->Update();
            i = objects.size() < before ? 0 : i + 1;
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

void Application::Run()
{
    FrameTimer::msPerFrame = 1000 / FrameTimer::fps;
    GameStateManager::currentState = 0;
    Engine::TextureLoader::LoadShaders();
    StartupScreens::RunSplashScreen();
    GameStateManager::LoadArchetypes();
    StartupScreens::BuildLoadingScreen();
    GameStateManager::LoadLevel("default");
    if (Engine::GameState* state = GameStateManager::CurrentState())
        state->Initialize();
    savedStateIndex = GameStateManager::currentState;

    while (running)
        RunFrame();

    GameStateManager::Shutdown();
    Shutdown();
}

void Application::RunFrame()
{
    FrameTimer::BeginFrame();
    UpdateStep();
    Draw();
    Step("audio");
    NewAudioManager::Update();
    Step("wait");
    FrameTimer::EndFrame();
    FinishStep();
}

void Application::GameStep()
{
    UpdateStep();
    Step("audio");
    NewAudioManager::Update();
    FinishStep();
}

void Application::UpdateStep()
{
    Step("input");
    InputManager::Update();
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
    UpdateTransforms();

    if (!editorMode)
    {
        Step("prepare bodies");
        PhysicsManager::PrepareBodies();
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
        UpdateTransforms();
        UpdateObjects();
        Step("collisions");
        CollisionSystem::ResolveCollisions();
        UpdateTransforms();
    }
}

void Application::Draw()
{
    Step("draw");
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
    if (afterDraw)
        afterDraw();
    Step("swap");
    Window::SwapBuffers();
}

void Application::FinishStep()
{
    Step("destroy");
    GameStateManager::ShutdownPendingObjects();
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
    Engine::ReleaseDeferred();
}
