// The pause menu's button: what each type code does and lights, how the pointer proxy
// hovers it, and the window and volume changes behind it.
#include "Menus/MenuFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/Menus/Button.h"
#include "Game/Menus/MenuScreen.h"
#include "Game/Menus/PauseMenuPanels.h"

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

using Engine::GameObject;

namespace
{
    // Writes down every call the buttons make on the pause menu.
    struct RecordingPauseMenu : PauseMenuPanels
    {
        std::vector<std::string> calls;
        void Note(const std::string& call) { calls.push_back(call); }

        void CloseMenu() override { Note("CloseMenu"); }
        void BuildConfirmLabel() override { Note("BuildConfirmLabel"); }
        void BuildYesButton() override { Note("BuildYesButton"); }
        void BuildNoButton() override { Note("BuildNoButton"); }
        void RemoveConfirmPanel() override { Note("RemoveConfirmPanel"); }
        void BuildSoundButton() override { Note("BuildSoundButton"); }
        void BuildResolutionButton() override { Note("BuildResolutionButton"); }
        void BuildVsyncCheckbox() override { Note("BuildVsyncCheckbox"); }
        void BuildVsyncLabel() override { Note("BuildVsyncLabel"); }
        void BuildRes960Button() override { Note("BuildRes960Button"); }
        void BuildRes1280Button() override { Note("BuildRes1280Button"); }
        void BuildRes1920Button() override { Note("BuildRes1920Button"); }
        void BuildFullScreenButton() override { Note("BuildFullScreenButton"); }
        void BuildResolutionMarker() override { Note("BuildResolutionMarker"); }
        void MoveResolutionMarker(int index, bool full) override
        {
            Note("MoveResolutionMarker " + std::to_string(index) + (full ? " full" : ""));
        }
        void RemoveResolutionPanel(bool withButton) override
        {
            Note(std::string("RemoveResolutionPanel ") + (withButton ? "with" : "without"));
        }
        void BuildMusicMuteButton() override { Note("BuildMusicMuteButton"); }
        void BuildSoundEffectMuteButton() override { Note("BuildSoundEffectMuteButton"); }
        void BuildMasterMuteButton() override { Note("BuildMasterMuteButton"); }
        void BuildMusicBar() override { Note("BuildMusicBar"); }
        void BuildSoundEffectBar() override { Note("BuildSoundEffectBar"); }
        void BuildMasterBar() override { Note("BuildMasterBar"); }
        void BuildMusicPlusButton() override { Note("BuildMusicPlusButton"); }
        void BuildMusicMinusButton() override { Note("BuildMusicMinusButton"); }
        void BuildSoundEffectPlusButton() override { Note("BuildSoundEffectPlusButton"); }
        void BuildSoundEffectMinusButton() override { Note("BuildSoundEffectMinusButton"); }
        void BuildMasterPlusButton() override { Note("BuildMasterPlusButton"); }
        void BuildMasterMinusButton() override { Note("BuildMasterMinusButton"); }
        void RemoveSoundPanel(bool withButton) override
        {
            Note(std::string("RemoveSoundPanel ") + (withButton ? "with" : "without"));
        }
    };

    // The pause menu open in a level: its object tagged "pause", the pointer proxy
    // tagged "mouse", and buttons made as the pause menu makes them.
    class PausedButtons : public MenuTest
    {
    protected:
        void SetUp() override
        {
            MenuTest::SetUp();
            ObjectFactory::Register<RecordingPauseMenu>("RecordingPauseMenu");
            GameStateManager::paused = true;
            GameObject* pause = GameStateManager::CreateObjectWithTag("pausePanel", "pause");
            pause->AddComponent("RecordingPauseMenu");
            menu = pause->GetComponent<RecordingPauseMenu>();
            mouse = GameStateManager::CreateObjectWithTag("mouse", "mouse");
            for (const char* texture : {"vsync_select_no", "vsync_select_yes", "sound_bars", "sound_mut",
                                        "sound_bars_light", "sound_mut_light"})
            {
                auto made = std::make_unique<Engine::Texture>();
                made->name = texture;
                Engine::TextureLoader::textures.push_back(std::move(made));
            }
        }
        void TearDown() override
        {
            ObjectFactory::RemoveCreator("RecordingPauseMenu");
            MenuTest::TearDown();
        }

