// The pause menu with a controller: the cursor's moves and their repeat delay, and the
// actions on A.
#include "Menus/PauseMenuFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/Button.h"
#include "Game/Menus/ControllerCursor.h"
#include "Game/Menus/pause_menu.h"

#include <vector>

namespace Cursor = ControllerCursor;

// The menu open and driven by a controller: the cursor stands on Continue.
class PauseMenuWithController : public LevelWithPauseMenu
{
protected:
    // One millisecond more than the 500 that the first test below shows to be too few, so one
    // frame of this length lets a held stick move the cursor.
    static constexpr uint32_t PastRepeatDelay = 501;

    // The controller is plugged in before the menu opens, and one frame runs before the check. The
    // assertion is fatal inside SetUp, so googletest skips the test body when the menu did not
    // take up the controller.
    void SetUp() override
    {
        LevelWithPauseMenu::SetUp();
        PlugController(true);
        OpenMenu();
        Step();
        ASSERT_TRUE(menu->navigating);
    }

    // One frame after the repeat delay with the stick held, then released.
    void Push(int x, int y)
    {
        // Positive y is down and negative y is up. The whole delay passes in a single frame, so a
        // push gives the menu one chance to move, and centring the stick afterwards keeps later
        // steps from moving the cursor again.
        HoldStick(x, y);
        Step(1, PastRepeatDelay);
        HoldStick(0, 0);
    }

    // The frame runs with the stick as it was left, normally centred. Tests that need A and a
    // stick direction in the same frame call PressPad, HoldStick and Step themselves.
    void PressA()
    {
        PressPad(SDL_CONTROLLER_BUTTON_A);
        Step();
    }

    // The cursor put on a position, as if it had been moved there.
    void PlaceCursor(int position)
    {
        // Writing the field skips the move itself, so the long frame is needed to bring the
        // highlights in line with the new position. It also uses up the repeat delay: a push in
        // the very next short frame can already move the cursor.
        menu->cursor = position;
        Step(1, PastRepeatDelay);
    }

    void OpenSoundPanel()
    {
        // Calls the builders directly instead of pressing Options and Sound. The flags are set by
        // hand to match, because the presses would leave optionsShown and soundPanelShown set, as
        // the tests on A check.
        menu->ShowOptionButtons();
        menu->optionsShown = true;
        menu->soundPanelShown = true;
        menu->ShowSoundPanel();
    }

    void OpenResolutionPanel()
    {
        // Works as OpenSoundPanel does, with the flag of the other panel. A test opens one of the
        // two, since in normal use showing one takes the other away.
        menu->ShowOptionButtons();
        menu->optionsShown = true;
        menu->resolutionPanelShown = true;
        menu->ShowResolutionPanel();
    }
};

TEST_F(PauseMenuWithController, HoldingTheStickDownCyclesTheMainColumnOncePerRepeatDelay)
{
    // The fourth entry is the wrap: down from Exit leads back to Continue.
    const int expected[] = {Cursor::Options, Cursor::MainMenu, Cursor::Exit, Cursor::Continue};
    HoldStick(0, 1);
    Step(1, 501);
    for (int position : expected)
    {
        EXPECT_EQ(menu->cursor, position);
        // 250 + 250 = 500 ms must leave the cursor where it is, and the single millisecond after
        // the check makes 501 and triggers the next move. Splitting the wait over two frames also
        // shows that the time adds up across frames.
        Step(1, 250);
        Step(1, 250);
        EXPECT_EQ(menu->cursor, position) << "500 ms since the last move is not yet enough";
        Step(1, 1);
    }
}

TEST_F(PauseMenuWithController, TheLitHighlightFollowsTheCursor)
{
    EXPECT_EQ(AlphaOf("light_continue"), 1.0f);
    Push(0, 1);
    // In the frame of the move the old highlight is already out while the new one is not lit yet,
    // so for one frame neither shows. The plain Step after it has the stick centred and so lights
    // Options without moving on.
    EXPECT_EQ(AlphaOf("light_continue"), 0.0f);
    EXPECT_EQ(AlphaOf("light_options"), 0.0f) << "the new position lights up in the next frame";
    Step();
    EXPECT_EQ(AlphaOf("light_options"), 1.0f);
}

