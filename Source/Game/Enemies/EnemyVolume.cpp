#include "Game/Enemies/EnemyVolume.h"

#include <cmath>

float EnemySoundVolume(float horizontalDistance, float lastVolume)
{
    const float x = std::fabs(horizontalDistance);
    if (x < EnemyHearingDistance)
        return 1.0f / (x * EnemyVolumeFalloff);
    return lastVolume;
}
