#pragma once
#include "Engine/Core/Event.h"

#include <glm/glm.hpp>

// Raised by an enemy that hurts the hero; the hero's playervsEnemiesEventHandler turns
// it into damage with the level's table. Senders build it on their stack.
class EnemiesvsPlayer : public Engine::Event
{
public:
    enum Kind
    {
        Enemy1 = 0,
        Termita = 1,
        Mushroom = 3,
        Blarg = 4,
        Armagedon = 5,
    };

    int kind = Enemy1;
    // Kind 1 only: from the sender to the hero.
    glm::vec3 direction{0.0f};
    // Kind 3 only: the jellies on the mushroom, and whether the hit is its gas area.
    int count = 0;
    bool area = false;
};
