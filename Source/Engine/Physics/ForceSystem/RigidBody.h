#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Held.h"
#include "Engine/Physics/ForceSystem/Quaternion.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
}

namespace Engine::physics
{
    // What a body is to the collision pass: its collider goes to the static list, the
    // dynamic list, or (kinematic) no list at all.
    enum BodyState
    {
        Static = 0,
        Dynamic = 1,
        Kinematick = 2,
    };

    // Mass, velocity and a body type for one game object. Only linear motion moves
    // anything: the integration writes the transform's local position directly.
    // Game code adds "RigidBody" and then writes state, inverseMass, velocity,
    // acceleration and the dampings as plain fields.
    class RigidBody : public Component
    {
    public:
        void Initialize() override;
        void Shutdown() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;

        // One step of dt seconds; nothing for a body that is asleep.
        void Integrate(float dt);
        // Renormalises the orientation and refreshes the matrices made from it.
        void CalculateDerivedData();
        // Forces, torques and last step's acceleration back to zero; so is the x of
        // the constant acceleration, which is why only vertical gravity ever acts.
        void ClearAccumulators();
        // A mass of 0 is ignored (the previous mass stays).
        void SetMass(float mass);

        bool loaded = false;
        int id = 0;
        float inverseMass = 0.0f;
        glm::mat3 inverseInertiaTensor{0.0f};
        // Fraction of the velocity kept per second: 0 stops the body every step, 1
        // keeps it all. Values below 0 count as 0.
        float linearDamping = 0.0f;
        float angularDamping = 0.0f;
        Quaternion orientation{};
        glm::vec3 velocity{0.0f};
        glm::mat3 inverseInertiaTensorWorld{0.0f};
        float motion = 0.0f;
        bool isAwake = false;
        bool canSleep = false;
        // Rows 0..2 hold the rotation and, in column 3, the position; row 3 stays 0.
        glm::mat4 transformMatrix{0.0f};
        glm::vec3 forceAccum{0.0f};
        glm::vec3 torqueAccum{0.0f};
        glm::vec3 acceleration{0.0f};
        glm::vec3 lastFrameAcceleration{0.0f};
        int state = Static;
        Held<ATransformComp> transform = nullptr;

        // The sleep test's running average of motion.
        static constexpr float SleepEpsilon = 0.3f;
        static constexpr float MaxMotion = 3.0f;
        // Inverse mass that a type change gives a dynamic or kinematic body.
        static constexpr float DefaultInverseMass = 0.1f;

        // Running numbers handed out by Initialize.
        static int bodyCounter;
    };
}
