/*
 * Puts a working pause menu into an otherwise bare level and steps it frame by frame. SetUp
 * extends the base fixture with audio, a camera and the pause object, in that order, because the
 * menu places its panel relative to the camera as soon as it is added. Tests set input flags first
 * and then call Step, which updates the objects and clears the presses. The remaining helpers find
 * objects by name and return a null pointer or an impossible value when something is absent, so a
 * failed lookup shows up as a failed expectation.
 */
#include "Menus/PauseMenuFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Game/Menus/Button.h"
#include "Game/Menus/MenuComponents.h"
#include "Game/Menus/pause_menu.h"
#include "Support/FakeClock.h"

#include <algorithm>
#include <memory>

namespace
{
}

void LevelWithPauseMenu::SetUp()
{
    EngineFixture::SetUp();
    // The window centre maps to the camera's own position, so the pointer starts at world (5, 2).
    InputManager::mouseX = ScreenWidth / 2;
    InputManager::mouseY = ScreenHeight / 2;
    GameStateManager::paused = false;
    PauseMenuCursorResetRequest = false;
    Window::fullscreen = false;
    Window::resolutionIndex = 1;
    GraphicsManager::vsync = false;

    ObjectFactory::Register<Engine::Animation>("Animation");
    ObjectFactory::Register<Engine::Camera>("Camera");
    ObjectFactory::Register<Engine::SkeletonRenderable>("SkeletonRenderable");
    RegisterMenuComponents();

    NewAudioManager::initFlags = FMOD_INIT_MIX_MANUAL;
    NewAudioManager::Initialize();

    // The bar sheet's record, as the animation list gives it.
    auto record = std::make_unique<AnimationData>();
    // The record has to be in the loader's list before a menu asks for the animation by this name.
    // It describes a grid of 2 by 6 cells.
    record->name = "sound_anim";
    record->columns = 2;
    record->rows = 6;
    Engine::TextureLoader::animations.push_back(std::move(record));

    camera = GameStateManager::CreateObject("CameraGO");
    camera->AddComponent("Camera");
    auto* view = camera->GetComponent<Engine::Camera>();
    // 66 units over 1280 pixels make one pixel 0.0515625 units, the factor the pointer test relies
    // on.
    view->ScaleModication = CameraScale;
    camera->transform->localPosition = glm::vec3(CameraX, CameraY, 10.0f);

    // Assembled by hand instead of through CreateObject, so the transform component is added
    // explicitly and the object's transform pointer is set from it.
    pauseObject = GameStateManager::NewObjectRecord();
    pauseObject->name = "PauseMenu";
    pauseObject->tag = "pause";
    GameStateManager::objects.push_back(pauseObject);
    pauseObject->AddComponent("ATransformComp");
    pauseObject->transform = dynamic_cast<Engine::ATransformComp*>(pauseObject->FindComponent("ATransformComp"));
    pauseObject->AddComponent("SkeletonRenderable");
    // Added last: the camera, the transform and the skeleton must already stand, since tests
    // expect the panel at its hidden place right after SetUp.
    pauseObject->AddComponent("pause_menu");
    menu = pauseObject->GetComponent<pause_menu>();
    // A fatal failure in SetUp makes gtest skip the test body, so tests may use menu without
    // checking it.
    ASSERT_TRUE(menu);
}

void LevelWithPauseMenu::TearDown()
{
    // The base fixture tears down before audio is released, the reverse of the order in SetUp.
    EngineFixture::TearDown();
    NewAudioManager::Release();
    NewAudioManager::RemoveCreators();
    NewAudioManager::initFlags = FMOD_INIT_NORMAL;
    PauseMenuCursorResetRequest = false;
}

void LevelWithPauseMenu::Step(int frames, uint32_t frameMs)
{
    for (int f = 0; f < frames; ++f)
    {
        UpdateObjects(frameMs);
        // Clearing after the update means a press made before Step(n) is seen by the first of the
        // n frames and by none of the others. The mouse position survives the reset.
        InputManager::Reset();
    }
}

void LevelWithPauseMenu::PressEscape()
{
    InputManager::keyPressed[SDL_SCANCODE_ESCAPE] = true;
}

void LevelWithPauseMenu::OpenMenu()
{
    PressEscape();
    // The first frame takes the key press and the buttons arrive on the 22nd. The assertion below
    // returns from this helper alone, so the calling test goes on after a failure.
    Step(22);
    ASSERT_TRUE(Live("continue"));
}

void LevelWithPauseMenu::PlugController(bool on)
{
    SetController(on);
}

void LevelWithPauseMenu::HoldStick(int x, int y)
{
    InputManager::leftStickDirX = x;
    InputManager::leftStickDirY = y;
}

void LevelWithPauseMenu::PressPad(SDL_GameControllerButton button)
{
    // Sets the button without plugging a controller in; Start has no effect on the menu unless
    // PlugController(true) was called too.
    InputManager::padPressed[button] = true;
}

Engine::GameObject* LevelWithPauseMenu::Live(const std::string& name) const
{
    return GameStateManager::FindObjectByName(name);
}

int LevelWithPauseMenu::CountLive(const std::string& name) const
{
    // Walks the whole list, so duplicates show up that a lookup by name would hide behind a single
    // result.
    return int(std::count_if(GameStateManager::objects.begin(), GameStateManager::objects.end(),
                             [&](Engine::GameObject* o) { return o->name == name; }));
}

glm::vec3 LevelWithPauseMenu::PositionOf(const std::string& name) const
{
    Engine::GameObject* object = Live(name);
    return object && object->transform ? object->transform->localPosition : glm::vec3(-999.0f);
}

Engine::Sprite* LevelWithPauseMenu::SpriteOf(const std::string& name) const
{
    Engine::GameObject* object = Live(name);
    return object ? object->GetComponent<Engine::Sprite>() : nullptr;
}

float LevelWithPauseMenu::AlphaOf(const std::string& name) const
{
    Engine::Sprite* sprite = SpriteOf(name);
    return sprite && sprite->color ? sprite->color->a : -1.0f;
}

std::string LevelWithPauseMenu::TextureOf(const std::string& name) const
{
    Engine::Sprite* sprite = SpriteOf(name);
    return sprite && sprite->texture ? sprite->texture->name : "";
}

Button* LevelWithPauseMenu::ButtonOf(const std::string& name) const
{
    Engine::GameObject* object = Live(name);
    return object ? object->GetComponent<Button>() : nullptr;
}

void LevelWithPauseMenu::SetMusicVolume(float volume)
{
    // Sets the group directly, so a test can choose a starting volume without going through the
    // menu's own controls.
    NewAudioManager::musicGroup->setVolume(volume);
}

float LevelWithPauseMenu::MusicVolume() const
{
    // Stays -1 if the group writes no value, which no ordinary volume equals.
    float volume = -1.0f;
    NewAudioManager::musicGroup->getVolume(&volume);
    return volume;
}