        // A clickable button of the given type at (x, y) with the given size.
        Button* MakeButton(const std::string& name, int type, glm::vec2 at = {0, 0}, glm::vec2 size = {4, 2})
        {
            GameObject* object = GameStateManager::CreateObjectWithTag(name, "button");
            object->transform->localScale = glm::vec3(size, 0.0f);
            object->transform->localPosition = glm::vec3(at, 8.0f);
            object->AddComponent("RigidBody");
            object->AddComponent("BoxCollider");
            object->GetComponent<Engine::physics::BoxCollider>()->Gosth = true;
            object->AddComponent("Button");
            Button* button = object->GetComponent<Button>();
            button->type = type;
            return button;
        }

        GameObject* MakeObject(const std::string& name)
        {
            return GameStateManager::CreateObjectWithTag(name, "button");
        }

        // A bar with a sheet animation, as the sound panel builds it.
        Engine::Animation* MakeBar(const std::string& name)
        {
            Engine::Sprite* sprite = MakeObject(name)->GetComponent<Engine::Sprite>();
            sprite->animation = std::make_unique<Engine::Animation>();
            return sprite->animation.get();
        }

        void MouseAt(glm::vec2 at) { mouse->transform->localPosition = glm::vec3(at, 0.0f); }

        void Touch(Button* button, GameObject* other)
        {
            Engine::Collision event(other);
            button->OnEvent(&event);
        }

        std::string TextureOf(const std::string& name) const
        {
            Engine::Sprite* sprite = SpriteOf(name);
            return sprite && sprite->texture ? sprite->texture->name : "";
        }

        static float Volume(FMOD::ChannelGroup* group)
        {
            float v = -1.0f;
            group->getVolume(&v);
            return v;
        }

        RecordingPauseMenu* menu = nullptr;
        GameObject* mouse = nullptr;
    };

    using Calls = std::vector<std::string>;

    struct ActionCase
    {
        int type;
        Calls calls;
        int typeAfter;
    };

    const Calls ResolutionPanel = {"RemoveSoundPanel without", "BuildVsyncCheckbox",    "BuildVsyncLabel",
                                   "BuildResolutionButton",    "BuildRes960Button",     "BuildRes1280Button",
                                   "BuildRes1920Button",       "BuildFullScreenButton", "BuildResolutionMarker"};
    const Calls SoundPanel = {"RemoveResolutionPanel without", "BuildMusicMuteButton",
                              "BuildSoundEffectMuteButton",    "BuildMusicBar",
                              "BuildSoundEffectBar",           "BuildMasterMuteButton",
                              "BuildMasterBar",                "BuildMasterPlusButton",
                              "BuildMasterMinusButton",        "BuildMusicPlusButton",
                              "BuildMusicMinusButton",         "BuildSoundEffectPlusButton",
                              "BuildSoundEffectMinusButton"};

