// The main menu on its real level file: what it shows on entry, the mouse on its buttons,
// options panel and exit confirmation, the start of the game behind the fade, and the
// controller's navigation.
#include "Menus/MenuFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/FadeInOut.h"
#include "Game/Menus/MenuScreen.h"

#include <string>

using Engine::GameObject;

namespace
{
    // Runs the main menu one frame at a time on mouse, pad and key input and checks its fields,
    // the alpha and position of its objects, the window and the audio groups. The helpers put
    // input in place and then update the menu object itself, not whichever state is current. Mouse
    // tests work through named objects; controller tests plug in a controller first and move by
    // stick, with time advanced by hand because moves are limited by a clock. Volumes are set
    // before the menu is entered, since its bars show them from the start. The fade is an object
    // of its own, which a test has to update for a started game to get under way.
    class MainMenu : public MenuTest
    {
    protected:
        void SetUp() override
        {
            MenuTest::SetUp();
            // Three different levels, so that a bar showing the wrong group is noticed. They must
            // be set before Enter, because the bars' cells are checked straight after entry.
            NewAudioManager::musicGroup->setVolume(0.6f);
            NewAudioManager::soundEffectGroup->setVolume(0.35f);
            NewAudioManager::masterGroup->setVolume(1.0f);
            Enter(0);
        }

        // One frame of the menu with the pointer on an object and the button pressed.
        void ClickOn(const std::string& name)
        {
            PointAt(name);
            Click();
            menu().Update();
            NextFrame();
        }

        // Neither clicks nor ends the frame, so the caller checks the highlight just as this
        // Update left it.
        void Hover(const std::string& name)
        {
            PointAt(name);
            menu().Update();
        }

        // The stick held in one direction for a frame, after `waitMs`.
        void Stick(int x, int y, uint32_t waitMs = 300)
        {
            // The menu accepts a stick move only after more than 250 ms, so the default of 300
            // lets a plain call through.
            AdvanceMs(waitMs);
            // SDL axis values run from -32768 to 32767, so 20000 is a firm push. Positive y is
            // down, as on the SDL axis. This menu is driven by the raw axes, where the level
            // select tests set the direction fields.
            InputManager::leftStickX = x * 20000;
            InputManager::leftStickY = y * 20000;
            menu().Update();
            // Released at once, so that a button pressed in the next call does not come with
            // another move.
            InputManager::leftStickX = InputManager::leftStickY = 0;
            NextFrame();
        }

        void PadButton(SDL_GameControllerButton button)
        {
            InputManager::padPressed[button] = true;
            menu().Update();
            NextFrame();
        }

        // Gives the menu even after another state has been entered, so tests can check what it
        // left behind.
        Level_Menu& menu() { return states.menu; }

        // Starts at -1, which is no level used here, so a getVolume that writes nothing fails the
        // check instead of passing as silence.
        static float Volume(FMOD::ChannelGroup* group)
        {
            float v = -1.0f;
            group->getVolume(&v);
            return v;
        }

        // A reference to the bar's live animation: a caller can hold it across an Update and see
        // whether the cell changed. The bar must have a sprite with an animation.
        Engine::Animation& BarCell(const std::string& bar) { return *SpriteOf(bar)->animation; }

        // True when the highlight sits on the object.
        bool Highlighted(const std::string& name)
        {
            // Exact comparison works because the light is put at the object's own x and y. z is
            // left out, since the light stands 0.1 in front of a button. Alpha is tested too,
            // because a hidden light may still lie over the last object.
            const glm::vec3 light = PositionOf("light_button"), at = PositionOf(name);
            return Alpha("light_button") > 0.0f && light.x == at.x && light.y == at.y;
        }
    };
}

