/*
 * Keeps the list of rigid bodies and drives them through a frame: PrepareBodies resets and
 * refreshes them, then Integrate moves them. The list holds plain pointers, so a body has to be
 * removed before its object frees it. Switching a body's type also moves its collider between the
 * collision lists.
 */
#include "Engine/Physics/PhysicsManager.h"

#include "Engine/Core/ObjectFactory.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ForceSystem/ForceRegistry.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"

#include <algorithm>

using Engine::physics::RigidBody;

std::vector<RigidBody*> PhysicsManager::bodies;
int PhysicsManager::count = 0;
std::unique_ptr<Engine::physics::ForceRegistry> PhysicsManager::forceRegistry;

void PhysicsManager::RegisterBodyCreators()
{
    ObjectFactory::Register<RigidBody>("RigidBody");
    ObjectFactory::Register<Engine::physics::ForceRegistry>("ForceRegistry");
    Engine::FBase* made = ObjectFactory::Create("ForceRegistry");
    forceRegistry.reset(dynamic_cast<Engine::physics::ForceRegistry*>(made));
    // When the cast fails the smart pointer holds null and owns nothing, so the created object has
    // to be freed here.
    if (made && !forceRegistry)
        delete made;
    count = static_cast<int>(bodies.size());
}

void PhysicsManager::AddBody(RigidBody* body)
{
    if (!body || std::find(bodies.begin(), bodies.end(), body) != bodies.end())
        return;
    bodies.push_back(body);
    count = static_cast<int>(bodies.size());
}

void PhysicsManager::RemoveBody(RigidBody* body)
{
    auto found = std::find(bodies.begin(), bodies.end(), body);
    if (found == bodies.end())
        return;
    // Erasing keeps the order of the remaining bodies, and with it the order of integration.
    bodies.erase(found);
    count = static_cast<int>(bodies.size());
}

void PhysicsManager::PrepareBodies()
{
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        bodies[i]->ClearAccumulators();
        bodies[i]->CalculateDerivedData();
    }
}

void PhysicsManager::Integrate(float dt)
{
    for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->Integrate(dt);
}

void PhysicsManager::Shutdown()
{
    // The bodies stay in the list; their objects still own them.
    for (RigidBody* body : bodies)
        body->ClearAccumulators();
    forceRegistry.reset();
}

void SetRigidBodyType(RigidBody* body, const std::string& name, Engine::physics::Collider* collider)
{
    using namespace Engine::physics;
    if (!body)
        return;
    int newState;
    float newInverseMass;
    if (name == "Static")
    {
        newState = Static;
        newInverseMass = 0.0f;
    }
    else if (name == "Dynamic")
    {
        newState = Dynamic;
        newInverseMass = RigidBody::DefaultInverseMass;
    }
    else if (name == "Kinematick")
    {
        newState = Kinematick;
        newInverseMass = RigidBody::DefaultInverseMass;
    }
    else
        return;

    // The collider leaves its list before the state changes and is filed again afterwards, because
    // the list is chosen by the body's state.
    if (collider)
        CollisionSystem::RemoveCollider(collider);
    body->state = newState;
    body->inverseMass = newInverseMass;
    if (collider)
        CollisionSystem::AddCollider(collider);
}
