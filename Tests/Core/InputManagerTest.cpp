// Per-frame edges, the pad's dead zone and directions, and the input lock.
#include "Engine/Core/InputManager.h"

#include <gtest/gtest.h>

namespace
{
    // The event starts out zeroed, so the fields a test doesn't set, such as modifiers and repeat,
    // have a known value.
    SDL_Event Key(Uint32 type, SDL_Scancode code)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }

    // The position is the same for each event. The mapping test checks for these two numbers at
    // its end.
    SDL_Event MouseButton(Uint32 type, Uint8 button)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = 10;
        e.button.y = 20;
        return e;
    }

    // FakeAxis receives nothing but the axis, so the value a test wants to feed it has to sit
    // outside the function.
    int stickValue = 0;
    int FakeAxis(SDL_GameControllerAxis axis)
    {
        // The other axes report rest, so a change seen in a test comes from the left stick's
        // horizontal axis.
        return axis == SDL_CONTROLLER_AXIS_LEFTX ? stickValue : 0;
    }

    class Input : public ::testing::Test
    {
    protected:
        // InputManager keeps its state in static members that outlive a test, so each test sets
        // its starting point itself and doesn't rely on what ran before.
        void SetUp() override
        {
            InputManager::Reset();
            InputManager::quit = false;
            InputManager::inputLocked = false;
        }
        void TearDown() override
        {
            InputManager::axisSource = nullptr;
            InputManager::controller = nullptr;
        }
    };
}

TEST_F(Input, PressAndReleaseInOneFrameShowBothAndClearNextFrame)
{
    // Down and up arrive before any Update, as with a very quick tap. The release must not wipe
    // out the press, or the game would miss the tap.
    InputManager::HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    InputManager::HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    EXPECT_TRUE(InputManager::keyPressed[SDL_SCANCODE_SPACE]);
    EXPECT_TRUE(InputManager::keyReleased[SDL_SCANCODE_SPACE]);
    // Update starts a new frame: the two flags are edges and last for one frame, not for as long
    // as a key is held.
    InputManager::Update();
    EXPECT_FALSE(InputManager::keyPressed[SDL_SCANCODE_SPACE]);
    EXPECT_FALSE(InputManager::keyReleased[SDL_SCANCODE_SPACE]);
}

TEST_F(Input, MouseButtonsMapLeftRightMiddle)
{
    struct Case
    {
        Uint8 sdlButton;
        int index;
    };
    for (Case c : {Case{SDL_BUTTON_LEFT, InputManager::Left}, Case{SDL_BUTTON_RIGHT, InputManager::Right},
                   Case{SDL_BUTTON_MIDDLE, InputManager::Middle}})
    {
        // Without the reset, the flags of the previous button would still be set and the check for
        // exactly one slot would fail.
        InputManager::Reset();
        InputManager::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, c.sdlButton));
        InputManager::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, c.sdlButton));
        for (int i = 0; i < 3; ++i)
        {
            // Each of the three slots is compared, so a button that sets the right slot and a
            // second one also fails. The cast makes the message print a number, since a Uint8
            // prints as a character.
            EXPECT_EQ(InputManager::mousePressed[i], i == c.index) << int(c.sdlButton);
            EXPECT_EQ(InputManager::mouseReleased[i], i == c.index) << int(c.sdlButton);
        }
    }
    EXPECT_EQ(InputManager::mouseX, 10);
    EXPECT_EQ(InputManager::mouseY, 20);
}

TEST_F(Input, QuitIsSticky)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    InputManager::HandleEvent(quit);
    // Unlike the key edges, the request to quit must survive Update, so it can be read at any
    // later point.
    InputManager::Update();
    EXPECT_TRUE(InputManager::quit);
}