TEST_F(MainMenu, EntersWithEveryObjectFoundTheFirstButtonLitAndThePanelsHidden)
{
    for (GameObject* item : menu().mainButtons)
        EXPECT_NE(item, nullptr);
    // The loop uses one index for both the items and their names, so the count is settled first.
    ASSERT_EQ(menu().optionItems.size(), 38u);
    for (size_t i = 0; i < menu().optionItems.size(); ++i)
    {
        ASSERT_NE(menu().optionItems[i], nullptr) << Level_Menu::OptionItemNames[i];
        EXPECT_EQ(MenuScreen::AlphaOf(menu().optionItems[i]), 0.0f) << Level_Menu::OptionItemNames[i];
    }
    for (const char* name : Level_Menu::ConfirmItemNames)
        EXPECT_EQ(Alpha(name), 0.0f) << name;

    // True on entry, before any Update or input.
    EXPECT_TRUE(Highlighted("StartGame"));
    EXPECT_EQ(Alpha("light_button"), 0.75f);
    EXPECT_EQ(PositionOf("light_button").z, PositionOf("StartGame").z + 0.1f);
    EXPECT_EQ(ScaleOf("light_button").x, ScaleOf("StartGame").x);

    EXPECT_EQ(Object("fade")->tag, "fade");
    EXPECT_NE(Object("fade")->GetComponent<FadeInOut>(), nullptr);
    EXPECT_EQ(PositionOf("Cursor").z, 2.0f);
    EXPECT_EQ(ScaleOf("Cursor"), glm::vec3(3, 3, 1));
    ASSERT_NE(SpriteOf("Cursor")->texture, nullptr);
    EXPECT_EQ(SpriteOf("Cursor")->texture->name, "cursor");

    // The marker has a resolution item's size and stands on the middle one.
    EXPECT_EQ(ScaleOf("selected_button"), ScaleOf("Res1920x1080"));
    // Compared with z included: on entry the marker has the item's exact position, while a click
    // later puts it 0.1 in front.
    EXPECT_EQ(PositionOf("selected_button"), PositionOf("Res1200x700"));
    EXPECT_EQ(Alpha("selected_button"), 0.0f);

    // Each bar plays its own record, once, and shows its group's level.
    struct BarCase
    {
        const char* bar;
        const char* animation;
        int column, row;
    };
    // The cells follow from the levels in SetUp: 0.6 is column 1, row 3; 0.35 is column 1, row 4;
    // 1.0 is column 1, row 1.
    for (const BarCase& c : {BarCase{"SoundBar", "sound_anim", 1, 3}, BarCase{"SoundEffectsBar", "sound_anim2", 1, 4},
                             BarCase{"MasterBar", "sound_anim3", 1, 1}})
    {
        Engine::Animation& cell = BarCell(c.bar);
        EXPECT_EQ(cell.name, c.animation);
        EXPECT_EQ(cell.loop, 0);
        EXPECT_EQ(cell.column, c.column) << c.bar;
        EXPECT_EQ(cell.row, c.row) << c.bar;
        // Runs the bar's animation once. The cell stands for a volume, so if playing moved it on,
        // the bar would show a wrong level.
        SpriteOf(c.bar)->Update();
        EXPECT_EQ(cell.row, c.row) << c.bar << " keeps its cell once the animation has run";
    }
}

TEST_F(MainMenu, TheCursorFollowsThePointer)
{
    PointAt(glm::vec2(-10.0f, 5.0f));
    menu().Update();
    EXPECT_NEAR(PositionOf("Cursor").x, -10.0f, 0.03f);
    EXPECT_NEAR(PositionOf("Cursor").y, 5.0f, 0.03f);
}

TEST_F(MainMenu, HoveringLightsAButtonButNeverExtrasWhichStillOpensTheExtras)
{
    Hover("Credits");
    EXPECT_TRUE(Highlighted("Credits"));
    PointAt(glm::vec2(0.0f, -30.0f)); // nothing there
    menu().Update();
    // The light was on "Credits" a moment ago, so moving to an empty place has to hide it, not
    // leave it behind.
    EXPECT_EQ(Alpha("light_button"), 0.0f);
    Hover("Extras");
    EXPECT_EQ(Alpha("light_button"), 0.0f);

    ClickOn("Extras");
    EXPECT_EQ(GameStateManager::currentState, 9);
    EXPECT_EQ(states.Entered(9), 1);
}

TEST_F(MainMenu, EachButtonEntersItsState)
{
    struct Case
    {
        const char* button;
        int state;
    };
    for (const Case& c : {Case{"SelectLevel", 1}, Case{"Controls", 10}, Case{"Credits", 3}, Case{"Extras", 9}})
    {
        // The last click left the menu, so it is entered afresh for the next button.
        Enter(0);
        ClickOn(c.button);
        EXPECT_EQ(GameStateManager::currentState, c.state) << c.button;
        EXPECT_TRUE(menu().mainButtons.empty()) << "the menu let go of its objects";
    }
}

