#pragma once

// The particle physics world.
class ParticleWorld
{
public:
    // Registers "Particle".
    static void RegisterParticleCreator();
    // Start of the frame: every particle's force accumulator back to zero.
    static void ClearAccumulators();
    static void RunPhysics(float dt);
};
