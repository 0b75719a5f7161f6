#pragma once
// Recorded input for tests: a table of rows, each holding keys, mouse buttons and the
// pointer for a number of game steps. A key or button held in a row and not in the one
// before goes down at the row's first step (seen as pressed by that step alone); one
// that stops being held is released there. While installed, the input manager reads
// this table instead of SDL's queue, so the same table always gives the same input.
#include <SDL2/SDL.h>

#include <vector>

struct ReplayRow
{
    int steps = 1;
    std::vector<SDL_Scancode> keys;
    int mouseX = 0;
    int mouseY = 0;
    Uint32 buttons = 0;  // SDL_BUTTON(SDL_BUTTON_LEFT) and so on
};

class InputReplay
{
public:
    explicit InputReplay(std::vector<ReplayRow> rows = {});
    ~InputReplay();
    InputReplay(const InputReplay&) = delete;
    InputReplay& operator=(const InputReplay&) = delete;

    // Appends rows (scripts are built in pieces).
    void Add(const std::vector<ReplayRow>& more);

    // True once every row's steps have been fed; from then on nothing is held.
    bool Finished() const;
    // Steps fed so far.
    int StepsFed() const { return fed; }
    int TotalSteps() const;

private:
    static void Feed();
    void FeedOne();

    std::vector<ReplayRow> rows;
    size_t row = 0;
    int stepInRow = 0;
    int fed = 0;
    Uint8 held[SDL_NUM_SCANCODES] = {};
    Uint32 heldButtons = 0;
    const Uint8* savedKeys = nullptr;
    const Uint8* savedOverride = nullptr;
    const Uint32* savedButtonsOverride = nullptr;
};
