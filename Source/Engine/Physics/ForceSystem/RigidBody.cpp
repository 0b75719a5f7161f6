/*
 * Moves one body through time and saves, loads and edits its state. Integrate turns acceleration
 * and gathered force into velocity, writes the new position straight into the owner's transform,
 * rebuilds the matrices and then clears the accumulators. Initialize looks up that transform and
 * registers the body with PhysicsManager; Shutdown takes it out again and unhooks the colliders.
 * ReadJson has to run before Initialize, which otherwise fills in defaults over the loaded values.
 */
#include "Engine/Physics/ForceSystem/RigidBody.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Physics/Colliders/Collider.h"
#include "Engine/Physics/PhysicsManager.h"

#include <imgui.h>
#include <json/json.h>

#include <cfloat>
#include <cmath>

namespace Engine::physics
{
    int RigidBody::bodyCounter = 0;

    namespace
    {
        // Below this squared length an orientation is taken as lost and reset.
        constexpr float DegenerateOrientation = 2.220446e-16f;


        // Key "ij" holds row i, column j.
        Json::Value MatrixJson(const glm::mat3& m)
        {
            Json::Value out;
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    out[std::to_string(row) + std::to_string(col)] = m[col][row];
            return out;
        }

        // Only the top three rows are written, twelve entries in all; the bottom row carries no
        // data. glm indexes by column first, hence m[col][row].
        Json::Value MatrixJson(const glm::mat4& m)
        {
            Json::Value out;
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 4; ++col)
                    out[std::to_string(row) + std::to_string(col)] = m[col][row];
            return out;
        }

