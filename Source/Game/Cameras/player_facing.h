#pragma once
#include "Engine/Core/Event.h"

// The hero's facing as an event: 1 right, -1 left. The follow camera and the
// parallax components listen for it; nothing in the game raises it yet, so they keep
// facing right.
class player_facing : public Engine::Event
{
public:
    explicit player_facing(float sign = 1.0f) : facing(sign) {}
    float facing = 1.0f;
};
