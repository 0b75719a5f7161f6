/*
 * Puts clones on top of the enemy fixture for a test. SetUp points PlimClone's random source at a
 * queue the test fills and subscribes a listener that gathers the kind of each hit; TearDown hands
 * std::rand back. The queue is a global because ScriptedDice is a free function with no fixture to
 * reach.
 */
#include "CloneFixture.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Game/Enemies/Clone/CloneComponents.h"
#include "Game/Enemies/Clone/PatrolPath.h"
#include "Game/Enemies/Clone/PlimClone.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/PlimclonevsPlayer.h"

#include <cstdlib>

std::deque<int> cloneDice;

namespace
{
    int ScriptedDice()
    {
        // front() on an empty deque is undefined, so a test that scripts too few values gets 0.
        if (cloneDice.empty())
            return 0;
        const int value = cloneDice.front();
        cloneDice.pop_front();
        return value;
    }
}

void CloneHits::HandleEvent(Engine::Event* event)
{
    if (auto* hit = dynamic_cast<PlimclonevsPlayer*>(event))
        kinds.push_back(hit->kind);
}

void CloneFixture::SetUp()
{
    EnemyFixture::SetUp();
    RegisterCloneComponents();
    PlimClone::Random = &ScriptedDice;
    // The queue outlives a test, so leftovers would feed the next one.
    cloneDice.clear();
    clonePatrolPath = PatrolPath();
    cloneIdleClock = Timer();
    Engine::EventDispatcher::Subscribe<PlimclonevsPlayer>(&cloneHits);
}

void CloneFixture::TearDown()
{
    // The dispatcher holds the address of a fixture member, which dies with the fixture.
    Engine::EventDispatcher::Unsubscribe<PlimclonevsPlayer>(&cloneHits);
    EnemyFixture::TearDown();
    UnregisterCloneComponents();
    PlimClone::Random = &std::rand;
}

Engine::GameObject* CloneFixture::MakeClone(glm::vec3 at)
{
    Engine::GameObject* clone = Thing("clone", "dummy", at);
    clone->AddComponent("RigidBody");
    clone->AddComponent("PlimClone");
    clone->AddComponent("PlimCloneActions");
    if (auto* life = EnemyPart<life_comp>(clone, "life_comp"))
        life->life = 30;
    return clone;
}

PlimClone* CloneFixture::LogicOf(Engine::GameObject* clone)
{
    return EnemyPart<PlimClone>(clone, "PlimClone");
}

void CloneFixture::Dice(std::initializer_list<int> values)
{
    // assign drops what was still queued: Dice({3, 1}) rolls 3, 1, 0, 0.
    cloneDice.assign(values.begin(), values.end());
}

std::string CloneFixture::StateOf(Engine::GameObject* clone)
{
    PlimClone* logic = LogicOf(clone);
    return logic && logic->machine.currentState ? logic->machine.currentState->name : "";
}