    const ActionCase Actions[] = {
        {ButtonType::Resume, {"CloseMenu"}, ButtonType::Resume},
        {ButtonType::Options, {"RemoveConfirmPanel", "BuildSoundButton", "BuildResolutionButton"},
         ButtonType::Options},
        {ButtonType::Exit,
         {"RemoveResolutionPanel with", "RemoveSoundPanel with", "BuildConfirmLabel", "BuildYesButton",
          "BuildNoButton"},
         ButtonType::Exit},
        {ButtonType::ConfirmLabel, {}, ButtonType::ConfirmLabel},
        {ButtonType::Inert, {}, ButtonType::Inert},
        {ButtonType::Yes, {}, ButtonType::Yes},
        {ButtonType::No, {"RemoveConfirmPanel"}, ButtonType::No},
        {ButtonType::Resolution, ResolutionPanel, ButtonType::Resolution},
        {ButtonType::Res960, {}, ButtonType::Res960},
        {ButtonType::Res1280, {"MoveResolutionMarker 1"}, ButtonType::Res1280},
        {ButtonType::Res1920, {"MoveResolutionMarker 0"}, ButtonType::Res1920},
        {ButtonType::FullScreen, {"MoveResolutionMarker 0 full"}, ButtonType::FullScreen},
        {ButtonType::Sound, SoundPanel, ButtonType::Sound},
        {14, {}, 14},
        {ButtonType::MusicBar, {}, ButtonType::MusicBar},
        {ButtonType::SoundEffectBar, {}, ButtonType::SoundEffectBar},
        {ButtonType::MusicPlus, {}, ButtonType::MusicPlus},
        {ButtonType::MusicMinus, {}, ButtonType::MusicMinus},
        {ButtonType::SoundEffectPlus, {}, ButtonType::SoundEffectPlus},
        {ButtonType::SoundEffectMinus, {}, ButtonType::SoundEffectMinus},
        {ButtonType::VsyncOn, {}, ButtonType::VsyncOff},
        {ButtonType::VsyncOff, {}, ButtonType::VsyncOn},
        {ButtonType::MusicMuted, {}, ButtonType::MusicOn},
        {ButtonType::MusicOn, {}, ButtonType::MusicMuted},
        {ButtonType::SoundEffectMuted, {}, ButtonType::SoundEffectOn},
        {ButtonType::SoundEffectOn, {}, ButtonType::SoundEffectMuted},
        {ButtonType::MasterBar, {}, ButtonType::MasterBar},
        {ButtonType::MasterPlus, {}, ButtonType::MasterPlus},
        {ButtonType::MasterMinus, {}, ButtonType::MasterMinus},
        {ButtonType::MasterMuted, {}, ButtonType::MasterOn},
        {ButtonType::MasterOn, {}, ButtonType::MasterMuted},
        {32, {}, 32},
        {-1, {}, -1},
    };
}

TEST_F(PausedButtons, EachTypeRunsItsPanelSequenceAndOnlyThePairsChangeType)
{
    for (const ActionCase& c : Actions)
    {
        SCOPED_TRACE("type " + std::to_string(c.type));
        Button* button = MakeButton("b" + std::to_string(c.type), c.type);
        ASSERT_EQ(button->pauseMenu, menu);
        menu->calls.clear();
        button->DoAction();
        EXPECT_EQ(menu->calls, c.calls);
        EXPECT_EQ(button->type, c.typeAfter);
    }
}

TEST_F(PausedButtons, StartsInertWithTheBoxOfItsColliderAndWritesOnlyAZero)
{
    Button* button = MakeButton("plain", ButtonType::Options, {1, 2}, {6, 3});
    button->Initialize();
    EXPECT_EQ(button->type, ButtonType::Inert);
    EXPECT_EQ(button->boxSize, glm::vec2(6, 3));
    EXPECT_EQ(button->boxArea, 18.0f);
    EXPECT_EQ(button->mouseObject, mouse);
    EXPECT_FALSE(button->hovered);
    Json::Value json;
    button->WriteJson(json);
    EXPECT_EQ(json["Button"], Json::Value(0));
}

TEST_F(PausedButtons, APanelIsNotBuiltTwice)
{
    MakeObject("r_960");
    MakeObject("s_soundeffect");
    for (int type : {int(ButtonType::Resolution), int(ButtonType::Sound)})
    {
        MakeButton("again" + std::to_string(type), type)->DoAction();
        EXPECT_TRUE(menu->calls.empty()) << "type " << type;
    }
}

