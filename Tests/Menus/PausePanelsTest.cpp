// The pause menu's panels: where each object goes, what it is, and which objects the
// panel sequences and removers leave live.
#include "Menus/PauseMenuFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Menus/Button.h"
#include "Game/Menus/pause_menu.h"

#include <string>
#include <vector>

namespace
{
    // Objects that belong to the panel alone. The Resolution button and its glow are left out,
    // because RemoveResolutionPanel(false) keeps them. The names must match those the menu gives
    // its objects, letter by letter, since a misspelt one would count as 0 and pass the removal
    // checks.
    const std::vector<std::string> ResolutionPanel = {
        "r_960",      "r_1280",      "r_1920",       "r_FullScreen", "light_r960", "light_r1280",
        "light_r1920", "light_rFS",  "res_selected", "vsync_txt",    "vsync_select", "light_vsync"};
    // The same for the sound panel, without sound_b and light_sound. Each speaker brings four
    // objects: the button, the icon beside it, the icon's glow and the speaker's glow.
    const std::vector<std::string> SoundPanel = {
        "s_music",          "light_smusic",        "s_music_text",          "s_soundeffect",
        "light_soundfeffect", "s_soundeffect_text", "master_button_bar",     "s_master_text",
        "s_plus_music",     "light_plusmusic",     "s_minus_music",         "light_minusmusic",
        "s_plus_se",        "light_plusse",        "s_minus_se",            "light_minusse",
        "s_plus_master",    "light_plusmaster",    "s_minus_master",        "light_minusmaster",
        "s_music_mute",     "above_but_music",     "sound_music_light",     "sound_altavoz_light",
        "s_se_mute",        "above_but_se",        "sound_se_light",        "sound_altavoz_se_light",
        "s_master_mute",    "above_but_master",    "sound_master_light",    "sound_altavoz_master_light"};
}

// The menu open at the camera's first pause: the panel at (5, -11) with scale 3.
class PauseMenuOpen : public LevelWithPauseMenu
{
protected:
    void SetUp() override
    {
        // The panel's position is read after the menu has opened, so the tests can state positions
        // relative to it.
        LevelWithPauseMenu::SetUp();
        OpenMenu();
        px = menu->panelTransform->localPosition.x;
        py = menu->panelTransform->localPosition.y;
    }

    // Adds up the live objects over the names, duplicates included. A result of 0 proves that none
    // is left, but a total equal to the list's size could hide one missing and one doubled object,
    // so tests for exactly one check name by name.
    int CountAll(const std::vector<std::string>& names) const
    {
        int n = 0;
        for (const std::string& name : names)
            n += CountLive(name);
        return n;
    }

    float px = 0.0f, py = 0.0f;
};

TEST_F(PauseMenuOpen, LayoutFollowsThePanelScale)
{
    // Camera scale 66: panel scale 3, kx 2.34375, ky 4.1666670.
    Engine::GameObject* resume = Live("continue");
    // With the factors above, Continue stands 5.8 * 2.34375 = 13.59375 left of the panel's centre
    // and 4.4 * 4.166667 = 18.33333 above it.
    EXPECT_FLOAT_EQ(resume->transform->localPosition.x, px - 13.59375f);
    EXPECT_FLOAT_EQ(resume->transform->localPosition.y, py + 18.333336f);
    EXPECT_FLOAT_EQ(resume->transform->localPosition.z, 9.0f);
    EXPECT_FLOAT_EQ(resume->transform->localScale.x, 6.045234f);
    EXPECT_FLOAT_EQ(resume->transform->localScale.y, 2.369584f);
    EXPECT_EQ(resume->transform->localScale.z, 0.0f);

    // A highlight is a second object with the same place and size as its button, 0.1 higher in z.
    // It exists from the start with alpha 0, and lighting it means raising its alpha.
    Engine::GameObject* glow = Live("light_continue");
    EXPECT_EQ(glow->transform->localScale, resume->transform->localScale);
    EXPECT_EQ(glm::vec2(glow->transform->localPosition), glm::vec2(resume->transform->localPosition));
    EXPECT_FLOAT_EQ(glow->transform->localPosition.z, 9.1f);
    EXPECT_EQ(AlphaOf("light_continue"), 0.0f);
    EXPECT_EQ(AlphaOf("continue"), 1.0f);
}

