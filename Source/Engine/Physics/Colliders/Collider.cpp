/*
 * Holds the set-up and inspector steps that box and circle colliders share. Loading caches the
 * transform and marks the collider configured; initialising then finds the body, files the
 * collider with the CollisionSystem and fills in defaults only if nothing was configured. It also
 * records the owner's soft body, which the collision pass resolves point by point in place of the
 * shape.
 */
#include "Engine/Physics/Colliders/Collider.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/ISoftBody.h"
#include "Engine/Physics/PhysicsManager.h"

#include <imgui.h>

#include <cstring>

namespace Engine::physics
{
    namespace
    {
        const char* StateName(const RigidBody* body)
        {
            if (!body)
                return "dummy";
            switch (body->state)
            {
            case Static: return "Static";
            case Dynamic: return "Dynamic";
            case Kinematick: return "Kinematick";
            default: return "dummy";
            }
        }
    }

    void Collider::Shutdown()
    {
        // During a pass the list entry becomes a null hole, so the indices in use stay valid.
        CollisionSystem::RemoveCollider(this);
    }

    void Collider::CacheTransform()
    {
        transform = owner ? dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp")) : nullptr;
        // Set even when no transform was found; InitializeCommon looks for it again without
        // overwriting the loaded values.
        configured = true;
    }

    bool Collider::InitializeCommon(int shapeCode)
    {
        shape = shapeCode;
        // Must precede AddCollider, which ignores a collider without a body and picks the list
        // from the body's state.
        body = owner ? dynamic_cast<RigidBody*>(owner->FindComponent("RigidBody")) : nullptr;
        // The body's state is read only now: later changes need SetRigidBodyType.
        CollisionSystem::AddCollider(this);

        bool takeScale = false;
        if (!transform && owner)
            transform = dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp"));
        // Runs at most once per collider, so initialising again keeps values edited since.
        if (!configured && transform)
        {
            Offset = glm::vec3(0.0f);
            Restitution = 0.0f;
            configured = true;
            takeScale = true;
        }

        if (owner)
        {
            tag = owner->GetTag();
            FindSoftBody();
            if (softPoints)
                isBlob = true;
        }
        return takeScale;
    }

    void Collider::FindSoftBody()
    {
        softBody = nullptr;
        softPoints = nullptr;
        softBodyType.clear();
        if (!owner)
            return;
        // The first match in the container's order wins. Its name is kept so the pass can check
        // that the owner still holds this component.
        for (const auto& entry : owner->components)
            if (auto* soft = dynamic_cast<ISoftBody*>(entry.second))
            {
                softBody = entry.second;
                softPoints = soft;
                softBodyType = entry.first;
                return;
            }
    }

    void Collider::InspectCommon()
    {
        // Refilled every frame unless the user is typing in it.
        if (!editingState)
        {
            std::strncpy(stateText, StateName(body), sizeof(stateText) - 1);
            // strncpy adds no terminator when it fills its limit, here 14 characters.
            stateText[sizeof(stateText) - 1] = '\0';
        }
        ImGui::InputText("Change state", stateText, sizeof(stateText));
        // Refers to the last widget drawn, so it must directly follow the text field; the result
        // guards the refill on the next frame.
        editingState = ImGui::IsItemActive();
        const Uint8* held = InputManager::keyboardState;
        if (!InputManager::inputLocked && held && held[SDL_SCANCODE_RETURN])
            SetRigidBodyType(body, stateText, this);

        ImGui::Checkbox("Gosth", &Gosth);
        ImGui::DragFloat2("OffSet", &Offset.x, 0.01f);
    }
}
