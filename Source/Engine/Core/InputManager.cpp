#include "Engine/Core/InputManager.h"

#include "Engine/Editor/EditorGui.h"
#include "Platform/System/StopSignal.h"

#include <cstdio>
#include <cstring>

const Uint8* InputManager::keyboardState = nullptr;
Uint32 InputManager::mouseButtons = 0;
int InputManager::mouseX = 0;
int InputManager::mouseY = 0;
bool InputManager::keyPressed[SDL_NUM_SCANCODES] = {};
bool InputManager::keyReleased[SDL_NUM_SCANCODES] = {};
bool InputManager::mousePressed[3] = {};
bool InputManager::mouseReleased[3] = {};
bool InputManager::padPressed[SDL_CONTROLLER_BUTTON_MAX] = {};
bool InputManager::padReleased[SDL_CONTROLLER_BUTTON_MAX] = {};
bool InputManager::quit = false;
bool InputManager::inputLocked = false;
SDL_GameController* InputManager::controller = nullptr;
int InputManager::leftTrigger = 0, InputManager::rightTrigger = 0;
int InputManager::leftStickX = 0, InputManager::leftStickY = 0;
int InputManager::leftStickDirX = 0, InputManager::leftStickDirY = 0;
int InputManager::rightStickX = 0, InputManager::rightStickY = 0;
int InputManager::rightStickDirX = 0, InputManager::rightStickDirY = 0;
int (*InputManager::axisSource)(SDL_GameControllerAxis) = nullptr;
const Uint8* InputManager::heldKeysOverride = nullptr;
const Uint32* InputManager::heldButtonsOverride = nullptr;
void (*InputManager::inputSource)() = nullptr;

namespace
{
    // SDL numbers the buttons left 1, middle 2, right 3, while the arrays run left, right, middle,
    // so SDL's 3 becomes index 1. Extra buttons give -1, which the caller must test before
    // indexing.
    int MouseIndex(Uint8 sdlButton)
    {
        switch (sdlButton)
        {
        case SDL_BUTTON_LEFT: return InputManager::Left;
        case SDL_BUTTON_RIGHT: return InputManager::Right;
        case SDL_BUTTON_MIDDLE: return InputManager::Middle;
        default: return -1;
        }
    }

    const Uint8* HeldKeys()
    {
        return InputManager::heldKeysOverride ? InputManager::heldKeysOverride : SDL_GetKeyboardState(nullptr);
    }

    int ReadAxis(SDL_GameControllerAxis axis)
    {
        // A set source wins even when no controller is open; with neither, the axis reads 0, as if
        // at rest.
        if (InputManager::axisSource)
            return InputManager::axisSource(axis);
        return InputManager::controller ? SDL_GameControllerGetAxis(InputManager::controller, axis) : 0;
    }
}

void InputManager::InitController()
{
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    else
        SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);

    if (SDL_NumJoysticks() > 0 && SDL_IsGameController(0))
    {
        controller = SDL_GameControllerOpen(0);
        if (!controller)
            std::printf("Warning: Unable to open game controller! SDL Error: %s\n", SDL_GetError());
    }
    else
        std::printf("Warning: No joysticks connected!\n");
    leftStickX = leftStickY = rightStickX = rightStickY = 0;
    // Held keys are read from SDL's array, which stays valid for the whole run.
    keyboardState = HeldKeys();
}

void InputManager::Reset()
{
    std::memset(keyPressed, 0, sizeof keyPressed);
    std::memset(keyReleased, 0, sizeof keyReleased);
    std::memset(mousePressed, 0, sizeof mousePressed);
    std::memset(mouseReleased, 0, sizeof mouseReleased);
    std::memset(padPressed, 0, sizeof padPressed);
    std::memset(padReleased, 0, sizeof padReleased);
}

void InputManager::HandleEvent(const SDL_Event& event)
{
    // The editor is given each event first, including the kinds the switch below ignores, and this
    // does not keep the event from the game state.
    EditorGui::ProcessEvent(event);
    switch (event.type)
    {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        keyboardState = HeldKeys();
        const int sc = event.key.keysym.scancode;
        // The scancode is used as an index, hence the range test. A key that goes down and up
        // between two updates sets both its pressed and its released entry, so a quick tap is not
        // lost.
        if (sc >= 0 && sc < SDL_NUM_SCANCODES)
            (event.type == SDL_KEYDOWN ? keyPressed : keyReleased)[sc] = true;
        break;
    }
    case SDL_MOUSEMOTION:
        mouseX = event.motion.x;
        mouseY = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        // This is a mask of held buttons, not an index, and it is refreshed only on button events;
        // motion leaves it as it was.
        mouseButtons = heldButtonsOverride ? *heldButtonsOverride : SDL_GetMouseState(nullptr, nullptr);
        mouseX = event.button.x;
        mouseY = event.button.y;
        const int index = MouseIndex(event.button.button);
        if (index >= 0)
            (event.type == SDL_MOUSEBUTTONDOWN ? mousePressed : mouseReleased)[index] = true;
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        const int button = event.cbutton.button;
        if (button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX)
            (event.type == SDL_CONTROLLERBUTTONDOWN ? padPressed : padReleased)[button] = true;
        break;
    }
    default:
        break;
    }
}

int InputManager::ApplyDeadZone(int value)
{
    // Both ends are exclusive: 7999 becomes 0, while 8000 and -8000 pass through unchanged.
    return (value > -DeadZone && value < DeadZone) ? 0 : value;
}

int InputManager::Direction(int value)
{
    // Here the limit itself still counts as centre: 8000 gives 0 and 8001 gives 1. A stick exactly
    // on the limit thus keeps its value but has no direction.
    return value < -DeadZone ? -1 : value > DeadZone ? 1 : 0;
}

void InputManager::ReadAxes()
{
    leftStickX = ApplyDeadZone(ReadAxis(SDL_CONTROLLER_AXIS_LEFTX));
    leftStickY = ApplyDeadZone(ReadAxis(SDL_CONTROLLER_AXIS_LEFTY));
    rightStickX = ApplyDeadZone(ReadAxis(SDL_CONTROLLER_AXIS_RIGHTX));
    rightStickY = ApplyDeadZone(ReadAxis(SDL_CONTROLLER_AXIS_RIGHTY));
    leftTrigger = ApplyDeadZone(ReadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    rightTrigger = ApplyDeadZone(ReadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    leftStickDirX = Direction(leftStickX);
    leftStickDirY = Direction(leftStickY);
    rightStickDirX = Direction(rightStickX);
    rightStickDirY = Direction(rightStickY);
}

void InputManager::Update()
{
    Reset();
    if (inputSource)
        inputSource();
    else
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            HandleEvent(event);
    }
    ReadAxes();
    if (System::StopSignalled())
        quit = true;
}

bool InputManager::QuitPending()
{
    if (!quit && System::StopSignalled())
        quit = true;
    if (!quit && SDL_WasInit(SDL_INIT_EVENTS))
    {
        SDL_PumpEvents();
        SDL_Event event;
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0)
            quit = true;
    }
    return quit;
}

bool InputManager::IsPadButtonPressed(int button)
{
    // The lock and a missing controller only mask the answer; padPressed keeps its entries.
    if (inputLocked || !controller || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX)
        return false;
    return padPressed[button];
}

int InputManager::GetLeftStickDirX()
{
    return inputLocked || !controller ? 0 : leftStickDirX;
}

int InputManager::GetLeftStickDirY()
{
    return inputLocked || !controller ? 0 : leftStickDirY;
}
