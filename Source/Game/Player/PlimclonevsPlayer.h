#pragma once
#include "Engine/Core/Event.h"

// Raised by the clone and the bosses when they hurt the hero.
class PlimclonevsPlayer : public Engine::Event
{
public:
    enum Kind
    {
        CloneBullet = 0,
        BossBullet = 1,
        HeavyHit = 2,
    };

    int kind = CloneBullet;
};
