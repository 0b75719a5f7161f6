#pragma once

// The registry of rigid bodies and their integration.
class PhysicsManager
{
public:
    // "RigidBody" and "ForceRegistry".
    static void RegisterBodyCreators();
    static void PrepareBodies();
    // Integrates every registered body by dt seconds, in registry order.
    static void Integrate(float dt);
    static void Shutdown();
};
