#pragma once
// A recorded run written as a player's hands play it: walking, jumping, clicking and
// holding the jelly button, each for a fixed number of 16 ms steps. The rows are fixed
// before the run starts; nothing in them is chosen from the game's state.
#include "Support/InputReplay.h"

#include <utility>
#include <vector>

// A pointer position on the 1280 x 720 screen. The camera follows the hero, so each
// level's points lie at fixed places relative to where its camera settles.
struct Pointer
{
    int x = 640;
    int y = 360;
};

class ActionRows
{
public:
    // The gun takes a click only 200 ms after its last shot: 13 steps is a little more.
    static constexpr int ShotSteps = 13;

    // `rest`: where the pointer stays while the hands only move the hero.
    explicit ActionRows(Pointer rest) : rest(rest) {}

    // Nothing held.
    ActionRows& Wait(int steps) { return Wait(steps, rest); }
    ActionRows& Wait(int steps, Pointer at) { return Add(steps, {}, at); }
    ActionRows& Right(int steps) { return Right(steps, rest); }
    ActionRows& Right(int steps, Pointer at) { return Add(steps, {SDL_SCANCODE_D}, at); }
    ActionRows& Left(int steps) { return Add(steps, {SDL_SCANCODE_A}, rest); }
    // Space goes down with the first step; the move key is held for all of them.
    ActionRows& JumpRight(int steps) { return Jump(steps, {SDL_SCANCODE_D}); }
    ActionRows& JumpLeft(int steps) { return Jump(steps, {SDL_SCANCODE_A}); }
    ActionRows& JumpUp(int steps) { return Jump(steps, {}); }

    // The left button for one step: one shot.
    ActionRows& Click(Pointer at) { return Add(1, {}, at, SDL_BUTTON(SDL_BUTTON_LEFT)); }
    // `shots` clicks `every` steps apart, standing.
    ActionRows& Shoot(Pointer at, int shots, int every = ShotSteps)
    {
        for (int i = 0; i < shots; ++i)
            Click(at).Wait(every - 1, at);
        return *this;
    }
    // The same while running right.
    ActionRows& ShootRunning(Pointer at, int shots)
    {
        for (int i = 0; i < shots; ++i)
            Add(1, {SDL_SCANCODE_D}, at, SDL_BUTTON(SDL_BUTTON_LEFT)).Right(ShotSteps - 1, at);
        return *this;
    }
    // The right button held: one jelly as it goes down, and one more per 200 ms while
    // it stays down.
    ActionRows& Jelly(Pointer at, int steps = 1) { return Add(steps, {}, at, SDL_BUTTON(SDL_BUTTON_RIGHT)); }
    ActionRows& JellyRunning(Pointer at, int steps)
    {
        return Add(steps, {SDL_SCANCODE_D}, at, SDL_BUTTON(SDL_BUTTON_RIGHT));
    }
    // Aims at the bottom of the screen below its centre for a moment, then one jelly:
    // where the camera keeps the hero above the centre, it lands where the hero stands
    // and throws it up.
    ActionRows& JellyStraightDown()
    {
        const Pointer down{640, 720};
        return Wait(10, down).Jelly(down).Wait(1, down);
    }

    const std::vector<ReplayRow>& Rows() const { return rows; }
    int Steps() const
    {
        int total = 0;
        for (const ReplayRow& row : rows)
            total += row.steps;
        return total;
    }

private:
    ActionRows& Jump(int steps, std::vector<SDL_Scancode> move)
    {
        std::vector<SDL_Scancode> withSpace = move;
        withSpace.push_back(SDL_SCANCODE_SPACE);
        Add(1, std::move(withSpace), rest);
        return steps > 1 ? Add(steps - 1, std::move(move), rest) : *this;
    }

    ActionRows& Add(int steps, std::vector<SDL_Scancode> keys, Pointer at, Uint32 buttons = 0)
    {
        rows.push_back(ReplayRow{steps, std::move(keys), at.x, at.y, buttons});
        return *this;
    }

    Pointer rest;
    std::vector<ReplayRow> rows;
};
