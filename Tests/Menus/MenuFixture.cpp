/*
 * Builds the engine's global state by hand for one menu test at a time and takes it down again
 * afterwards. SetUp registers component creators, starts audio, fixes clock and window settings,
 * loads the animation list and cursor, and last fills the state table through
 * FrontEndStates::Register. A test then calls Enter, places input with PointAt, Click or
 * PlugController, and moves on with NextFrame and AdvanceMs. Input and time are plain static
 * fields, so a change is there for the next code that reads them. The lookup helpers read results
 * back by object name.
 */
#include "Menus/MenuFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Timer.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Menus/MenuComponents.h"
#include "Game/Menus/MenuScreen.h"

#include <cmath>

// Static so that the captureless lambda in SetUp can read it. The value outlives a test, which is
// why SetUp puts it back to 1000.
uint32_t MenuTest::now = 0;

namespace
{
    // Stands for an open controller: only its address is ever looked at.
    int fakePad = 0;
    constexpr float CameraScale = 65.0f;
    const char* const NoLevel = "MenusTestHasNoLevelFile";
}

void FrontEndStates::Register()
{
    // The two lists are static and would still hold pointers into the previous test's fixture,
    // which gtest destroys after each test.
    GameStateManager::states.clear();
    GameStateManager::stateNames.clear();
    for (int i = 0; i < Count; ++i)
    {
        // Registration order is the state number that Enter takes. Slots 4 to 9 and 11 to 14 keep
        // their counter and the shared name, while levels[0] to levels[3] and levels[10] are not
        // registered, so Entered stays 0 for those indexes.
        Engine::GameState* state = &levels[i];
        std::string name = NoLevel;
        switch (i)
        {
        case 0: state = &menu; name = "MenuLevel"; break;
        case 1: state = &select; name = "SelectLevel"; break;
        case 2: state = &options; name = "OptionsLevel"; break;
        case 3: state = &credits; name = "CreditsLevel"; break;
        case 10: state = &controls; name = "ControlsLevel"; break;
        default: break;
        }
        GameStateManager::RegisterState(state, name);
    }
}

void MenuTest::SetUp()
{
    ObjectFactory::Register<Engine::GameObject>("GameObject");
    ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
    ObjectFactory::Register<Engine::Sprite>("Sprite");
    ObjectFactory::Register<Engine::Animation>("Animation");
    ObjectFactory::Register<Engine::Camera>("Camera");
    ObjectFactory::Register<Engine::Viewport>("Viewport");
    ObjectFactory::Register<Engine::SkeletonRenderable>("SkeletonRenderable");
    ObjectFactory::Register<Engine::physics::RigidBody>("RigidBody");
    ObjectFactory::Register<Engine::physics::BoxCollider>("BoxCollider");
    RegisterMenuComponents();

    NewAudioManager::initFlags = FMOD_INIT_MIX_MANUAL;
    NewAudioManager::Initialize();

    now = 1000;
    Timer::ticksSource = [] { return now; };
    GameStateManager::drawLoadingFrame = nullptr;
    GameStateManager::currentState = 0;
    ScreenWidth = 1280;
    ScreenHeight = 720;
    Window::fullscreen = false;
    Window::resolutionIndex = 1;
    GraphicsManager::vsync = true;
    Application::running = true;
    Application::editorMode = false;
    GameStateManager::paused = false;
    Engine::TextureLoader::animationListPath = "Resources/JSON/Resources/ResourcesAnimations.json";
    Engine::TextureLoader::LoadAnimations();
    // The renderer loads the cursor at start-up for every screen.
    Engine::TextureLoader::Load(".\\Resources\\Textures\\Menu\\Cursor.png", "cursor");
    states.Register();
}

