#include "Engine/Physics/CollisionSystem.h"

void CollisionSystem::Initialize() {}
void CollisionSystem::ResolveCollisions() {}
