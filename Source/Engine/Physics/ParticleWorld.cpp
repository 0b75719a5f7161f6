#include "Engine/Physics/ParticleWorld.h"

void ParticleWorld::RegisterParticleCreator() {}
void ParticleWorld::ClearAccumulators() {}
void ParticleWorld::RunPhysics(float dt) {}