void MenuTest::TearDown()
{
    // Objects go first, pending and deferred ones included, while their creators, the audio system
    // and the textures still exist. The global camera pointers are nulled after that, so none of
    // them outlives its object into the next test.
    GameStateManager::Shutdown();
    GameStateManager::ShutdownPendingObjects();
    GameStateManager::objects.clear();
    Engine::ReleaseDeferred();
    UnregisterMenuComponents();
    NewAudioManager::Release();
    NewAudioManager::RemoveCreators();
    NewAudioManager::initFlags = FMOD_INIT_NORMAL;
    Engine::TextureLoader::Clear();
    GraphicsManager::worldCamera = GraphicsManager::hudCamera = GraphicsManager::currentCamera = nullptr;
    InputManager::Reset();
    InputManager::controller = nullptr;
    InputManager::inputLocked = false;
    InputManager::leftStickX = InputManager::leftStickY = 0;
    InputManager::leftStickDirX = InputManager::leftStickDirY = 0;
    InputManager::mouseX = InputManager::mouseY = 0;
    Timer::ticksSource = nullptr;
    Application::running = false;
    Application::editorMode = false;
    GameStateManager::paused = false;
    Window::fullscreen = false;
    ScreenWidth = 1280;
    ScreenHeight = 720;
}

void MenuTest::Enter(int state)
{
    MenuScreen::GoToState(state);
    // Transforms get one update here without a full frame, so no other component has run when
    // Enter returns. Objects without a transform are skipped.
    for (Engine::GameObject* object : GameStateManager::objects)
        if (object->transform)
            object->transform->Update();
}

void MenuTest::PointAt(glm::vec2 world)
{
    // At 1280 pixels this is about 19.69 pixels per unit on both axes. World (10, 5) gives mouse
    // (640 + 197, 360 - 98) = (837, 262); y is subtracted because window rows grow downwards.
    // Rounding to whole pixels can shift the point by about 0.025 units.
    const float pixelsPerUnit = float(ScreenWidth) / CameraScale;
    InputManager::mouseX = ScreenWidth / 2 + int(std::lround(world.x * pixelsPerUnit));
    InputManager::mouseY = ScreenHeight / 2 - int(std::lround(world.y * pixelsPerUnit));
}

void MenuTest::PointAt(const std::string& objectName)
{
    // A missing object yields -999 on each axis, which lands near pixel (-19033, 20033), far
    // outside the window, so a mistyped name hits nothing.
    PointAt(glm::vec2(PositionOf(objectName)));
}

void MenuTest::Click()
{
    // The press stays set until NextFrame resets the input manager.
    InputManager::mousePressed[InputManager::Left] = true;
}

void MenuTest::PlugController(bool on)
{
    // The pointer must not reach an SDL call, since it addresses an int and not a real controller.
    InputManager::controller = on ? reinterpret_cast<SDL_GameController*>(&fakePad) : nullptr;
}

void MenuTest::NextFrame()
{
    InputManager::Reset();
    for (Engine::GameObject* object : GameStateManager::objects)
        if (object->transform)
            object->transform->Update();
}

void MenuTest::AdvanceMs(uint32_t ms)
{
    now += ms;
}

Engine::GameObject* MenuTest::Object(const std::string& name) const
{
    return GameStateManager::FindObjectByName(name);
}

Engine::Sprite* MenuTest::SpriteOf(const std::string& name) const
{
    return MenuScreen::SpriteOf(Object(name));
}

float MenuTest::Alpha(const std::string& name) const
{
    Engine::Sprite* sprite = SpriteOf(name);
    // -1 marks a missing sprite and cannot be mistaken for a real alpha between 0 and 1.
    return sprite ? sprite->color->a : -1.0f;
}

glm::vec3 MenuTest::PositionOf(const std::string& name) const
{
    Engine::GameObject* object = Object(name);
    return object && object->transform ? object->transform->localPosition : glm::vec3(-999.0f);
}

glm::vec3 MenuTest::ScaleOf(const std::string& name) const
{
    Engine::GameObject* object = Object(name);
    return object && object->transform ? object->transform->localScale : glm::vec3(-999.0f);
}