TEST_F(PausedButtons, ResumeExitAndMainMenuChangeTheGameFlags)
{
    MakeButton("continue", ButtonType::Resume)->DoAction();
    EXPECT_FALSE(GameStateManager::paused);

    MakeButton("yes", ButtonType::Yes)->DoAction();
    EXPECT_FALSE(Application::running);

    GameStateManager::paused = true;
    GameStateManager::currentState = 5;
    MakeButton("mainmenu", ButtonType::MainMenu)->DoAction();
    EXPECT_EQ(GameStateManager::currentState, 0);
    EXPECT_NE(Object("StartGame"), nullptr) << "the main menu's level is loaded";
    EXPECT_EQ(Object("mainmenu"), nullptr) << "the button went with the old level";
    EXPECT_FALSE(GameStateManager::paused);
}

TEST_F(PausedButtons, VsyncCheckBoxTogglesTheFlagAndItsPicture)
{
    Button* box = MakeButton("vsync_select", ButtonType::VsyncOn);
    box->DoAction();
    EXPECT_FALSE(GraphicsManager::vsync);
    EXPECT_EQ(TextureOf("vsync_select"), "vsync_select_no");
    box->DoAction();
    EXPECT_TRUE(GraphicsManager::vsync);
    EXPECT_EQ(TextureOf("vsync_select"), "vsync_select_yes");
}

TEST_F(PausedButtons, EveryHighlightLightsWhileHoveredAndGoesOutWhenThePointerLeaves)
{
    for (int type = 0; type < ButtonType::Count; ++type)
    {
        SCOPED_TRACE("type " + std::to_string(type));
        int count = 0;
        const char* const* names = Button::HighlightNames(type, count);
        std::vector<GameObject*> lights;
        for (int i = 0; i < count; ++i)
        {
            lights.push_back(Object(names[i]) ? Object(names[i]) : MakeObject(names[i]));
            lights.back()->GetComponent<Engine::Sprite>()->color->a = 0.0f;
        }
        Button* button = MakeButton("lit" + std::to_string(type), type, {0, 0}, {4, 2});
        button->type = type;
        MouseAt({0.5f, 0.5f});
        Touch(button, mouse);
        for (GameObject* light : lights)
            EXPECT_EQ(light->GetComponent<Engine::Sprite>()->color->a, 1.0f) << light->name;
        MouseAt({3, 0});
        button->PausedUpdate();
        EXPECT_FALSE(button->hovered);
        for (GameObject* light : lights)
            EXPECT_EQ(light->GetComponent<Engine::Sprite>()->color->a, 0.0f) << light->name;
        GameStateManager::DestroyObject(button->owner);
    }
    int count = 0;
    EXPECT_EQ(Button::HighlightNames(ButtonType::MusicOn, count)[1], std::string("sound_altavoz_light"));
    EXPECT_EQ(count, 2);
    Button::HighlightNames(ButtonType::Inert, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Button::HighlightNames(40, count), nullptr);
}