TEST_F(MainMenu, StartGameFadesOutAndEntersTheTutorialOnceTheFadeIsDone)
{
    ClickOn("StartGame");
    // The click only records the request; the state changes later, when the fade is done.
    EXPECT_TRUE(menu().startRequested);
    FadeInOut* fade = Object("fade")->GetComponent<FadeInOut>();
    ASSERT_TRUE(fade->fading);

    // While the fade runs the mouse does nothing.
    ClickOn("SelectLevel");
    EXPECT_EQ(GameStateManager::currentState, 0);

    // The fade is stepped by hand, fade first and menu second, so the menu sees the fade's state
    // of the same frame. After 101 such pairs the menu is still current, and the 102nd enters
    // state 4.
    for (int frame = 1; frame <= 101; ++frame)
    {
        Object("fade")->Update();
        menu().Update();
        ASSERT_EQ(GameStateManager::currentState, 0) << "frame " << frame;
    }
    Object("fade")->Update();
    menu().Update();
    EXPECT_EQ(GameStateManager::currentState, 4);
    EXPECT_EQ(states.Entered(4), 1);
    // A request left standing would start the game by itself on the next visit to the menu.
    EXPECT_FALSE(menu().startRequested);
}

TEST_F(MainMenu, OptionsOpensThePanelInPlaceAndASecondClickClosesIt)
{
    ClickOn("Options");
    ASSERT_TRUE(menu().optionsOpen);
    // With sound on, the ON icon shows and the OFF icon does not; glows stay hidden until
    // something is hovered.
    for (const char* shown : {"Res1920x1080", "SoundBar", "PlusMaster", "MuteSoundON", "SpeakerSound"})
        EXPECT_EQ(Alpha(shown), 1.0f) << shown;
    for (const char* hidden : {"MuteSoundOFF", "GlowMuteSoundON", "GlowSpeakerMaster"})
        EXPECT_EQ(Alpha(hidden), 0.0f) << hidden;
    // Half transparent, so the resolution item under the marker can still be read.
    EXPECT_EQ(Alpha("selected_button"), 0.5f);
    EXPECT_EQ(Alpha("VSyncChecked"), 1.0f);
    EXPECT_EQ(Alpha("VSyncUnChecked"), 0.0f);

    ClickOn("Options");
    EXPECT_FALSE(menu().optionsOpen);
    for (GameObject* item : menu().optionItems)
        EXPECT_EQ(MenuScreen::AlphaOf(item), 0.0f) << item->name;
    // Both VSync marks are checked, since closing must hide the one that was showing and must not
    // bring out the other.
    for (const char* mark : {"selected_button", "VSyncChecked", "VSyncUnChecked"})
        EXPECT_EQ(Alpha(mark), 0.0f) << mark;
}

TEST_F(MainMenu, NoOptionsItemOrConfirmationLiesOverAMainButton)
{
    // One click is seen by the main buttons and then by the open panel.
    for (GameObject* button : menu().mainButtons)
        for (std::vector<GameObject*>* list : {&menu().optionItems, &menu().confirmItems})
            for (GameObject* item : *list)
            {
                const glm::vec3 a = button->transform->localPosition, b = item->transform->localPosition;
                const glm::vec3 sa = button->transform->localScale, sb = item->transform->localScale;
                // Two boxes are apart when their centres differ on either axis by at least half
                // the sum of their sizes: widths 10 and 4 need 7 units. Touching edges pass, as
                // the hit test does not count an edge as inside.
                const bool apart = std::abs(a.x - b.x) >= (sa.x + sb.x) / 2 || std::abs(a.y - b.y) >= (sa.y + sb.y) / 2;
                EXPECT_TRUE(apart) << button->name << " and " << item->name;
            }
}