        // Expects a unit quaternion; any other length would add scaling. With r = k = 0.7071 and i
        // = j = 0 the first column becomes (0, 1, 0): a quarter turn about z.
        glm::mat3 RotationOf(const Quaternion& q)
        {
            glm::mat3 m;
            m[0][0] = 1 - 2 * (q.j * q.j + q.k * q.k);
            m[1][0] = 2 * (q.i * q.j - q.r * q.k);
            m[2][0] = 2 * (q.i * q.k + q.r * q.j);
            m[0][1] = 2 * (q.i * q.j + q.r * q.k);
            m[1][1] = 1 - 2 * (q.i * q.i + q.k * q.k);
            m[2][1] = 2 * (q.j * q.k - q.r * q.i);
            m[0][2] = 2 * (q.i * q.k - q.r * q.j);
            m[1][2] = 2 * (q.j * q.k + q.r * q.i);
            m[2][2] = 1 - 2 * (q.i * q.i + q.j * q.j);
            return m;
        }
    }

    void RigidBody::Initialize()
    {
        // Stays null without an owner or a matching component; the other methods check for that
        // and then leave position and spin out.
        transform = owner ? dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp")) : nullptr;
        if (!loaded)
        {
            // An inverse mass of 0 stands for infinite mass: gathered forces then add nothing to
            // the velocity.
            inverseMass = 0.0f;
            inverseInertiaTensor = glm::mat3(1.0f);
            linearDamping = 0.0f;
            angularDamping = 0.0f;
            // All zeros is no valid rotation, but the first CalculateDerivedData sets r to 1 and
            // so makes it the identity.
            orientation = Quaternion{0.0f, 0.0f, 0.0f, 0.0f};
            velocity = glm::vec3(0.0f);
            inverseInertiaTensorWorld = glm::mat3(1.0f);
            motion = 0.0f;
            isAwake = true;
            canSleep = false;
            transformMatrix = glm::mat4(0.0f);
            forceAccum = torqueAccum = acceleration = lastFrameAcceleration = glm::vec3(0.0f);
            state = Static;
        }
        PhysicsManager::AddBody(this);
        // Ids follow the order of the Initialize calls; Shutdown gives none back.
        id = bodyCounter++;
    }

    // Undoes the registration made by Initialize. A collider on the same object that refers to
    // another body keeps its pointer.
    void RigidBody::Shutdown()
    {
        PhysicsManager::RemoveBody(this);
        // Colliders that stay on the object must not keep pointing at a freed body.
        if (owner)
            for (const auto& entry : owner->components)
                if (auto* collider = dynamic_cast<Collider*>(entry.second); collider && collider->body == this)
                    collider->body = nullptr;
    }

    // Of acceleration only x is reset; y and z carry over into the next step. The force and torque
    // sums start again from zero, so a lasting force must be added anew for each step.
    void RigidBody::ClearAccumulators()
    {
        forceAccum = glm::vec3(0.0f);
        torqueAccum = glm::vec3(0.0f);
        lastFrameAcceleration = glm::vec3(0.0f);
        acceleration.x = 0.0f;
    }

    void RigidBody::SetMass(float mass)
    {
        // A zero mass would give an infinite inverse mass: keep the previous one.
        if (mass == 0.0f)
            return;
        inverseMass = 1.0f / mass;
    }

    // The velocity is updated first and the position then uses the new value. With inverse mass
    // 0.5, force (4, 0, 0), no other acceleration, damping 1 and dt 0.1, the acceleration is 2,
    // the velocity 0.2 and the move 0.02. The body's state is not looked at here.
    void RigidBody::Integrate(float dt)
    {
        // A sleeping body returns before the clearing as well, so its accumulators keep their
        // contents.
        if (!isAwake)
            return;
        lastFrameAcceleration = acceleration + forceAccum * inverseMass;
        // Damping is the share of velocity kept per second, and the power makes it independent of
        // the step length: 0.25 over half a second keeps 0.5. A damping of 0 stops the body in any
        // step with dt above 0.
        velocity += lastFrameAcceleration * dt;
        // A negative damping would make pow() return NaN and lose the object.
        velocity *= std::pow(std::max(linearDamping, 0.0f), dt);
        if (transform)
        {
            transform->localPosition += velocity * dt;
            // localRotation is read as an angular velocity here, and again in the sleep test
            // below.
            orientation.AddScaledVector(transform->localRotation, dt);
        }
        // Must follow the orientation step, which changes the quaternion's length, and the
        // position step, whose result goes into the matrix.
        CalculateDerivedData();
        ClearAccumulators();

        if (canSleep)
        {
            // motion is a running average that closes half its gap to the current value each
            // second: from 4 with the body at rest, one step of dt 1 gives 2.
            const float bias = std::pow(0.5f, dt);
            const glm::vec3 spin = transform ? transform->localRotation : glm::vec3(0.0f);
            const float current = glm::dot(velocity, velocity) + glm::dot(spin, spin);
            motion = bias * motion + (1.0f - bias) * current;
            // Falling asleep drops the remaining velocity, so none is left over if the body is
            // woken. The cap at MaxMotion limits how long a fast body needs to settle once it
            // stops.
            if (motion < SleepEpsilon)
            {
                isAwake = false;
                velocity = glm::vec3(0.0f);
                if (transform)
                    transform->localRotation = glm::vec3(0.0f);
            }
            else if (motion > MaxMotion)
                motion = MaxMotion;
        }
    }

    void RigidBody::CalculateDerivedData()
    {
        const float lengthSquared = orientation.LengthSquared();
        // Dividing by a length near zero would blow up or give NaN. Setting r alone is enough, as
        // the other parts are too small to matter.
        if (lengthSquared < DegenerateOrientation)
            orientation.r = 1.0f;
        else
        {
            const float length = std::sqrt(lengthSquared);
            orientation.r /= length;
            orientation.i /= length;
            orientation.j /= length;
            orientation.k /= length;
        }

        const glm::mat3 rotation = RotationOf(orientation);
        const glm::vec3 position = transform ? transform->localPosition : glm::vec3(0.0f);
        // The bottom row stays zero throughout, the corner included: rotation fills the first
        // three columns and position the fourth.
        transformMatrix = glm::mat4(0.0f);
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row)
                transformMatrix[col][row] = rotation[col][row];
        for (int row = 0; row < 3; ++row)
            transformMatrix[3][row] = position[row];

        // Takes the tensor from body axes to world axes. The transpose serves as the inverse,
        // which holds only because the quaternion was normalised above.
        inverseInertiaTensorWorld = rotation * inverseInertiaTensor * glm::transpose(rotation);
    }

    // Values are taken by position, not by name, in the alphabetical order of the keys. A new
    // field must be read at its alphabetical place here, or everything after it shifts.
    void RigidBody::ReadJson(JsonCursor& it)
    {
        ReadJsonVec3(it, acceleration);
        ReadJsonFloat(it, angularDamping);
        ReadJsonBool(it, canSleep);
        ReadJsonVec3(it, forceAccum);
        ReadJsonMat3(it, inverseInertiaTensor);
        ReadJsonMat3(it, inverseInertiaTensorWorld);
        ReadJsonFloat(it, inverseMass);
        ReadJsonBool(it, isAwake);
        ReadJsonVec3(it, lastFrameAcceleration);
        ReadJsonFloat(it, linearDamping);
        ReadJsonFloat(it, motion);
        // The members arrive as i, j, k, r, so a saved quaternion comes back turned by
        // one place; nothing visible reads it.
        glm::vec4 q(orientation.r, orientation.i, orientation.j, orientation.k);
        ReadJsonVec4(it, q);
        orientation = Quaternion{q[0], q[1], q[2], q[3]};
        // Read through a copy so that an unknown number leaves the present state unchanged.
        int readState = state;
        ReadJsonInt(it, readState);
        if (readState == Static || readState == Dynamic || readState == Kinematick)
            state = readState;
        ReadJsonVec3(it, torqueAccum);
        ReadJsonMat4(it, transformMatrix);
        ReadJsonVec3(it, velocity);
        // Tells Initialize to keep these values.
        loaded = true;
    }

    // JsonCpp keeps object members sorted by key, so the order of these assignments does not
    // affect the order ReadJson meets. Renaming a key can.
    void RigidBody::WriteJson(Json::Value& json)
    {
        Json::Value& me = json["RigidBody"];
        me["acceleration"] = JsonVec3(acceleration);
        me["angularDamping"] = angularDamping;
        me["canSleep"] = canSleep;
        me["forceAccum"] = JsonVec3(forceAccum);
        me["inverseInertiaTensor"] = MatrixJson(inverseInertiaTensor);
        me["inverseInertiaTensorWorld"] = MatrixJson(inverseInertiaTensorWorld);
        me["inverseMass"] = inverseMass;
        me["isAwake"] = isAwake;
        me["lastFrameAcceleration"] = JsonVec3(lastFrameAcceleration);
        me["linearDamping"] = linearDamping;
        me["motion"] = motion;
        Json::Value q;
        q["r"] = orientation.r;
        q["i"] = orientation.i;
        q["j"] = orientation.j;
        q["k"] = orientation.k;
        me["orientation"] = q;
        me["state"] = state;
        me["torqueAccum"] = JsonVec3(torqueAccum);
        me["transformMatrix"] = MatrixJson(transformMatrix);
        me["velocity"] = JsonVec3(velocity);
    }

    void RigidBody::Inspect()
    {
        // Edits x and y as two adjacent floats starting at x; z is not shown.
        ImGui::DragFloat2("Velocity", &velocity.x, 0.01f);
        ImGui::DragFloat2("Acceletarion", &acceleration.x, 0.1f);

        // A static body shows the largest float as its mass; writing it back leaves a
        // tiny inverse mass, as the game always did.
        float mass = inverseMass == 0.0f ? FLT_MAX : 1.0f / inverseMass;
        // Equal limits of 0 mean no limits to ImGui. A mass dragged to exactly 0 is ignored below
        // and the former inverse mass stays.
        ImGui::DragFloat("Mass", &mass, 0.5f, 0.0f, 0.0f, "%.3f");
        if (mass != 0.0f)
            inverseMass = 1.0f / mass;

        // A negative damping is raised to 0 as soon as the panel is drawn, even without an edit.
        // AlwaysClamp holds typed values to 0..1 too.
        if (linearDamping < 0.0f)
            linearDamping = 0.0f;
        ImGui::DragFloat("Linear Damping", &linearDamping, 0.5f, 0.0f, 1.0f, "%.3f", ImGuiSliderFlags_AlwaysClamp);
        ImGui::DragFloat("Angular Damping", &angularDamping, 0.5f, 0.0f, 0.0f, "%.3f");
    }
}