TEST_F(PausedButtons, HoverComesFromTheMouseProxyAndStaysUntilTheAreaTestFindsItOutside)
{
    GameObject* light = MakeObject("light_options");
    Button* button = MakeButton("options", ButtonType::Options, {10, 20}, {4, 2});
    GameObject* stranger = GameStateManager::CreateObjectWithTag("wall", "wall");

    Touch(button, stranger);
    EXPECT_FALSE(button->hovered) << "only the pointer proxy hovers";
    Touch(button, mouse);
    ASSERT_TRUE(button->hovered);
    EXPECT_EQ(button->boxLeft, 8.0f);
    EXPECT_EQ(button->boxRight, 12.0f);
    EXPECT_EQ(button->boxBottom, 19.0f);
    EXPECT_EQ(button->boxTop, 21.0f);

    // Inside and on the rim the triangle areas add up to the box exactly.
    for (glm::vec2 at : {glm::vec2(10, 20), glm::vec2(8, 20), glm::vec2(12, 21), glm::vec2(9, 19.5f)})
    {
        MouseAt(at);
        EXPECT_FALSE(button->IsMouseOutside()) << at.x << ", " << at.y;
        EXPECT_TRUE(button->hovered);
    }
    EXPECT_EQ(MenuScreen::AlphaOf(light), 1.0f);

    // The click of the frame in which the pointer is found outside still counts.
    MouseAt({12.5f, 20});
    Click();
    menu->calls.clear();
    button->PausedUpdate();
    EXPECT_FALSE(button->hovered);
    EXPECT_EQ(MenuScreen::AlphaOf(light), 0.0f);
    EXPECT_EQ(menu->calls.size(), 3u);

    // Not hovered any more: a click does nothing.
    menu->calls.clear();
    button->PausedUpdate();
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(PausedButtons, AClickNeedsUnlockedInput)
{
    Button* button = MakeButton("options", ButtonType::Options);
    MouseAt({0, 0});
    Touch(button, mouse);
    Click();
    InputManager::inputLocked = true;
    button->PausedUpdate();
    EXPECT_TRUE(menu->calls.empty());
    InputManager::inputLocked = false;
    button->PausedUpdate();
    EXPECT_EQ(menu->calls.size(), 3u);
}

TEST_F(PausedButtons, WithAControllerButtonsNeitherLightNorAct)
{
    GameObject* light = MakeObject("light_options");
    MenuScreen::SetAlpha(light, 0.0f);
    Button* button = MakeButton("options", ButtonType::Options);
    PlugController();
    MouseAt({0, 0});
    Touch(button, mouse);
    EXPECT_FALSE(button->hovered);
    EXPECT_EQ(MenuScreen::AlphaOf(light), 0.0f);

    PlugController(false);
    Touch(button, mouse);
    PlugController();
    Click();
    button->PausedUpdate();
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(PausedButtons, MutingTwiceSilencesThenRestoresFullVolume)
{
    FMOD::ChannelGroup* music = NewAudioManager::musicGroup;
    ASSERT_EQ(music->setVolume(0.35f), FMOD_OK);
    MakeObject("above_but_music");
    MakeObject("sound_music_light");
    Engine::Animation* bar = MakeBar("s_music");
    Button* speaker = MakeButton("s_music_mute", ButtonType::MusicOn);

    speaker->DoAction();
    EXPECT_EQ(Volume(music), 0.0f);
    EXPECT_EQ(speaker->type, ButtonType::MusicMuted);
    EXPECT_EQ(TextureOf("above_but_music"), "sound_mut");
    EXPECT_EQ(TextureOf("sound_music_light"), "sound_mut_light");
    EXPECT_EQ(bar->column, 1);
    EXPECT_EQ(bar->row, 6);

    speaker->DoAction();
    EXPECT_EQ(Volume(music), 1.0f);
    EXPECT_EQ(speaker->type, ButtonType::MusicOn);
    EXPECT_EQ(TextureOf("above_but_music"), "sound_bars");
    EXPECT_EQ(TextureOf("sound_music_light"), "sound_bars_light");
    EXPECT_EQ(bar->column, 1);
    EXPECT_EQ(bar->row, 1);
}

TEST_F(PausedButtons, PlusAndMinusStepTheirGroupAndRefreshItsBar)
{
    struct Case
    {
        int type;
        FMOD::ChannelGroup* group;
        const char* bar;
        float start, after;
        int column, row;
    };
    const Case cases[] = {
        {ButtonType::MusicPlus, NewAudioManager::musicGroup, "s_music", 0.25f, 0.35f, 1, 4},
        {ButtonType::MusicMinus, NewAudioManager::musicGroup, "s_music", 0.1f, 0.0f, 1, 6},
        {ButtonType::SoundEffectPlus, NewAudioManager::soundEffectGroup, "s_soundeffect", 0.6f, 0.7f, 2, 3},
        {ButtonType::SoundEffectMinus, NewAudioManager::soundEffectGroup, "s_soundeffect", 1.0f, 0.9f, 2, 2},
        {ButtonType::MasterPlus, NewAudioManager::masterGroup, "master_button_bar", 0.9f, 1.0f, 1, 1},
        {ButtonType::MasterMinus, NewAudioManager::masterGroup, "master_button_bar", 0.5f, 0.4f, 1, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type));
        Engine::Animation* bar = Object(c.bar) ? SpriteOf(c.bar)->animation.get() : MakeBar(c.bar);
        ASSERT_EQ(c.group->setVolume(c.start), FMOD_OK);
        MakeButton("step" + std::to_string(c.type), c.type)->DoAction();
        EXPECT_NEAR(Volume(c.group), c.after, 1e-6f);
        EXPECT_EQ(bar->column, c.column);
        EXPECT_EQ(bar->row, c.row);
    }
}

TEST_F(PausedButtons, ChoosingASizeLeavesFullScreenAndFitsBothCameras)
{
    GameObject* worldCamera = MakeObject("CameraGO");
    worldCamera->AddComponent("Camera");
    GameObject* hud = MakeObject("HudCamera");
    hud->AddComponent("Camera");
    Engine::Camera* hudCamera = hud->GetComponent<Engine::Camera>();
    hudCamera->Space = 1;
    GraphicsManager::RegisterCamera(hudCamera);
    GraphicsManager::worldCamera = worldCamera->GetComponent<Engine::Camera>();
    GameObject* r960 = MakeObject("r_960");
    r960->transform->localPosition = glm::vec3(-3, 4, 8.1f);
    GameObject* marker = MakeObject("res_selected");

    Window::fullscreen = true;
    Window::resolutionIndex = 0;
    MakeButton("r960button", ButtonType::Res960)->DoAction();
    EXPECT_FALSE(Window::fullscreen);
    EXPECT_EQ(Window::resolutionIndex, 2);
    EXPECT_EQ(ScreenWidth, 960);
    EXPECT_EQ(ScreenHeight, 540);
    for (Engine::Camera* camera : {GraphicsManager::worldCamera, hudCamera})
    {
        EXPECT_EQ(camera->viewport->right, 960.0f);
        EXPECT_EQ(camera->viewport->top, 540.0f);
    }
    EXPECT_EQ(marker->transform->localPosition, glm::vec3(-3, 4, 8.1f + 0.1f));

    // Full screen from 960 x 540 goes by 1280 x 720.
    MakeButton("fs", ButtonType::FullScreen)->DoAction();
    EXPECT_TRUE(Window::fullscreen);
    EXPECT_EQ(Window::resolutionIndex, 1);
    EXPECT_EQ(ScreenWidth, 1280);

    MakeButton("r1920", ButtonType::Res1920)->DoAction();
    EXPECT_FALSE(Window::fullscreen);
    EXPECT_EQ(ScreenWidth, 1920);
    EXPECT_EQ(ScreenHeight, 1080);
    EXPECT_EQ(Window::resolutionIndex, 0);
}

TEST_F(PausedButtons, AButtonAloneInALevelHasNothingToCallAndDoesNotFail)
{
    GameStateManager::DestroyObject(Object("pausePanel"));
    GameStateManager::DestroyObject(mouse);
    GameObject* bare = MakeObject("bare");
    bare->AddComponent("Button");
    Button* button = bare->GetComponent<Button>();
    EXPECT_EQ(button->pauseMenu, nullptr);
    EXPECT_EQ(button->collider, nullptr);
    for (int type = 0; type < ButtonType::Count; ++type)
    {
        if (type == ButtonType::MainMenu || type == ButtonType::Yes)
            continue;
        button->type = type;
        button->DoAction();
    }
    Touch(button, GameStateManager::CreateObjectWithTag("pointer", "mouse"));
    EXPECT_TRUE(button->hovered);
    button->PausedUpdate();
}