TEST_F(MainMenu, ResolutionsResizeTheWindowOnlyOutOfFullScreen)
{
    ClickOn("Options");
    ClickOn("Res900x500");
    EXPECT_EQ(ScreenWidth, 960);
    EXPECT_EQ(ScreenHeight, 540);
    EXPECT_EQ(Window::resolutionIndex, 2);
    // Only x and y are compared, since after a click the marker stands 0.1 in front of its item,
    // which the next line checks.
    EXPECT_EQ(glm::vec2(PositionOf("selected_button")), glm::vec2(PositionOf("Res900x500")));
    EXPECT_EQ(PositionOf("selected_button").z, PositionOf("Res900x500").z + 0.1f);

    // Full screen drops the 960 x 540 chosen before and takes 1280 wide, which also moves the
    // resolution index from 2 to 1.
    ClickOn("FullScreen");
    EXPECT_TRUE(Window::fullscreen);
    EXPECT_EQ(ScreenWidth, 1280) << "full screen is never 960 x 540";
    EXPECT_EQ(glm::vec2(PositionOf("selected_button")), glm::vec2(PositionOf("FullScreen")));

    ClickOn("Res1920x1080");
    EXPECT_EQ(ScreenWidth, 1280);
    EXPECT_EQ(Window::resolutionIndex, 1);
    EXPECT_EQ(glm::vec2(PositionOf("selected_button")), glm::vec2(PositionOf("Res1920x1080")))
        << "in full screen only the marker moves";

    // The marker goes to the middle item, not to "Res1920x1080" where it stood in full screen,
    // because index 1 is the size in force.
    ClickOn("FullScreen");
    EXPECT_FALSE(Window::fullscreen);
    EXPECT_EQ(glm::vec2(PositionOf("selected_button")), glm::vec2(PositionOf("Res1200x700")));
    EXPECT_EQ(PositionOf("selected_button").z, PositionOf("Res1200x700").z + 0.1f);

    // Coming back, the marker stands on the middle item whatever size is in force.
    ClickOn("Res1920x1080");
    // The largest size is in force here, so the marker on the middle item after the return cannot
    // come from the current resolution.
    ASSERT_EQ(Window::resolutionIndex, 0);
    Enter(3);
    Enter(0);
    EXPECT_EQ(PositionOf("selected_button"), PositionOf("Res1200x700"));
}

TEST_F(MainMenu, TheVSyncBoxFlipsTheFlagAndItsMarks)
{
    ClickOn("Options");
    ClickOn("VSyncCheckBox");
    // The flag is on at the start, so the first click clears it. The second sets it again, which
    // also leaves the shared setting as it was.
    EXPECT_FALSE(GraphicsManager::vsync);
    EXPECT_EQ(Alpha("VSyncChecked"), 0.0f);
    EXPECT_EQ(Alpha("VSyncUnChecked"), 1.0f);
    ClickOn("VSyncCheckBox");
    EXPECT_TRUE(GraphicsManager::vsync);
    EXPECT_EQ(Alpha("VSyncChecked"), 1.0f);
}

TEST_F(MainMenu, PlusAndMinusStepTheirGroupAndShowTheNewLevel)
{
    struct Case
    {
        const char* item;
        FMOD::ChannelGroup* group;
        const char* bar;
        float after;
        int column, row;
    };
    ClickOn("Options");
    // The order matters, as each case starts from the level the one before left: music goes 0.6,
    // 0.7, 0.6 and effects 0.35, 0.25, 0.35. Master is already at 1.0, so plus changes nothing and
    // minus then gives 0.9.
    const Case cases[] = {
        {"PlusSound", NewAudioManager::musicGroup, "SoundBar", 0.7f, 2, 3},
        {"MinusSound", NewAudioManager::musicGroup, "SoundBar", 0.6f, 1, 3},
        {"MinusSoundEffects", NewAudioManager::soundEffectGroup, "SoundEffectsBar", 0.25f, 2, 5},
        {"PlusSoundEffects", NewAudioManager::soundEffectGroup, "SoundEffectsBar", 0.35f, 1, 4},
        {"PlusMaster", NewAudioManager::masterGroup, "MasterBar", 1.0f, 1, 1},
        {"minusMaster", NewAudioManager::masterGroup, "MasterBar", 0.9f, 2, 2},
    };
    for (const Case& c : cases)
    {
        ClickOn(c.item);
        // Steps of 0.1 are not exact in single precision, hence the small tolerance.
        EXPECT_NEAR(Volume(c.group), c.after, 1e-6f) << c.item;
        // Lower levels lie in later rows: 1.0 is in row 1, 0.9 in row 2, 0.35 in row 4 and 0.25 in
        // row 5. 0.7 and 0.6 share row 3 and differ only in column, so both numbers are needed.
        EXPECT_EQ(BarCell(c.bar).column, c.column) << c.item;
        EXPECT_EQ(BarCell(c.bar).row, c.row) << c.item;
    }
}