TEST_F(PauseMenuOpen, EveryObjectIsAButtonTaggedSpriteInTheMenuLayer)
{
    menu->ShowOptionButtons();
    menu->ShowResolutionPanel();
    menu->ShowSoundPanel();
    menu->ShowExitConfirmation();
    // Exit takes the options column away, so the options and the sound panel are shown again to
    // have their objects live for the loop.
    menu->ShowOptionButtons();
    menu->ShowSoundPanel();
    for (Engine::GameObject* object : GameStateManager::objects)
    {
        // The camera, the pause panel itself and the pointer are live too but are no menu entries.
        if (object == camera || object == pauseObject || object->name == "mouse")
            continue;
        SCOPED_TRACE(object->name);
        EXPECT_EQ(object->tag, "button");
        Engine::Sprite* sprite = object->GetComponent<Engine::Sprite>();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->Layer, 0);
        // Having a Button decides the rest: such an object also needs a static body and a box the
        // size of its sprite, so that the area that reacts is the area drawn. Glows, icons and
        // other plain sprites must not carry a box.
        if (object->GetComponent<Button>())
        {
            auto* box = object->GetComponent<Engine::physics::BoxCollider>();
            ASSERT_TRUE(box);
            EXPECT_TRUE(box->Gosth);
            EXPECT_EQ(glm::vec2(box->Size), glm::vec2(object->transform->localScale));
            EXPECT_EQ(object->GetComponent<Engine::physics::RigidBody>()->state, Engine::physics::Static);
        }
        else
            EXPECT_FALSE(object->FindComponent("BoxCollider"));
    }
}

