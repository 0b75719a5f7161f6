/*
 * Draws from the shared std::rand sequence, so std::srand repeats it.
 */
#include "Engine/Core/GameRandom.h"

#include <cstdlib>

namespace Engine
{
    int GameRandom()
    {
        // The + 1 keeps 32767 reachable; 40000 wraps to 7232.
        return std::rand() % (GameRandomMax + 1);
    }
}