TEST_F(MainMenu, MutingKeepsTheLevelToGoBackToAndStopsPlusAndMinus)
{
    ClickOn("Options");
    ClickOn("SpeakerSound");
    EXPECT_TRUE(menu().muted[Level_Menu::Music]);
    EXPECT_EQ(Volume(NewAudioManager::musicGroup), 0.0f);
    // A muted group sits at 0, and a step from there would make it audible at 0.1 while the menu
    // still calls it muted.
    ClickOn("PlusSound");
    EXPECT_EQ(Volume(NewAudioManager::musicGroup), 0.0f);
    // The muted bar still shows the level it will come back to, and the muted icon.
    EXPECT_EQ(BarCell("SoundBar").row, 3);
    EXPECT_EQ(Alpha("MuteSoundOFF"), 1.0f);
    EXPECT_EQ(Alpha("MuteSoundON"), 0.0f);

    // The same speaker button undoes the mute and brings back the level from before it, not the 0
    // the group holds now.
    ClickOn("SpeakerSound");
    EXPECT_FALSE(menu().muted[Level_Menu::Music]);
    EXPECT_NEAR(Volume(NewAudioManager::musicGroup), 0.6f, 1e-6f);
}

TEST_F(MainMenu, AGroupMutedHereComesBackAfterTheScreenWasLeft)
{
    ClickOn("Options");
    ClickOn("SpeakerSfdx");
    // Leaves the menu and returns with the group still at 0. If entry took that 0 as the level to
    // go back to, the second click on the speaker would restore silence.
    Enter(3);
    Enter(0);
    EXPECT_TRUE(menu().muted[Level_Menu::Effects]);
    ClickOn("Options");
    ClickOn("SpeakerSfdx");
    EXPECT_NEAR(Volume(NewAudioManager::soundEffectGroup), 0.35f, 1e-6f);
}

TEST_F(MainMenu, TenStepsUpFromSilenceStillComeBackAfterAMute)
{
    // Set after entry, so the steps have to start from the group's own volume and not from one
    // noted on entry.
    NewAudioManager::musicGroup->setVolume(0.0f);
    ClickOn("Options");
    // Nine steps reach a little over 0.9, which is still below 1, so the tenth is accepted and
    // lands at about 1.0000001.
    for (int i = 0; i < 10; ++i)
        ClickOn("PlusSound");
    ASSERT_GT(Volume(NewAudioManager::musicGroup), 1.0f) << "ten single-precision steps end a hair above 1";
    EXPECT_EQ(BarCell("SoundBar").row, 1);
    // The first click mutes and the second restores. The level comes back as exactly 1.0, so the
    // excess is gone, and the bar stays on its full cell.
    ClickOn("SpeakerSound");
    ClickOn("SpeakerSound");
    EXPECT_EQ(Volume(NewAudioManager::musicGroup), 1.0f);
    EXPECT_EQ(BarCell("SoundBar").row, 1);
}

TEST_F(MainMenu, HoveringASpeakerShowsItsGlowInsteadOfTheHighlight)
{
    ClickOn("Options");
    Hover("speakerMaster");
    // A speaker glows together with its mute icon. The group is not muted, so the ON glow shows
    // and the OFF glow stays hidden.
    EXPECT_EQ(Alpha("GlowSpeakerMaster"), 1.0f);
    EXPECT_EQ(Alpha("GlowMasterSoundON"), 1.0f);
    EXPECT_EQ(Alpha("GlowSoundOFFMaster"), 0.0f);
    // The plain speaker is hidden while its glow stands in for it, and has to return once the
    // pointer moves on.
    EXPECT_EQ(Alpha("speakerMaster"), 0.0f);
    EXPECT_EQ(Alpha("light_button"), 0.0f);

    Hover("PlusSound");
    EXPECT_EQ(Alpha("GlowSpeakerMaster"), 0.0f);
    EXPECT_EQ(Alpha("speakerMaster"), 1.0f);
    EXPECT_EQ(Alpha("GlowPlusSprite"), 1.0f);
    // The glow has to lie on the item under the pointer, so its position is checked as well as its
    // alpha.
    EXPECT_EQ(glm::vec2(PositionOf("GlowPlusSprite")), glm::vec2(PositionOf("PlusSound")));
    EXPECT_EQ(Alpha("light_button"), 0.0f);
    Hover("Res1920x1080");
    EXPECT_EQ(Alpha("GlowPlusSprite"), 0.0f);
    EXPECT_TRUE(Highlighted("Res1920x1080"));
}

