/*
 * Steps a shared list of point masses, moving each owner's transform; forces added between
 * ClearAccumulators and RunPhysics act in that step.
 */
#include "Engine/Physics/ParticleWorld.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Physics/ParticleSystem/Particle.h"

#include <cmath>

std::vector<Engine::physics::Particle*> ParticleWorld::particles;

void ParticleWorld::RegisterParticleCreator()
{
    ObjectFactory::Register<Engine::physics::Particle>("Particle");
}

void ParticleWorld::ClearAccumulators()
{
    for (Engine::physics::Particle* p : particles)
        p->forceAccum = glm::vec3(0.0f);
}

void ParticleWorld::RunPhysics(float dt)
{
    for (Engine::physics::Particle* p : particles)
    {
        if (p->inverseMass <= 0.0f || !p->owner || !p->owner->transform)
            continue;
        // The position uses the velocity from before this step's acceleration.
        p->owner->transform->localPosition += p->velocity * dt;
        p->velocity += (p->acceleration + p->forceAccum * p->inverseMass) * dt;
        // Damping is the fraction kept per second: 0.25 over half a second keeps 0.5.
        p->velocity *= std::pow(p->damping, dt);
    }
}
