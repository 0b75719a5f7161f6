#pragma once
#include "Engine/Core/ILogic.h"

#include <cstdint>

namespace Engine
{
    class GameObject;
}

// The hit points of one enemy. Each enemy adds it to its own object in Initialize and
// feeds it damage from its collision handler; the animation drivers read `dead` and
// `hit` to choose hurt and death animations.
class life_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;

    // The only way the game changes `life` after start. A hit on a dead enemy repeats
    // the death steps: the life keeps falling and the mother hears of it again.
    void TakeDamage(int damage);

    // Every enemy starts with this, whatever the level file says, because a level's
    // objects are all read before any is initialised.
    static constexpr int32_t StartLife = 100;

    bool dead = false;
    // Set by every damage; the animation drivers clear it when the hurt animation ends.
    bool hit = false;
    // Enemies that play a death animation before they leave clear this right after
    // adding the component. It starts set and Initialize leaves it alone, so that the
    // owner's choice holds whichever of the two initialises first.
    bool destroyOnDeath = true;
    int32_t life = 0;
    // The object that spawned this child enemy; not owned.
    Engine::GameObject* mother = nullptr;
};