TEST_F(MainMenu, ExitAsksFirstNoGoesBackAndYesEndsTheGame)
{
    ClickOn("Exit");
    ASSERT_TRUE(menu().confirmOpen);
    for (const char* name : Level_Menu::ConfirmItemNames)
        EXPECT_EQ(Alpha(name), 1.0f) << name;
    // The pointer is over a main button, but while the question is open only its own items may
    // react.
    Hover("Credits");
    EXPECT_FALSE(Highlighted("Credits")) << "the main buttons wait while the question is open";

    ClickOn("No");
    EXPECT_FALSE(menu().confirmOpen);
    EXPECT_EQ(Alpha("Yes"), 0.0f);
    EXPECT_TRUE(Application::running);

    ClickOn("Exit");
    // The question has to be opened again first, because "No" closed it.
    ClickOn("Yes");
    EXPECT_FALSE(Application::running);
}

// ---- Controller

TEST_F(MainMenu, TheStickMovesAtMostEveryQuarterSecondAndNeverReachesExtras)
{
    PlugController();
    // Unlike in the level select, the first push is refused when no time has passed.
    Stick(0, 1, 0);
    EXPECT_EQ(menu().mainIndex, 0) << "the clock started on entry";
    // 251 ms is the first whole value past the limit of 250.
    Stick(0, 1, 251);
    EXPECT_EQ(menu().mainIndex, 1);
    Stick(0, 1, 200);
    EXPECT_EQ(menu().mainIndex, 1);
    // 200 and 51 make 251 ms since the last move, so the push refused in between did not restart
    // the clock.
    Stick(0, 1, 51);
    EXPECT_EQ(menu().mainIndex, 2);
    EXPECT_TRUE(Highlighted("Options"));
    // More pushes than there are buttons: the index stops at "Exit" instead of wrapping round or
    // going on to "Extras".
    for (int i = 0; i < 8; ++i)
        Stick(0, 1);
    EXPECT_EQ(menu().mainIndex, Level_Menu::Exit);
    for (int i = 0; i < 8; ++i)
        Stick(0, -1);
    EXPECT_EQ(menu().mainIndex, 0);
}

TEST_F(MainMenu, KeysWorkLikeThePadWhileAControllerIsConnected)
{
    PlugController();
    // Keys are held to the same clock as the stick, so time has to pass before each one.
    AdvanceMs(300);
    InputManager::keyPressed[SDL_SCANCODE_S] = true;
    menu().Update();
    NextFrame();
    EXPECT_EQ(menu().mainIndex, 1);
    AdvanceMs(300);
    // Keypad Enter acts as pad button A on the chosen button, here index 1, which opens the level
    // select.
    InputManager::keyPressed[SDL_SCANCODE_KP_ENTER] = true;
    menu().Update();
    EXPECT_EQ(GameStateManager::currentState, 1);
}

