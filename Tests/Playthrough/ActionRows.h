#pragma once
// A recorded run written as a player plays it: walking, jumping, clicking and holding
// the jelly button, each for a fixed number of 16 ms steps. The rows are fixed before
// the run starts; nothing in them is chosen from the game's state.
#include "Support/InputReplay.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Game/Player/player_life_system_comp.h"

#include <glm/glm.hpp>

#include <vector>

// A pointer position on the 1280 x 720 screen. The camera keeps about 4 units ahead of
// the hero and 6 above, at 65 units across (1-2) or 90 (2-1), so each of these points
// lies at a fixed place relative to a hero who has stood still for a moment.
struct Pointer
{
    int x = 1280;
    int y = 420;
};

class ActionRows
{
public:
    explicit ActionRows(Pointer rest) : rest(rest) {}

    // Nothing held.
    ActionRows& Wait(int steps) { return Add(steps, {}, rest); }
    ActionRows& Right(int steps) { return Add(steps, {SDL_SCANCODE_D}, rest); }
    ActionRows& Left(int steps) { return Add(steps, {SDL_SCANCODE_A}, rest); }
    // Space goes down with the first step; the move key is held for all of them.
    ActionRows& JumpRight(int steps)
    {
        Add(1, {SDL_SCANCODE_D, SDL_SCANCODE_SPACE}, rest);
        return steps > 1 ? Right(steps - 1) : *this;
    }
    ActionRows& JumpUp(int steps)
    {
        Add(1, {SDL_SCANCODE_SPACE}, rest);
        return steps > 1 ? Wait(steps - 1) : *this;
    }
    // Points somewhere for a while, to let the camera settle before a shot.
    ActionRows& PointAt(Pointer at, int steps) { return Add(steps, {}, at); }
    // One click of the left button per shot, each a little more than the 200 ms the
    // gun needs between shots.
    ActionRows& Shoot(Pointer at, int shots)
    {
        for (int i = 0; i < shots; ++i)
        {
            Add(1, {}, at, SDL_BUTTON(SDL_BUTTON_LEFT));
            Add(12, {}, at);
        }
        return *this;
    }
    // The jelly button held: one jelly per 200 ms while it stays down.
    ActionRows& HoldJelly(Pointer at, int steps) { return Add(steps, {}, at, SDL_BUTTON(SDL_BUTTON_RIGHT)); }
    // The jelly button pressed for one step while the hero stands and aims at its feet:
    // the jelly lands where the hero stands and throws it up.
    ActionRows& JellyAtFeet()
    {
        const Pointer feet{640, 720};
        Add(10, {}, feet);
        Add(1, {}, feet, SDL_BUTTON(SDL_BUTTON_RIGHT));
        return Add(1, {}, feet);
    }

    const std::vector<ReplayRow>& Rows() const { return rows; }

private:
    ActionRows& Add(int steps, std::vector<SDL_Scancode> keys, Pointer at, Uint32 buttons = 0)
    {
        rows.push_back(ReplayRow{steps, std::move(keys), at.x, at.y, buttons});
        return *this;
    }

    Pointer rest;
    std::vector<ReplayRow> rows;
};

// What a run looks at between its phases (reading only).
namespace RunView
{
    inline Engine::GameObject* Hero() { return GameStateManager::FindObjectByName("player"); }

    inline glm::vec3 HeroAt()
    {
        Engine::GameObject* hero = Hero();
        return hero && hero->transform ? hero->transform->localPosition : glm::vec3(0.0f);
    }

    inline player_life_system_comp* HeroLife()
    {
        Engine::GameObject* hero = Hero();
        return hero ? hero->GetComponent<player_life_system_comp>() : nullptr;
    }
}