TEST_F(PauseMenuWithController, RightLeadsIntoTheOptionsOnlyAfterOptionsWasPressed)
{
    // With the options column closed, right has nowhere to go from Continue. The same push works
    // further down, once A on Options has set optionsShown.
    Push(1, 0);
    EXPECT_EQ(menu->cursor, Cursor::Continue);
    Push(0, 1);
    PressA();
    EXPECT_TRUE(menu->optionsShown);
    EXPECT_TRUE(Live("sound_b"));
    Push(1, 0);
    EXPECT_EQ(menu->cursor, Cursor::Resolution);

    // Set without a frame in between, so the frame inside PressA already acts on Exit. That opens
    // the confirmation with the cursor on Yes and takes the options column away with its flag.
    menu->cursor = Cursor::Exit;
    PressA();
    EXPECT_EQ(menu->cursor, Cursor::Yes);
    EXPECT_FALSE(menu->optionsShown);
    EXPECT_FALSE(Live("sound_b"));
    Push(0, 1);
    EXPECT_EQ(menu->cursor, Cursor::No);
    PressA();
    EXPECT_EQ(menu->cursor, Cursor::Exit);
    EXPECT_FALSE(Live("yes"));
    // No has returned the cursor to Exit, but the options stay closed, so right must again do
    // nothing.
    Push(1, 0);
    EXPECT_EQ(menu->cursor, Cursor::Exit);
}

TEST_F(PauseMenuWithController, AfterCloseAndReopenTheOptionsMustBePressedAgain)
{
    menu->cursor = Cursor::Options;
    PressA();
    PressPad(SDL_CONTROLLER_BUTTON_START);
    // The first Start closes the menu and the second opens it. The 23 frames after each press give
    // that change time to finish, and the assertion on navigating stops the test if the menu did
    // not come back.
    Step(23);
    PressPad(SDL_CONTROLLER_BUTTON_START);
    Step(23);
    ASSERT_TRUE(menu->navigating);
    EXPECT_EQ(menu->cursor, Cursor::Continue);
    Push(1, 0);
    EXPECT_EQ(menu->cursor, Cursor::Continue);
}

TEST_F(PauseMenuWithController, ADiagonalPushEndsOnTheLastMatchingMove)
{
    OpenResolutionPanel();
    PlaceCursor(Cursor::Res960);
    // x = 1 and y = -1 match two moves in the same frame. Stopping at the first match would leave
    // the cursor on Resolution, so the order in which the directions are tested is part of the
    // behaviour.
    Push(1, -1);
    EXPECT_EQ(menu->cursor, Cursor::Res1280) << "up selects Resolution first, right is tested last";
}

TEST_F(PauseMenuWithController, MovesOntoAMuteButtonFollowTheGroupsVolume)
{
    OpenSoundPanel();
    struct Case
    {
        int from;
        int x, y;
        float music;
        int to;
    };
    // A speaker has two cursor positions, and the volume decides which one a move enters: right
    // from MusicPlus lands on MusicOn at 0.3 but on MusicMuted at 0. Leaving does not depend on
    // it, so left from either sound effect position reaches SoundEffectPlus.
    const Case cases[] = {
        {Cursor::MusicPlus, 1, 0, 0.3f, Cursor::MusicOn},
        {Cursor::MusicPlus, 1, 0, 0.0f, Cursor::MusicMuted},
        {Cursor::SoundEffectMuted, -1, 0, 1.0f, Cursor::SoundEffectPlus},
        {Cursor::SoundEffectOn, -1, 0, 1.0f, Cursor::SoundEffectPlus},
        {Cursor::SoundEffectOn, 0, -1, 0.0f, Cursor::MusicMuted},
        {Cursor::Sound, 0, 1, 1.0f, Cursor::MusicMinus},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        // The volume has to be set before the push, because the target is chosen from it when the
        // cursor moves.
        SetMusicVolume(c.music);
        PlaceCursor(c.from);
        Push(c.x, c.y);
        EXPECT_EQ(menu->cursor, c.to);
    }
}

TEST_F(PauseMenuWithController, RightFromTheMutedMasterStaysAndTurnsOnlyTheIconGlowOff)
{
    OpenSoundPanel();
    // The cursor is placed by hand, so the volume is set to 0 to agree with the MasterMuted
    // position.
    NewAudioManager::masterGroup->setVolume(0.0f);
    PlaceCursor(Cursor::MasterMuted);
    EXPECT_EQ(AlphaOf("sound_master_light"), 1.0f);
    EXPECT_EQ(AlphaOf("sound_altavoz_master_light"), 1.0f);
    // Nothing lies to the right of the master speaker. The push still puts out the icon's glow for
    // that frame, while the speaker's own glow stays lit.
    Push(1, 0);
    EXPECT_EQ(menu->cursor, Cursor::MasterMuted);
    EXPECT_EQ(AlphaOf("sound_master_light"), 0.0f);
    EXPECT_EQ(AlphaOf("sound_altavoz_master_light"), 1.0f);
    HoldStick(1, 0);
    // 100 ms is well under the delay. The push that moved nothing has restarted the timer all the
    // same, so this frame handles no direction and simply lights the current position again.
    Step(1, 100);
    EXPECT_EQ(AlphaOf("sound_master_light"), 1.0f) << "the timer restarted: no move, lit again";
}

