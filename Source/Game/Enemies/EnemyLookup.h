#pragma once
#include "Engine/Core/GameObject.h"

#include <algorithm>
#include <cstdint>

// The component an object keeps under `typeName`, as T; none when the object, the
// component or the type is missing. Enemies look up their siblings and the hero's
// parts this way once, in Initialize.
template <typename T>
T* EnemyPart(const Engine::GameObject* object, const char* typeName)
{
    return object ? dynamic_cast<T*>(object->FindComponent(typeName)) : nullptr;
}

// One frame of the jellies' hold on an enemy that attacks on a clock (its settings use
// the shared jelly names: jellyCount, jellyEffectCount, maxJellyCounter, jellyMaxTime,
// jellyReduceCounter, jellyClock, attackFrequency, maxAttackTime, minAttackTime). While
// more jellies stick than the effect count, the attack interval grows by `increase` up to
// the maximum and the count is held at its cap; every jellyMaxTime ms the count falls
// and the interval shrinks by `reduce` while above the minimum.
template <typename Enemy>
void EaseJellyHold(Enemy& enemy, int increase, int reduce)
{
    if (enemy.jellyCount > enemy.jellyEffectCount)
    {
        if (enemy.attackFrequency < enemy.maxAttackTime)
            enemy.attackFrequency += increase;
        if (enemy.jellyCount > enemy.maxJellyCounter)
            --enemy.jellyCount;
    }
    if (int64_t(enemy.jellyClock.ElapsedMs()) > enemy.jellyMaxTime)
    {
        // Never below 0: the count may divide a speed.
        if (enemy.jellyCount > 0)
            enemy.jellyCount = std::max(0, enemy.jellyCount - enemy.jellyReduceCounter);
        if (enemy.attackFrequency > enemy.minAttackTime)
            enemy.attackFrequency -= reduce;
        enemy.jellyClock.Start();
    }
}