TEST_F(PauseMenuOpen, ButtonTypesAndTwinsOfThePanels)
{
    menu->ShowOptionButtons();
    menu->ShowResolutionPanel();
    struct Case
    {
        const char* name;
        int type;
        const char* twin;
        float twinZ;
    };
    // The glow of Continue is at 9.1 because that button stands at 9, while the rest of the main
    // column has its glows at 8.1. Endings such as 8.2000008 are what float addition yields, and
    // EXPECT_FLOAT_EQ allows four units in the last place around them. A null twin means that no
    // glow is checked for the row.
    const Case resolution[] = {
        {"continue", ButtonType::Resume, "light_continue", 9.1f},
        {"options", ButtonType::Options, "light_options", 8.1f},
        {"mainmenu", ButtonType::MainMenu, "light_mainmenu", 8.1f},
        {"exit", ButtonType::Exit, "light_exit", 8.1f},
        {"resolution", ButtonType::Resolution, "light_res", 8.1f},
        {"sound_b", ButtonType::Sound, "light_sound", 8.2000008f},
        {"r_960", ButtonType::Res960, "light_r960", 8.2000008f},
        {"r_1280", ButtonType::Res1280, "light_r1280", 8.2000008f},
        {"r_1920", ButtonType::Res1920, "light_r1920", 8.2000008f},
        {"r_FullScreen", ButtonType::FullScreen, "light_rFS", 8.2000008f},
        {"vsync_select", ButtonType::VsyncOff, "light_vsync", 8.2000008f},
        {"vsync_txt", ButtonType::Inert, nullptr, 0},
        {"res_selected", ButtonType::Inert, nullptr, 0},
    };
    for (const Case& c : resolution)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ButtonOf(c.name));
        EXPECT_EQ(ButtonOf(c.name)->type, c.type);
        if (c.twin)
        {
            EXPECT_FLOAT_EQ(PositionOf(c.twin).z, c.twinZ);
            // The glow must not be a button itself, or the same spot would hold two.
            EXPECT_FALSE(ButtonOf(c.twin));
        }
    }
    menu->ShowExitConfirmation();
    EXPECT_EQ(ButtonOf("areyousure")->type, ButtonType::ConfirmLabel);
    EXPECT_EQ(ButtonOf("yes")->type, ButtonType::Yes);
    EXPECT_EQ(ButtonOf("no")->type, ButtonType::No);
    EXPECT_FLOAT_EQ(PositionOf("light_no").z, 8.3f);

    // Shows the options again after the confirmation, then the sound panel, whose buttons the
    // second table expects.
    menu->ShowOptionButtons();
    menu->ShowSoundPanel();
    // The speakers have their On types here because no volume has been set to 0. Their twins are
    // the speaker glows; the glows of the icons beside them are separate objects. The master bar
    // has no glow listed.
    const Case sound[] = {
        {"s_music", ButtonType::MusicBar, "light_smusic", 8.2000008f},
        {"s_soundeffect", ButtonType::SoundEffectBar, "light_soundfeffect", 8.2000008f},
        {"master_button_bar", ButtonType::MasterBar, nullptr, 0},
        {"s_plus_music", ButtonType::MusicPlus, "light_plusmusic", 8.2000008f},
        {"s_minus_music", ButtonType::MusicMinus, "light_minusmusic", 8.2000008f},
        {"s_plus_se", ButtonType::SoundEffectPlus, "light_plusse", 8.2000008f},
        {"s_minus_se", ButtonType::SoundEffectMinus, "light_minusse", 8.2000008f},
        {"s_plus_master", ButtonType::MasterPlus, "light_plusmaster", 8.2000008f},
        {"s_minus_master", ButtonType::MasterMinus, "light_minusmaster", 8.2000008f},
        {"s_music_mute", ButtonType::MusicOn, "sound_altavoz_light", 8.3000011f},
        {"s_se_mute", ButtonType::SoundEffectOn, "sound_altavoz_se_light", 8.3000011f},
        {"s_master_mute", ButtonType::MasterOn, "sound_altavoz_master_light", 8.3000011f},
    };
    for (const Case& c : sound)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ButtonOf(c.name));
        EXPECT_EQ(ButtonOf(c.name)->type, c.type);
        if (c.twin)
        {
            EXPECT_FLOAT_EQ(PositionOf(c.twin).z, c.twinZ);
        }
    }
    EXPECT_FLOAT_EQ(PositionOf("s_music_text").z, 8.3000011f);
    EXPECT_FLOAT_EQ(PositionOf("s_master_text").z, 8.2000008f);
    // Labels and icons are visible at once, unlike the glows, which start at alpha 0.
    EXPECT_EQ(AlphaOf("s_music_text"), 1.0f);
    EXPECT_EQ(AlphaOf("above_but_music"), 1.0f);
}

TEST_F(PauseMenuOpen, TheMuteIconSitsBesideItsSpeakerAndTheLabelsAboveTheirBars)
{
    menu->ShowOptionButtons();
    menu->ShowSoundPanel();
    const glm::vec3 speaker = PositionOf("s_music_mute");
    // 1.6 * 2.34375 = 3.75, so the speaker stands 3.75 to the right of the panel's centre.
    EXPECT_FLOAT_EQ(speaker.x, px + 1.6f * 2.34375f);
    // The icon's offset from the speaker is a fixed 1.0 and does not grow with the panel's scale.
    // The comparison is exact, so the expected value has to be computed from the speaker's real
    // position.
    EXPECT_EQ(PositionOf("above_but_music"), glm::vec3(speaker.x + 1.0f, speaker.y, 8.1f));
    EXPECT_EQ(glm::vec2(PositionOf("sound_music_light")), glm::vec2(PositionOf("above_but_music")));
    // The two label offsets differ, 0.9 for music and 1.0 for sound effects, so they cannot share
    // one constant.
    EXPECT_FLOAT_EQ(PositionOf("s_music_text").y, PositionOf("s_music").y + 0.9f);
    EXPECT_FLOAT_EQ(PositionOf("s_soundeffect_text").y, PositionOf("s_soundeffect").y + 1.0f);
    // The plus button keeps scale 1 although the panel's scale is 3.
    EXPECT_EQ(Live("s_plus_music")->transform->localScale, glm::vec3(1.0f));
}