TEST_F(PauseMenuWithController, VolumeStepsOnAHoldTheStickBackExceptForMaster)
{
    OpenSoundPanel();
    struct Case
    {
        int position;
        bool holdsStick;
    };
    // The music and sound effect steps swallow a stick push made in the same frame as A, while the
    // master steps let it through and the cursor moves up.
    const Case cases[] = {{Cursor::MusicMinus, true},       {Cursor::MusicPlus, true},
                          {Cursor::SoundEffectMinus, true}, {Cursor::SoundEffectPlus, true},
                          {Cursor::MasterPlus, false},      {Cursor::MasterMinus, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        PlaceCursor(c.position);
        PressPad(SDL_CONTROLLER_BUTTON_A);
        HoldStick(0, -1);
        // A short frame is enough for the stick to count here, since PlaceCursor has already let
        // the repeat delay pass.
        Step();
        HoldStick(0, 0);
        // Compares two booleans: the cursor must have stayed exactly in the rows marked true.
        // Where the master rows end up is not checked.
        EXPECT_EQ(menu->cursor == c.position, c.holdsStick);
    }
}

TEST_F(PauseMenuWithController, VolumeStepsAndMutesOnA)
{
    OpenSoundPanel();
    Engine::Sprite* bar = SpriteOf("s_music");
    PlaceCursor(Cursor::MusicMinus);
    PressA();
    // One step is 0.1, so full volume goes to 0.9, and the bar leaves the cell at column 1, row 1
    // that it shows at 1.0.
    EXPECT_NEAR(MusicVolume(), 0.9f, 1e-6f);
    EXPECT_EQ(bar->animation->column, 2);
    EXPECT_EQ(bar->animation->row, 2);

    PlaceCursor(Cursor::MusicOn);
    PressA();
    // Muting writes an exact 0, hence the plain comparison, and moves the cursor to the muted
    // position, so the next A takes the other branch.
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(menu->cursor, Cursor::MusicMuted);
    EXPECT_EQ(TextureOf("above_but_music"), "sound_mut");
    EXPECT_EQ(TextureOf("sound_music_light"), "sound_mut_light");
    EXPECT_EQ(bar->animation->row, 6);
    EXPECT_EQ(ButtonOf("s_music_mute")->type, ButtonType::MusicOn) << "the button keeps its type";

    PressA();
    // Unmuting goes to full volume and not back to the 0.9 from before the mute.
    EXPECT_EQ(MusicVolume(), 1.0f);
    EXPECT_EQ(menu->cursor, Cursor::MusicOn);
    EXPECT_EQ(TextureOf("above_but_music"), "sound_bars");
    EXPECT_EQ(bar->animation->row, 1);

    PlaceCursor(Cursor::MasterOn);
    PressA();
    // Starts at a value no check expects, so a getVolume that wrote nothing would not pass as 0.
    float master = -1.0f;
    NewAudioManager::masterGroup->getVolume(&master);
    EXPECT_EQ(master, 0.0f);
    EXPECT_EQ(menu->cursor, Cursor::MasterMuted);
}

TEST_F(PauseMenuWithController, TenMusicStepsDownShowEmptyButTheSpeakerStillSaysOn)
{
    OpenSoundPanel();
    PlaceCursor(Cursor::MusicMinus);
    for (int i = 0; i < 10; ++i)
    {
        PressA();
        Step(1, 501);
    }
    // 0.1 has no exact float form, so ten steps down from 1.0 end a tiny amount below 0 instead of
    // on it. The bar shows its empty row for this value.
    EXPECT_LT(MusicVolume(), 0.0f);
    EXPECT_GT(MusicVolume(), -1e-6f);
    EXPECT_EQ(SpriteOf("s_music")->animation->row, 6);
    // Two pushes lead from MusicMinus past MusicPlus to the speaker. The move counts the slightly
    // negative volume as muted, whereas the rebuilt panel below picks its button type by comparing
    // with 0 exactly.
    Push(1, 0);
    Push(1, 0);
    EXPECT_EQ(menu->cursor, Cursor::MusicMuted);
    menu->RemoveSoundPanel(false);
    menu->ShowSoundPanel();
    EXPECT_EQ(ButtonOf("s_music_mute")->type, ButtonType::MusicOn) << "only exactly 0 counts as muted there";
}

TEST_F(PauseMenuWithController, ResolutionAndFullScreenChoices)
{
    OpenResolutionPanel();
    // Starts in full screen so that choosing a window size is seen to leave it.
    Window::fullscreen = true;
    PlaceCursor(Cursor::Res960);
    PressA();
    EXPECT_FALSE(Window::fullscreen);
    EXPECT_EQ(ScreenWidth, 960);
    EXPECT_EQ(ScreenHeight, 540);
    EXPECT_EQ(Window::resolutionIndex, 2);
    // Cutting the positions to x and y leaves the depth out, as the marker need not share its
    // button's z.
    EXPECT_EQ(glm::vec2(PositionOf("res_selected")), glm::vec2(PositionOf("r_960")));

    PlaceCursor(Cursor::Res1920);
    PressA();
    EXPECT_EQ(ScreenWidth, 1920);
    EXPECT_EQ(Window::resolutionIndex, 0);
    EXPECT_EQ(glm::vec2(PositionOf("res_selected")), glm::vec2(PositionOf("r_1920")));

    PlaceCursor(Cursor::FullScreen);
    PressA();
    EXPECT_TRUE(Window::fullscreen);
    EXPECT_EQ(glm::vec2(PositionOf("res_selected")), glm::vec2(PositionOf("r_FullScreen")));

    PlaceCursor(Cursor::Res1280);
    PressA();
    EXPECT_FALSE(Window::fullscreen);
    EXPECT_EQ(ScreenWidth, 1280);
    EXPECT_EQ(ScreenHeight, 720);
    EXPECT_EQ(glm::vec2(PositionOf("res_selected")), glm::vec2(PositionOf("r_1280")));
}

TEST_F(PauseMenuWithController, TheVsyncCheckBoxFlipsWithItsPosition)
{
    OpenResolutionPanel();
    EXPECT_EQ(TextureOf("vsync_select"), "vsync_select_no");
    // The check box has two cursor positions, one per state. A flips the setting and moves the
    // cursor to the other one, so pressing A again without a move flips it back.
    PlaceCursor(Cursor::VsyncOff);
    PressA();
    EXPECT_TRUE(GraphicsManager::vsync);
    EXPECT_EQ(menu->cursor, Cursor::VsyncOn);
    EXPECT_EQ(TextureOf("vsync_select"), "vsync_select_yes");
    PressA();
    EXPECT_FALSE(GraphicsManager::vsync);
    EXPECT_EQ(menu->cursor, Cursor::VsyncOff);
    EXPECT_EQ(TextureOf("vsync_select"), "vsync_select_no");
    Push(0, -1);
    EXPECT_EQ(menu->cursor, Cursor::Res1920);
}

TEST_F(PauseMenuWithController, ResolutionAndSoundExcludeEachOther)
{
    menu->cursor = Cursor::Options;
    PressA();
    menu->cursor = Cursor::Resolution;
    PressA();
    EXPECT_TRUE(menu->resolutionPanelShown);
    EXPECT_TRUE(Live("r_960"));
    // Down from Resolution enters the open panel at Res960.
    Push(0, 1);
    EXPECT_EQ(menu->cursor, Cursor::Res960);

    menu->cursor = Cursor::Sound;
    PressA();
    EXPECT_FALSE(menu->resolutionPanelShown);
    EXPECT_TRUE(menu->soundPanelShown);
    EXPECT_FALSE(Live("r_960"));
    EXPECT_TRUE(Live("s_soundeffect"));
    // Counted after the panel is complete, so the next press must neither add objects nor remove
    // some for good.
    const size_t live = GameStateManager::objects.size();
    PressA();
    EXPECT_EQ(GameStateManager::objects.size(), live) << "Sound again while its panel shows";
}

TEST_F(PauseMenuWithController, ContinueResumesAndYesEndsTheProgram)
{
    menu->cursor = Cursor::Exit;
    PressA();
    // The first A opened the confirmation with the cursor on Yes, so this one confirms and clears
    // the running flag.
    PressA();
    EXPECT_FALSE(Application::running);
    // The flag is static and outlives the test, so it is put back before more frames run.
    Application::running = true;

    menu->cursor = Cursor::Continue;
    // Stick and A arrive in one frame of 501 ms, long enough for a move down to Options. Resuming
    // must win, so the cursor stays on Continue.
    HoldStick(0, 1);
    PressPad(SDL_CONTROLLER_BUTTON_A);
    Step(1, 501);
    EXPECT_FALSE(GameStateManager::paused);
    EXPECT_FALSE(menu->navigating);
    EXPECT_EQ(menu->cursor, Cursor::Continue) << "the step ends with the menu";
    EXPECT_EQ(menu->state, PauseMenuState::Closing);
    EXPECT_FALSE(Live("light_continue"));
}
