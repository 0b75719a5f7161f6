#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine::physics
{
    class RigidBody;
    class Collider;
    class ForceRegistry;
}

// The registry of rigid bodies, in registration order, and their integration. The
// bodies are owned by their objects; the registry only looks at them.
class PhysicsManager
{
public:
    // Registers "RigidBody" and "ForceRegistry" and makes the one force registry.
    static void RegisterBodyCreators();
    // A body already registered is not added twice.
    static void AddBody(Engine::physics::RigidBody* body);
    // Removes the first entry equal to the body; an unknown body changes nothing.
    static void RemoveBody(Engine::physics::RigidBody* body);
    // Every frame before integration: clears each body's accumulators and refreshes
    // its derived data.
    static void PrepareBodies();
    // Integrates every registered body by dt seconds, in registry order.
    static void Integrate(float dt);
    // Clears the accumulators of the bodies still registered and frees the force registry.
    static void Shutdown();

    static std::vector<Engine::physics::RigidBody*> bodies;
    // Always equal to bodies.size().
    static int count;
    static std::unique_ptr<Engine::physics::ForceRegistry> forceRegistry;
};

// Switches a body to "Static", "Dynamic" or "Kinematick" (exact spelling; any other
// name does nothing): state 0/1/2, inverse mass 0/0.1/0.1, and the collider taken out
// of both collider lists and filed again at the end of the list for the new state.
// A missing body does nothing; a missing collider changes only the body.
void SetRigidBodyType(Engine::physics::RigidBody* body, const std::string& name,
                      Engine::physics::Collider* collider);