TEST_F(MainMenu, PadMovesThroughTheOptionsPanelByItsTable)
{
    struct Row
    {
        int item;
        int up, down, left, right; // -1: the panel closes
    };
    // Indices are places in the option item list, and only some of them can be reached by pad.
    // From 12, for example, up gives 31, down 14, left 1 and right 13. A target equal to the item
    // itself means the stick does nothing there, as for down on 17.
    const Row rows[] = {
        {0, 0, 1, -1, 31},   {1, 0, 2, -1, 12},    {2, 1, 3, -1, 12},    {3, 2, 4, -1, 14},
        {4, 3, 12, -1, 14},  {12, 31, 14, 1, 13},  {13, 30, 15, 12, 16}, {14, 12, 15, 3, 15},
        {15, 13, 16, 14, 17}, {16, 34, 17, 13, 16}, {17, 16, 17, 15, 17}, {30, 31, 13, 31, 34},
        {31, 0, 12, 1, 30},  {34, 34, 16, 30, 34},
    };
    PlugController();
    for (const Row& row : rows)
    {
        const int expected[4] = {row.up, row.down, row.left, row.right};
        const glm::ivec2 sticks[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        for (int d = 0; d < 4; ++d)
        {
            SCOPED_TRACE("item " + std::to_string(row.item) + " direction " + std::to_string(d));
            // A left move out of the first column closed the panel in the case before. Calling
            // OnButton opens it again without the pointer or the clock.
            if (!menu().optionsOpen)
                menu().OnButton(Level_Menu::Options);
            // Set for each direction, because the last push moved it or closing put it back to 0.
            menu().optionIndex = row.item;
            Stick(sticks[d].x, sticks[d].y);
            if (expected[d] < 0)
            {
                EXPECT_FALSE(menu().optionsOpen);
                EXPECT_EQ(menu().mainIndex, Level_Menu::Options);
                // Closing with the pad resets the place to 0, so the panel next opens on its first
                // item.
                EXPECT_EQ(menu().optionIndex, 0);
                EXPECT_TRUE(Highlighted("Options"));
            }
            else
            {
                EXPECT_TRUE(menu().optionsOpen);
                EXPECT_EQ(menu().optionIndex, expected[d]);
            }
        }
    }
}

TEST_F(MainMenu, ADiagonalMovesOnlyVerticallyInThatFrame)
{
    PlugController();
    menu().OnButton(Level_Menu::Options);
    // By the table, down from 13 gives 15 and right gives 16, while right from 15 gives 17. Ending
    // on 15 therefore rules out a sideways move both before and after the downward one. The level
    // select, by contrast, takes both parts of a diagonal.
    menu().optionIndex = 13;
    Stick(1, 1); // down and right: down wins, right waits for the clock
    EXPECT_EQ(menu().optionIndex, 15);
}

TEST_F(MainMenu, PadSelectsWithAAndBacksOutWithB)
{
    PlugController();
    // Two moves down from "StartGame" reach "Options", index 2.
    Stick(0, 1);
    Stick(0, 1);
    PadButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(menu().optionsOpen);
    EXPECT_TRUE(Highlighted("Res1920x1080"));
    // Two moves down again, now inside the panel, from item 0 to item 2, the 960 x 540 size.
    Stick(0, 1);
    Stick(0, 1);
    PadButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(ScreenWidth, 960) << "A on 960 x 540";
    PadButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(menu().optionsOpen);
    EXPECT_EQ(menu().mainIndex, Level_Menu::Options);
    EXPECT_TRUE(Highlighted("Options"));
}

TEST_F(MainMenu, PadOnASpeakerShowsItsGlowsAndMutes)
{
    PlugController();
    menu().OnButton(Level_Menu::Options);
    // Item 16 is the music speaker, as the checks on its glow and on the music group show.
    menu().optionIndex = 16;
    // An Update with the stick at rest is enough to show the glow, as it follows the chosen item
    // and not the move.
    menu().Update();
    EXPECT_EQ(Alpha("GlowSpeakerSound"), 1.0f);
    EXPECT_EQ(Alpha("GlowMuteSoundON"), 1.0f);
    EXPECT_EQ(Alpha("SpeakerSound"), 0.0f);
    EXPECT_EQ(Alpha("light_button"), 0.0f);
    PadButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Volume(NewAudioManager::musicGroup), 0.0f);
    // The glowing icon changes in the same frame as the mute, without another move or Update.
    EXPECT_EQ(Alpha("GlowMuteSoundOFF"), 1.0f);
    EXPECT_EQ(Alpha("GlowMuteSoundON"), 0.0f);
}