// Keys and buttons beyond the classic ranges (media keys, paddles, touchpads) are
// recorded in place, never written past the arrays.
TEST_F(Input, HighScancodesAndPadButtonsStayInsideTheArrays)
{
    // This scancode lies above 255, so an array of 256 keys would be too short for it.
    InputManager::HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_AUDIOFASTFORWARD));
    EXPECT_TRUE(InputManager::keyPressed[SDL_SCANCODE_AUDIOFASTFORWARD]);

    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_TOUCHPAD;
    InputManager::HandleEvent(pad);
    EXPECT_TRUE(InputManager::padPressed[SDL_CONTROLLER_BUTTON_TOUCHPAD]);

    SDL_Event bogus = Key(SDL_KEYDOWN, static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5));
    InputManager::HandleEvent(bogus); // ignored, not written out of bounds
    // Scancode SDL_NUM_SCANCODES + 5 and button 200 both lie beyond SDL's own ranges. Nothing is
    // asserted afterwards; the calls have to return without touching memory outside the arrays.
    pad.cbutton.button = 200;
    InputManager::HandleEvent(pad);
}

TEST_F(Input, DeadZoneAndDirections)
{
    struct Case
    {
        int raw;
        int value;
        int direction;
    };
    // The value and the direction use the same limit but treat it differently. At 7999 both are 0.
    // At exactly 8000 the value passes through but the direction is still 0, and from 8001 the
    // direction is 1. The last row covers the lowest 16-bit value, whose magnitude is one more
    // than the highest.
    const Case cases[] = {
        {0, 0, 0},         {7999, 0, 0},          {-7999, 0, 0},  {8000, 8000, 0},
        {-8000, -8000, 0}, {8001, 8001, 1},       {-8001, -8001, -1},
        {32767, 32767, 1}, {-32768, -32768, -1},
    };
    InputManager::axisSource = &FakeAxis;
    for (const Case& c : cases)
    {
        stickValue = c.raw;
        InputManager::ReadAxes();
        EXPECT_EQ(InputManager::leftStickX, c.value) << c.raw;
        EXPECT_EQ(InputManager::leftStickDirX, c.direction) << c.raw;
    }
}

TEST_F(Input, PadQueriesAnswerNothingWhileLockedOrWithoutController)
{
    // Real input is put in place first: 30000 is well past the dead zone and the A button is down.
    // The empty answers below therefore come from the guards and not from a lack of input.
    InputManager::axisSource = &FakeAxis;
    stickValue = 30000;
    InputManager::ReadAxes();
    InputManager::padPressed[SDL_CONTROLLER_BUTTON_A] = true;

    // No controller connected.
    EXPECT_EQ(InputManager::GetLeftStickDirX(), 0);
    EXPECT_FALSE(InputManager::IsPadButtonPressed(SDL_CONTROLLER_BUTTON_A));

    // A controller, but input locked (a cutscene or a file operation).
    InputManager::controller = reinterpret_cast<SDL_GameController*>(0x1);
    // The controller above is just a non-null address, so the queries may compare it but must not
    // pass it to SDL.
    InputManager::inputLocked = true;
    EXPECT_EQ(InputManager::GetLeftStickDirX(), 0);
    EXPECT_FALSE(InputManager::IsPadButtonPressed(SDL_CONTROLLER_BUTTON_A));

    // Unlocking brings the answers back without another ReadAxes, so the lock hides the stored
    // state and doesn't erase it.
    InputManager::inputLocked = false;
    EXPECT_EQ(InputManager::GetLeftStickDirX(), 1);
    EXPECT_TRUE(InputManager::IsPadButtonPressed(SDL_CONTROLLER_BUTTON_A));
}

TEST_F(Input, HeldButtonMaskComesFromTheOverrideWhenSet)
{
    // SDL_BUTTON turns the button's number into a bit: right is 3, so the mask is 1 << 2 = 4.
    const Uint32 held = SDL_BUTTON(SDL_BUTTON_RIGHT);
    InputManager::heldButtonsOverride = &held;
    InputManager::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    EXPECT_EQ(InputManager::mouseButtons, held);
    // The override points at a local of this test and TearDown doesn't reset it, so it has to be
    // cleared before the local goes out of scope.
    InputManager::heldButtonsOverride = nullptr;
}
