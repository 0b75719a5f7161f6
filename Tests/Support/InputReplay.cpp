/*
 * Replaces InputManager's input source with a table of rows, using one step of a row per call to
 * the static Feed, which forwards to the `current` replay. Each feed compares the row's input with
 * `held` and `heldButtons` to find presses and releases, then stores it there. Those same buffers
 * are what InputManager's pointers refer to while the replay lives, so the destructor puts the
 * saved pointers back.
 */
#include "Support/InputReplay.h"

#include "Engine/Core/InputManager.h"

#include <cstring>

namespace
{
    InputReplay* current = nullptr;

    // Position here is the index into mousePressed and mouseReleased: right is 1 and middle 2,
    // whereas SDL numbers middle 2 and right 3.
    constexpr Uint8 SdlButtons[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
}

InputReplay::InputReplay(std::vector<ReplayRow> table) : rows(std::move(table))
{
    savedKeys = InputManager::keyboardState;
    savedOverride = InputManager::heldKeysOverride;
    savedButtonsOverride = InputManager::heldButtonsOverride;
    InputManager::keyboardState = held;
    InputManager::heldKeysOverride = held;
    InputManager::heldButtonsOverride = &heldButtons;
    InputManager::inputSource = &InputReplay::Feed;
    current = this;
}

InputReplay::~InputReplay()
{
    // A replay that a later one has displaced must leave the later one's hook in place.
    if (current == this)
    {
        InputManager::inputSource = nullptr;
        current = nullptr;
    }
    InputManager::keyboardState = savedKeys;
    InputManager::heldKeysOverride = savedOverride;
    InputManager::heldButtonsOverride = savedButtonsOverride;
    InputManager::mouseButtons = 0;
}

void InputReplay::Add(const std::vector<ReplayRow>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
}

bool InputReplay::Finished() const
{
    // `row` moves on at the start of a feed, so with one row of 2 steps this turns true during the
    // third feed, the one that releases everything.
    return row >= rows.size();
}

int InputReplay::TotalSteps() const
{
    int total = 0;
    for (const ReplayRow& r : rows)
        total += r.steps;
    return total;
}

void InputReplay::Feed()
{
    if (current)
        current->FeedOne();
}

void InputReplay::FeedOne()
{
    // A loop rather than a single test, so that rows with no steps are passed over within the same
    // feed.
    while (row < rows.size() && stepInRow >= rows[row].steps)
    {
        ++row;
        stepInRow = 0;
    }
    // Past the last row these stay empty, which releases whatever was held; the pointer keeps its
    // last position.
    Uint8 now[SDL_NUM_SCANCODES] = {};
    Uint32 buttons = 0;
    if (row < rows.size())
    {
        const ReplayRow& r = rows[row];
        for (SDL_Scancode key : r.keys)
            if (key >= 0 && key < SDL_NUM_SCANCODES)
                now[key] = 1;
        buttons = r.buttons;
        InputManager::mouseX = r.mouseX;
        InputManager::mouseY = r.mouseY;
        ++stepInRow;
        ++fed;
    }
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
    {
        if (now[sc] && !held[sc])
            InputManager::keyPressed[sc] = true;
        else if (!now[sc] && held[sc])
            InputManager::keyReleased[sc] = true;
    }
    // Updated only after the comparison above, which needs the previous step's keys.
    std::memcpy(held, now, sizeof held);
    for (int i = 0; i < 3; ++i)
    {
        const Uint32 mask = SDL_BUTTON(SdlButtons[i]);
        if ((buttons & mask) && !(heldButtons & mask))
            InputManager::mousePressed[i] = true;
        else if (!(buttons & mask) && (heldButtons & mask))
            InputManager::mouseReleased[i] = true;
    }
    heldButtons = buttons;
    InputManager::mouseButtons = buttons;
    InputManager::keyboardState = held;
}
