#include "Engine/Physics/PhysicsManager.h"

void PhysicsManager::RegisterBodyCreators() {}
void PhysicsManager::PrepareBodies() {}
void PhysicsManager::Integrate(float dt) {}
void PhysicsManager::Shutdown() {}
