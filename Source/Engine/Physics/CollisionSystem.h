#pragma once
#include "Engine/Physics/ContactTests.h"

#include <vector>

namespace Engine::physics
{
    class Collider;
    class ISoftBody;
}

// The once-per-frame collision pass. Every dynamic collider is tested against every
// later dynamic one and against every static one, five times over: each iteration
// separates the touching pairs, the first also raises one collision event per pair
// and exchanges one bounce impulse. A broad phase leaves out the pairs whose bounds
// are apart; the rest are met in the same order as when every pair is tested, so the
// outcome is the same. The pass only corrects overlaps that the integration already
// made. The lists only look at the colliders.
class CollisionSystem
{
public:
    // Registers "BoxCollider" and "CircleCollider" and builds the narrow-phase table.
    static void Initialize();
    // Files the collider by its body's state: static list, dynamic list, or (kinematic,
    // or no body) nowhere. A collider already in that list is not filed twice.
    static void AddCollider(Engine::physics::Collider* collider);
    // Out of the dynamic list, then the static list (every entry equal to it).
    static void RemoveCollider(Engine::physics::Collider* collider);
    static void ResolveCollisions();
    // The same pass without the broad phase: every pair, in list order (the reference
    // the broad phase must agree with).
    static void ResolveAllPairs();
    static void ResolveWithBroadPhase();

    // Pushes the pair apart along the normal by the shares of their inverse masses.
    static void SeparateBodies(Engine::physics::Collider& first, Engine::physics::Collider& second,
                               const Contact& contact);
    // One restitution impulse for a pair that is approaching.
    static void ApplyCollisionImpulse(Engine::physics::Collider& first, Engine::physics::Collider& second,
                                      const Contact& contact);
    // Moves one soft-body point out of the collider (and the collider's body the other
    // way unless it is static); pins the point on "wall" and "ground".
    static void ResolveParticleContact(Engine::physics::ISoftBody& softBody, int point,
                                       Engine::physics::Collider& collider, const Contact& contact);

    static std::vector<Engine::physics::Collider*> staticColliders;
    static std::vector<Engine::physics::Collider*> dynamicColliders;
    static unsigned iterationCount;
    // Indexed by (shape of the first) OR (shape of the second); empty entries never hit.
    static NarrowPhaseTest narrowPhase[7];

    static constexpr unsigned Iterations = 5;
    // ResolveCollisions uses the broad phase while set.
    static bool broadPhase;
    // Changes whenever the static list does (the broad phase then indexes it again).
    static unsigned long staticListVersion;

private:
    // Collision handlers run inside the pass and may create or remove colliders; while
    // it runs a removed collider leaves a hole so that no index moves.
    static void EndPass();
    static bool resolving;
    static bool holes;
};
