#pragma once
// A level run by a fixed table in phases: each phase plays on until the hero reaches a
// place (or a state change happens), within a bound of steps. The phases only look;
// the input is the table's. Deaths and the lowest life are counted on the way.
#include "Playthrough/ActionRows.h"
#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/Application.h"

#include <algorithm>
#include <functional>
#include <string>

class RecordedRun : public PlaythroughFixture
{
protected:
    // True when `reached` held within `maxSteps`.
    bool Phase(const std::function<bool()>& reached, int maxSteps)
    {
        const int run = PlayUntil(
            [&] {
                Observe();
                return reached();
            },
            maxSteps);
        return run < maxSteps;
    }

    static std::string Where()
    {
        const glm::vec3 at = RunView::HeroAt();
        return "hero at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
    }

    // The go-to request (Application::goToRequests) the level's exit raises.
    int exitRequest = -1;
    int deaths = 0;
    int lowestLife = player_life_system_comp::FullLife;
    bool exitRequested = false;

private:
    void Observe()
    {
        if (player_life_system_comp* life = RunView::HeroLife())
        {
            if (life->dead && !wasDead)
                ++deaths;
            wasDead = life->dead;
            lowestLife = std::min(lowestLife, life->currentLife);
        }
        if (exitRequest >= 0 && Application::goToRequests[exitRequest])
            exitRequested = true;
    }

    bool wasDead = false;
};
