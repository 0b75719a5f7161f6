#pragma once
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Held.h"

#include <glm/glm.hpp>
#include <string>

namespace Engine::physics
{
    class RigidBody;
    class ISoftBody;

    // The narrow-phase table is indexed by the OR of two of these.
    enum ColliderShape
    {
        NoShape = 0,
        BoxShape = 1,
        CircleShape = 2,
    };

    // A shape for the collision pass. Filed in the static or the dynamic list of the
    // CollisionSystem by its body's state when it is initialised; the lists only look
    // at it. Game code writes Gosth, Offset and Restitution (and the shape's size)
    // directly; the next pass uses them.
    class Collider : public Component
    {
    public:
        // Out of both collider lists.
        void Shutdown() override;

        // The transform's local position plus Offset; what every contact test uses.
        glm::vec2 Centre() const
        {
            const glm::vec2 offset(Offset.x, Offset.y);
            return transform ? glm::vec2(transform->localPosition) + offset : offset;
        }
        // Only a collider with a body and a transform takes part in the pass.
        bool CanCollide() const { return body != nullptr && transform != nullptr; }

        // Set when the owner held a soft body at Initialize: the pass then resolves the
        // soft body's points instead of this shape.
        bool isBlob = false;
        // The owner's first soft body (component, its points and its type name), kept so
        // that contacts need not search for it; none when the owner holds none.
        void FindSoftBody();
        Component* softBody = nullptr;
        ISoftBody* softPoints = nullptr;
        std::string softBodyType;
        // Ghost: as the second of a pair it raises the event but is never pushed,
        // bounced or point-resolved; the separation never moves a ghost.
        bool Gosth = false;
        Held<RigidBody> body = nullptr;
        glm::vec3 Offset{0.0f};
        // Bounciness; a pair uses the smaller of its two values.
        float Restitution = 0.0f;
        std::string tag;
        Held<ATransformComp> transform = nullptr;
        int shape = NoShape;

    protected:
        // Steps shared by both shapes: body, filing, transform, tag and the soft-body
        // flag. True when the shape should take its size from the transform's scale.
        bool InitializeCommon(int shapeCode);
        // Caches the owner's transform so that Initialize keeps what a file gave.
        void CacheTransform();
        // The "Change state" field and the "Gosth" and "OffSet" widgets.
        void InspectCommon();

        // Set once the settings came from a file or from the transform's scale.
        bool configured = false;
        // The "Change state" text; refilled from the body's state while not edited.
        char stateText[15] = "";
        bool editingState = false;
    };
}
