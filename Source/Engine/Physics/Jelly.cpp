#include "Engine/Physics/Jelly.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Blob/Blob.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"

namespace Engine
{
    namespace
    {
        const glm::vec2 JellyGravity{0.0f, -9.8f};
        constexpr float JellyRestitution = 1.0f;

        // Components that already exist under these names are the ones configured.
        void Assemble(GameObject* object, bool withOutline)
        {
            if (!object)
                return;
            // By type name: the skeleton and blob renderables are sprites too.
            object->RemoveComponent("Sprite");

            object->AddComponent("Blob");
            auto* blob = dynamic_cast<Blob*>(object->FindComponent("Blob"));
            if (withOutline && blob)
                blob->gravity = JellyGravity;

            object->AddComponent("RigidBody");
            auto* body = dynamic_cast<physics::RigidBody*>(object->FindComponent("RigidBody"));
            if (body)
            {
                body->state = physics::Dynamic;
                // One unit of mass per ring point.
                if (blob && !blob->points.empty())
                    body->SetMass(static_cast<float>(blob->points.size()));
            }

            // The body is dynamic by now, so the collider files itself in the dynamic list.
            object->AddComponent("BoxCollider");
            if (auto* collider = dynamic_cast<physics::BoxCollider*>(object->FindComponent("BoxCollider")))
                collider->Restitution = JellyRestitution;

            if (withOutline)
                object->AddComponent("BlobRenderable");
        }
    }

    void Jelly::Initialize() { Assemble(owner, true); }

    void JellyNoRenderable::Initialize() { Assemble(owner, false); }
}
