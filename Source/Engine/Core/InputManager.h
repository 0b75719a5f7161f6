#pragma once
#include <SDL2/SDL.h>

// What the keyboard, mouse and one game controller did this frame. The edge arrays
// hold one frame's presses and releases and are cleared at the next Update.
class InputManager
{
public:
    static void InitController();
    // Clears the edge arrays, drains SDL's events and reads the pad axes.
    static void Update();
    // Handles one event as Update does (tests feed events through here).
    static void HandleEvent(const SDL_Event& event);
    static void ReadAxes();
    static void Reset();
    // For the loops that read no input (the splash fades, the loading frames): whether
    // the window was closed or a stop signal came, seen without taking any event from
    // SDL's queue. Sets `quit` when so.
    static bool QuitPending();

    static bool IsPadButtonPressed(int button);
    static int GetLeftStickDirX();
    static int GetLeftStickDirY();

    // Held keys by scancode; points at SDL's own array for the whole run.
    static const Uint8* keyboardState;
    static Uint32 mouseButtons;
    static int mouseX;
    static int mouseY;
    static bool keyPressed[SDL_NUM_SCANCODES];
    static bool keyReleased[SDL_NUM_SCANCODES];
    static bool mousePressed[3];  // left, right, middle
    static bool mouseReleased[3];
    static bool padPressed[SDL_CONTROLLER_BUTTON_MAX];
    static bool padReleased[SDL_CONTROLLER_BUTTON_MAX];
    // The window was closed or the game got a stop signal; it stays set.
    static bool quit;
    static bool inputLocked;
    static SDL_GameController* controller;
    static int leftTrigger, rightTrigger;
    static int leftStickX, leftStickY;
    static int leftStickDirX, leftStickDirY;
    static int rightStickX, rightStickY;
    static int rightStickDirX, rightStickDirY;

    static constexpr int DeadZone = 8000;
    // Mouse buttons in the order of the pressed/released arrays.
    enum MouseButton { Left = 0, Right = 1, Middle = 2 };

    // Sticks and triggers after the dead zone, and the -1/0/1 direction of a stick value.
    static int ApplyDeadZone(int value);
    static int Direction(int value);
    // Replaces SDL's axis readings (tests drive the pad through it); none restores SDL.
    static int (*axisSource)(SDL_GameControllerAxis axis);
    // Replaces SDL's held-key array (SDL does not update it for pushed events).
    static const Uint8* heldKeysOverride;
    // Likewise for the held mouse buttons (SDL's mask ignores pushed events).
    static const Uint32* heldButtonsOverride;
    // When set, Update calls it instead of draining SDL's queue (tests replay recorded
    // input through it, writing the arrays above).
    static void (*inputSource)();
};