TEST_F(PauseMenuOpen, OptionsResolutionSoundResolutionSound)
{
    menu->ShowOptionButtons();
    // Each call has to build its panel and report true, and it must clear the other panel first.
    // Going round twice shows that a panel can come back after it was removed.
    EXPECT_TRUE(menu->ShowResolutionPanel());
    EXPECT_TRUE(menu->ShowSoundPanel());
    EXPECT_TRUE(menu->ShowResolutionPanel());
    EXPECT_TRUE(menu->ShowSoundPanel());
    EXPECT_EQ(CountAll(ResolutionPanel), 0);
    for (const std::string& name : SoundPanel)
        EXPECT_EQ(CountLive(name), 1) << name;
    EXPECT_EQ(CountLive("resolution"), 3);
    EXPECT_EQ(CountLive("light_res"), 3);
    EXPECT_EQ(CountLive("sound_b"), 1);
}

TEST_F(PauseMenuOpen, PressingResolutionWhileItsPanelIsShownChangesNothing)
{
    menu->ShowOptionButtons();
    menu->ShowResolutionPanel();
    // The false result says that nothing was built, and the unchanged object count confirms it for
    // objects of whatever name.
    const size_t live = GameStateManager::objects.size();
    EXPECT_FALSE(menu->ShowResolutionPanel());
    EXPECT_EQ(GameStateManager::objects.size(), live);
    EXPECT_EQ(CountLive("res_selected"), 1);
}

TEST_F(PauseMenuOpen, RemoversTakeTheirPanelAndTheirButtonOnlyWhenAsked)
{
    menu->ShowOptionButtons();
    menu->ShowSoundPanel();
    // The argument says whether the button in the options column goes as well: false keeps sound_b
    // and its glow, true removes both. The panel has to be built again before the second form can
    // be tried.
    menu->RemoveSoundPanel(false);
    EXPECT_EQ(CountAll(SoundPanel), 0);
    EXPECT_TRUE(Live("sound_b"));
    EXPECT_TRUE(Live("light_sound"));
    menu->ShowSoundPanel();
    menu->RemoveSoundPanel(true);
    EXPECT_FALSE(Live("sound_b"));
    EXPECT_FALSE(Live("light_sound"));

    // The Sound button is gone by now, which does not keep the resolution panel from opening.
    menu->ShowResolutionPanel();
    menu->RemoveResolutionPanel(false);
    EXPECT_EQ(CountAll(ResolutionPanel), 0);
    EXPECT_TRUE(Live("resolution"));
    menu->RemoveResolutionPanel(true);
    EXPECT_FALSE(Live("resolution"));

    menu->ShowExitConfirmation();
    menu->ShowExitConfirmation();
    EXPECT_EQ(CountLive("yes"), 2) << "a second Exit makes a second confirmation";
    // One call must clear both copies, so the remover cannot stop at the first object it finds
    // under a name.
    menu->RemoveConfirmPanel();
    EXPECT_EQ(CountAll({"yes", "no", "areyousure", "light_yes", "light_no"}), 0);
    EXPECT_TRUE(Live("continue"));
}

