#pragma once
// A clone on its own, headless, over the enemy fixture: its components registered,
// the dice scripted, the hero's clone-bullet hits caught.
#include "EnemyFixture.h"

#include <deque>

class PlimClone;

struct CloneHits : Engine::Listener
{
    void HandleEvent(Engine::Event* event) override;
    std::vector<int> kinds;
};

class CloneFixture : public EnemyFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A clone with a body at `at` (life 30, as the levels set it).
    Engine::GameObject* MakeClone(glm::vec3 at = glm::vec3(0.0f));
    static PlimClone* LogicOf(Engine::GameObject* clone);
    // The dice give these values in turn, then 0.
    static void Dice(std::initializer_list<int> values);
    static std::string StateOf(Engine::GameObject* clone);

    CloneHits cloneHits;
};

// What the scripted dice give next.
extern std::deque<int> cloneDice;
