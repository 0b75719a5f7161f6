#pragma once

namespace Engine
{
    // The largest value GameRandom gives.
    constexpr int GameRandomMax = 32767;

    // A value of the game's random numbers, 0 to 32767, whatever the platform's RAND_MAX:
    // gameplay and effects are tuned for that range.
    int GameRandom();
}
