#pragma once

// The once-per-frame collision pass over the static and dynamic colliders.
class CollisionSystem
{
public:
    // Registers "BoxCollider" and "CircleCollider" and builds the narrow-phase table.
    static void Initialize();
    static void ResolveCollisions();
};
