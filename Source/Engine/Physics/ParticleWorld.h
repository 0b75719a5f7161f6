#pragma once
#include <vector>

namespace Engine::physics
{
    class Particle;
}

// The point-mass world the frame loop drives. The game registers no particles, so
// its lists stay empty and both calls leave everything as it was.
class ParticleWorld
{
public:
    // Registers "Particle".
    static void RegisterParticleCreator();
    // Start of the physics step: every particle's force accumulator back to zero.
    static void ClearAccumulators();
    // Integrates the registered particles by dt seconds.
    static void RunPhysics(float dt);

    static std::vector<Engine::physics::Particle*> particles;
};
