#pragma once

namespace Engine
{
    class ATransformComp;
}

// The loudness of an enemy's sounds from its horizontal distance to the hero: 1 / (x *
// 0.25) while nearer than 45 units, otherwise the last value. Above 1 near the hero;
// the audio manager clamps it to 0..1 when the sound plays.
float EnemySoundVolume(float horizontalDistance, float lastVolume);
// The same from the enemy's and the hero's positions; the last value while either is missing.
float EnemySoundVolume(const Engine::ATransformComp* enemy, const Engine::ATransformComp* hero, float lastVolume);

constexpr float EnemyHearingDistance = 45.0f;
constexpr float EnemyVolumeFalloff = 0.25f;
