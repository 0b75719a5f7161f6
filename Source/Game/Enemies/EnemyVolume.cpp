/*
 * Turns the horizontal distance between enemy and hero into a volume.
 */
#include "Game/Enemies/EnemyVolume.h"

#include "Engine/Core/ATransformComp.h"

#include <cmath>

float EnemySoundVolume(float horizontalDistance, float lastVolume)
{
    const float x = std::fabs(horizontalDistance);
    // At 8 units to either side the result is 1 / (8 * 0.25) = 0.5; at exactly 45 the last value
    // already stays.
    if (x < EnemyHearingDistance)
        return 1.0f / (x * EnemyVolumeFalloff);
    return lastVolume;
}

float EnemySoundVolume(const Engine::ATransformComp* enemy, const Engine::ATransformComp* hero, float lastVolume)
{
    if (!enemy || !hero)
        return lastVolume;
    return EnemySoundVolume(enemy->localPosition.x - hero->localPosition.x, lastVolume);
}
