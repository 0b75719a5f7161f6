#pragma once
// Row builders for recorded runs, so a script reads as a player's hands: run right,
// jump, wait, click at a point of the screen, drop a jelly. The pointer is given in
// window pixels (1280 x 720); the camera follows the hero, so a fixed pixel is a
// fixed place relative to where the camera settles.
#include "Support/InputReplay.h"

namespace Script
{
    struct Pointer
    {
        int x = 640;
        int y = 360;
    };

    // Ahead of the hero at chest height: the hero faces right while it walks.
    constexpr Pointer Ahead{900, 360};
    // Well below the hero standing still with the camera settled: a jelly aimed there
    // drops at the hero's feet and bounces it up.
    constexpr Pointer Feet{580, 600};

    inline ReplayRow Walk(int steps, Pointer at = Ahead)
    {
        return {steps, {SDL_SCANCODE_D}, at.x, at.y};
    }
    // Space pressed while walking: the jump takes the step it goes down in.
    inline ReplayRow WalkJump(Pointer at = Ahead)
    {
        return {1, {SDL_SCANCODE_D, SDL_SCANCODE_SPACE}, at.x, at.y};
    }
    inline ReplayRow Wait(int steps, Pointer at = Ahead)
    {
        return {steps, {}, at.x, at.y};
    }
    // One left click (a normal shot), standing or running.
    inline ReplayRow Shoot(Pointer at, bool running = false)
    {
        ReplayRow row{1, {}, at.x, at.y, SDL_BUTTON(SDL_BUTTON_LEFT)};
        if (running)
            row.keys.push_back(SDL_SCANCODE_D);
        return row;
    }
    // The right button for one step: one jelly.
    inline ReplayRow Jelly(Pointer at)
    {
        return {1, {}, at.x, at.y, SDL_BUTTON(SDL_BUTTON_RIGHT)};
    }
    // `count` shots 13 steps apart (the shooter takes a click only 200 ms after its
    // last shot).
    inline void Volley(std::vector<ReplayRow>& rows, Pointer at, int count, bool running = false)
    {
        for (int i = 0; i < count; ++i)
        {
            rows.push_back(Shoot(at, running));
            rows.push_back(running ? Walk(12, at) : Wait(12, at));
        }
    }
}
