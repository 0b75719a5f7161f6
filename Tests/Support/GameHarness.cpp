#include "Support/GameHarness.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/GameComponents.h"
#include "Game/GameStates.h"
#include "Support/FakeClock.h"

#include <GL/glew.h>
#include <stb/stb_image_write.h>

#include <filesystem>

namespace
{
    // The harness that the static hooks act on. It is null outside a harness's lifetime, which
    // turns AfterDraw and Capture into no-ops.
    GameHarness* active = nullptr;

    // Marks the mouse events a test pushes. Windowed tests share one virtual display,
    // and its real pointer sends motion to whichever window opens under it.
    constexpr Uint32 HarnessMouse = 0x504C494D;

    // SDL drops an event when its filter returns 0. Events from SDL_PushEvent pass through the
    // filter too, so MoveMouse and ClickMouse must stamp `which` with HarnessMouse.
    int KeepOnlyInjectedMouse(void*, SDL_Event* event)
    {
        switch (event->type)
        {
        case SDL_MOUSEMOTION: return event->motion.which == HarnessMouse;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event->button.which == HarnessMouse;
        case SDL_MOUSEWHEEL: return event->wheel.which == HarnessMouse;
        default: return 1;
        }
    }

    void Push(SDL_Event event)
    {
        SDL_PushEvent(&event);
    }
}

GameHarness::GameHarness(const std::string& level, bool registerGame)
{
    active = this;
    FakeClock::Install();
    // Timers follow the loop's game steps here, not the fake clock, as in the game.
    FrameTimer::gameClockSource = nullptr;
    FrameTimer::SetGameTime(FakeClock::Now());
    FrameTimer::started = false;
    InputManager::quit = false; // an earlier run's quit event
    // Both overrides point into this object, so the destructor has to clear them before its
    // storage goes.
    InputManager::heldKeysOverride = heldKeys;
    InputManager::heldButtonsOverride = &heldButtons;
    Application::Initialize();
    // SDL empties its queue when a filter is set, so pointer motion queued while the window opened
    // is discarded as well.
    SDL_SetEventFilter(&KeepOnlyInjectedMouse, nullptr);
    if (registerGame)
    {
        RegisterGameComponents();
        RegisterGameStates();
    }
    Application::afterDraw = &GameHarness::AfterDraw;
    if (!level.empty())
        GameStateManager::LoadLevel(level);
}

GameHarness::~GameHarness()
{
    SDL_SetEventFilter(nullptr, nullptr);
    GameStateManager::Shutdown();
    Application::Shutdown();
    UnregisterGameComponents();
    Application::afterDraw = nullptr;
    InputManager::heldKeysOverride = nullptr;
    InputManager::heldButtonsOverride = nullptr;
    FakeClock::Uninstall();
    active = nullptr;
}

bool GameHarness::HasWindow() const
{
    return GraphicsManager::glReady;
}

void GameHarness::RunFrames(int count, uint32_t frameMs)
{
    // Stays in force until the next RunFrames call; AfterDraw reads it once per drawn frame.
    workMs = frameMs;
    for (int i = 0; i < count; ++i)
        Application::RunFrame();
}

void GameHarness::PressKey(SDL_Scancode key)
{
    // Input has two routes: code that polls held keys sees `heldKeys`, while code that waits for
    // events sees the queued one. Both are set so that they agree.
    HoldKey(key, true);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(e);
}

void GameHarness::ReleaseKey(SDL_Scancode key)
{
    HoldKey(key, false);
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(e);
}

void GameHarness::HoldKey(SDL_Scancode key, bool held)
{
    // Changes the polled state only and queues no event. The key is used as an index unchecked, so
    // it must be below SDL_NUM_SCANCODES.
    heldKeys[key] = held ? 1 : 0;
}

void GameHarness::MoveMouse(int x, int y)
{
    // InputManager's position is not written here, so a ClickMouse made before the queue is read
    // still carries the earlier position.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = HarnessMouse;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
}

void GameHarness::ClickMouse(Uint8 sdlButton, bool down)
{
    // SDL_BUTTON(n) is 1 << (n - 1), so the left button (1) has mask 1 and the right one (3) has
    // mask 4.
    if (down)
        heldButtons |= SDL_BUTTON(sdlButton);
    else
        heldButtons &= ~SDL_BUTTON(sdlButton);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = HarnessMouse;
    e.button.button = sdlButton;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = InputManager::mouseX;
    e.button.y = InputManager::mouseY;
    Push(e);
}

void GameHarness::Quit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
}

// The frame's work takes its time before the loop's wait, so a frame of up to 16 ms
// is padded to the budget and runs one game step.
void GameHarness::AfterDraw()
{
    if (!active)
        return;
    FakeClock::Advance(active->workMs);
    Capture();
}

void GameHarness::Capture()
{
    // Without GL the frame stays empty and its size 0 x 0, so Pixel then returns transparent black
    // everywhere.
    if (!active || !GraphicsManager::glReady)
        return;
    active->width = ScreenWidth;
    active->height = ScreenHeight;
    active->frame.assign(static_cast<size_t>(ScreenWidth) * ScreenHeight * 4, 0);
    // Rows must follow each other without padding, as Pixel's indexing and the PNG stride of width
    // * 4 expect.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, ScreenWidth, ScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, active->frame.data());
}

Rgba GameHarness::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // GL rows start at the bottom.
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    // In a 1280 x 720 frame, (0, 0) is read from row 719, at byte 719 * 1280 * 4 = 3681280.
    return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
}

void GameHarness::SaveScreenshot(const std::string& name) const
{
    if (frame.empty())
        return;
    std::filesystem::create_directories("Tests/Artifacts");
    // The captured rows run bottom to top and PNG rows top to bottom. The flag is global to stb,
    // so it is put back after the write.
    stbi_flip_vertically_on_write(1);
    stbi_write_png(("Tests/Artifacts/" + name + ".png").c_str(), width, height, 4, frame.data(), width * 4);
    stbi_flip_vertically_on_write(0);
}

void LoadGameResources()
{
    Engine::TextureLoader::LoadShaders();
    Engine::TextureLoader::LoadAnimations();
    NewAudioManager::LoadSoundLists();
}