TEST_F(MainMenu, PadExitNeedsYesChosenBeforeAEndsTheGame)
{
    PlugController();
    // Five moves take the index from 0 to "Exit".
    for (int i = 0; i < 5; ++i)
        Stick(0, 1);
    PadButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(menu().confirmOpen);
    // The question opens on index 0, its label, where A does nothing. A second quick press of A
    // therefore cannot end the game.
    PadButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Application::running) << "the label is chosen first";
    Stick(-1, 0);
    EXPECT_EQ(menu().confirmIndex, 0) << "left never goes below Yes";
    EXPECT_TRUE(Highlighted("AreYourSure")) << "the highlight shows the label is chosen";
    Stick(1, 0);
    EXPECT_EQ(menu().confirmIndex, 1);
    EXPECT_TRUE(Highlighted("Yes"));
    Stick(1, 0);
    // Already on the last choice, index 2, so this push has no effect.
    Stick(1, 0);
    EXPECT_EQ(menu().confirmIndex, 2);
    // Goes back to "Yes" before B is pressed, so the question is closed with the dangerous choice
    // still selected.
    Stick(-1, 0);
    PadButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(menu().confirmOpen);
    EXPECT_EQ(Alpha("AreYourSure"), 0.0f);
    EXPECT_EQ(menu().mainIndex, Level_Menu::Exit);
    EXPECT_TRUE(Highlighted("Exit"));

    // Open again, the question starts on its label: "Exit" is what is lit, so A must
    // not quit on a "Yes" chosen before.
    PadButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(menu().confirmOpen);
    EXPECT_EQ(menu().confirmIndex, 0);
    PadButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Application::running);
    Stick(1, 0);
    PadButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Application::running);
}

TEST_F(MainMenu, EveryVisitStartsOnTheFirstButtonWithTheQuestionClosedAndKeepsThePanelPlace)
{
    PlugController();
    for (int i = 0; i < 2; ++i)
        Stick(0, 1);
    PadButton(SDL_CONTROLLER_BUTTON_A); // the options panel opens
    Stick(0, 1);
    Stick(0, 1);
    ASSERT_EQ(menu().optionIndex, 2);
    // Unplugged so that the click on "Options" is made with the mouse alone, as in the other mouse
    // tests.
    PlugController(false);
    ClickOn("Options"); // closed by the mouse, which leaves the pad's place as it is
    PlugController();
    // The main index stayed at 2 while the panel was open, so three moves reach "Exit" at 5.
    for (int i = 0; i < 3; ++i)
        Stick(0, 1);
    PadButton(SDL_CONTROLLER_BUTTON_A); // the exit question opens
    Stick(1, 0);                        // "Yes" chosen
    // Leaves with the question open and "Yes" chosen, the state that would be worst to carry over
    // into the next visit.
    Enter(3);
    Enter(0);
    EXPECT_EQ(menu().mainIndex, 0);
    EXPECT_FALSE(menu().confirmOpen);
    EXPECT_EQ(menu().optionIndex, 2) << "the panel place is kept";
    // Had the question stayed open on "Yes", this press would end the run; instead it acts on the
    // first main button.
    PadButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Application::running);
    EXPECT_TRUE(menu().startRequested) << "A starts the game, as the lit button says";
}

TEST_F(MainMenu, LeavingByPadWhileTheFadeRunsTouchesNothingOfTheMenu)
{
    PlugController();
    PadButton(SDL_CONTROLLER_BUTTON_A); // Start Game: the fade runs
    ASSERT_TRUE(menu().startRequested);
    // A running fade stops the mouse but not the pad, so another button can still be chosen and
    // entered.
    Stick(0, 1);
    PadButton(SDL_CONTROLLER_BUTTON_A); // Select Level during the fade
    EXPECT_EQ(GameStateManager::currentState, 1);
    // The pending start is dropped on leaving; kept, it could send a later visit into the
    // tutorial.
    EXPECT_FALSE(menu().startRequested);
    // The fade object belongs to the level that was left, so the menu must not hold on to its
    // pointer.
    EXPECT_EQ(menu().fadeObject, nullptr);
}

TEST_F(MainMenu, InEditorModeTheMouseIsIgnoredButThePadStillActs)
{
    Application::editorMode = true;
    ClickOn("Credits");
    EXPECT_EQ(GameStateManager::currentState, 0);
    // Editor mode is still on here, so the move that follows shows that only the mouse is shut
    // out.
    PlugController();
    Stick(0, 1);
    EXPECT_EQ(menu().mainIndex, 1);
}
