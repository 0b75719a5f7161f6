#pragma once
// Runs the real frame loop in-process: a real SDL window and GL context (under
// Xvfb in CI), injected input events and clock, and the drawn frame read back.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

struct Rgba
{
    uint8_t r, g, b, a;
};

class GameHarness
{
public:
    // Initialises the engine (window included), registers the game's components and
    // states, and, unless `level` is empty, loads that level file as the current state's.
    explicit GameHarness(const std::string& level = "", bool registerGame = true);
    ~GameHarness();

    bool HasWindow() const;

    // Passes of the loop, each taking `frameMs` of (fake) work time before the loop's
    // wait: up to 16 ms, each pass is one 16 ms game step and one drawn frame.
    void RunFrames(int count, uint32_t frameMs = 1);

    // Input arrives through SDL's own queue, as a player's would.
    void PressKey(SDL_Scancode key);
    void ReleaseKey(SDL_Scancode key);
    void HoldKey(SDL_Scancode key, bool held);
    void MoveMouse(int x, int y);
    void ClickMouse(Uint8 sdlButton, bool down);
    void Quit();

    // The last drawn frame (captured before the swap), origin at the top-left.
    Rgba Pixel(int x, int y) const;
    const std::vector<uint8_t>& Frame() const { return frame; }
    int FrameWidth() const { return width; }
    int FrameHeight() const { return height; }
    // Writes the last frame as a PNG into Tests/Artifacts/ (kept by CI as evidence).
    void SaveScreenshot(const std::string& name) const;

private:
    static void AfterDraw();
    static void Capture();
    uint32_t workMs = 1;
    std::vector<uint8_t> frame;
    int width = 0;
    int height = 0;
    Uint8 heldKeys[SDL_NUM_SCANCODES] = {};
    Uint32 heldButtons = 0;
};

// What the game's start reads before the first level: shaders, sheet animations and
// the two sound lists.
void LoadGameResources();