TEST_F(PauseMenuOpen, TheMarkerSitsOnTheCurrentChoice)
{
    struct Case
    {
        bool fullScreen;
        int index;
        const char* target;
    };
    // The first row pairs full screen with index 1 to show that full screen wins over the index.
    // The other rows fix the order of the indices: 0 is 1920, 1 is 1280 and 2 is 960.
    const Case cases[] = {{true, 1, "r_FullScreen"}, {false, 0, "r_1920"}, {false, 1, "r_1280"}, {false, 2, "r_960"}};
    menu->ShowOptionButtons();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        Window::fullscreen = c.fullScreen;
        Window::resolutionIndex = c.index;
        // The marker takes its place when the panel is built, so the panel is removed and shown
        // again after the window's values change. On the first pass there is no panel to remove
        // yet.
        menu->RemoveResolutionPanel(false);
        menu->ShowResolutionPanel();
        const glm::vec3 at = PositionOf(c.target);
        EXPECT_EQ(PositionOf("res_selected"), glm::vec3(at.x, at.y, 8.2000008f));
        EXPECT_EQ(Live("res_selected")->transform->localScale, Live(c.target)->transform->localScale);
    }
    // Moves the marker of the open panel by its arguments alone: Window::resolutionIndex is still
    // 2 from the last row, yet the marker goes to 1920.
    menu->MoveResolutionMarker(0, false);
    EXPECT_EQ(glm::vec2(PositionOf("res_selected")), glm::vec2(PositionOf("r_1920")));
    menu->MoveResolutionMarker(2, true);
    EXPECT_EQ(glm::vec2(PositionOf("res_selected")), glm::vec2(PositionOf("r_FullScreen")));
}

TEST_F(PauseMenuOpen, TheSoundPanelShowsEachGroupAsItIs)
{
    struct Case
    {
        float volume;
        int speakerType;
        const char* icon;
        const char* iconGlow;
        int barColumn, barRow;
    };
    // At 0 the button type, the icon and the icon's glow are the muted ones, and above 0 they are
    // the normal ones. 0.35 lies between two steps and gets a different cell than 0.3, so the bar
    // does not simply cut down to the lower step.
    const Case cases[] = {
        {0.0f, ButtonType::MusicMuted, "sound_mut", "sound_mut_light", 1, 6},
        {0.3f, ButtonType::MusicOn, "sound_bars", "sound_bars_light", 2, 5},
        {0.35f, ButtonType::MusicOn, "sound_bars", "sound_bars_light", 1, 4},
        {1.0f, ButtonType::MusicOn, "sound_bars", "sound_bars_light", 1, 1},
    };
    menu->ShowOptionButtons();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.volume);
        // The panel reads the group's volume while it is being built, so the volume has to be set
        // before ShowSoundPanel.
        SetMusicVolume(c.volume);
        menu->RemoveSoundPanel(false);
        menu->ShowSoundPanel();
        EXPECT_EQ(ButtonOf("s_music_mute")->type, c.speakerType);
        EXPECT_EQ(TextureOf("above_but_music"), c.icon);
        EXPECT_EQ(TextureOf("sound_music_light"), c.iconGlow);
        // The speaker's glow keeps its texture in both states; muting changes the icon's glow.
        EXPECT_EQ(TextureOf("sound_altavoz_light"), "sound_altavoz_light");
        Engine::Sprite* bar = SpriteOf("s_music");
        // Fatal on purpose, as the next lines go through the pointer.
        ASSERT_TRUE(bar->animation);
        EXPECT_EQ(bar->animation->column, c.barColumn);
        EXPECT_EQ(bar->animation->row, c.barRow);
    }
}

TEST_F(PauseMenuOpen, ClosingTakesEveryPanelWithIt)
{
    menu->ShowOptionButtons();
    menu->ShowSoundPanel();
    menu->ShowExitConfirmation();
    menu->ShowOptionButtons();
    menu->ShowResolutionPanel();
    // Closing is checked by tag instead of by the name lists, so an object that no list mentions
    // is caught too. The pointer is not covered by the tag and gets its own check.
    PressEscape();
    Step();
    for (Engine::GameObject* object : GameStateManager::objects)
        EXPECT_NE(object->tag, "button") << object->name;
    EXPECT_FALSE(Live("mouse"));
}
