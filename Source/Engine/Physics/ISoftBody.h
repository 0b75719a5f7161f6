#pragma once
#include <glm/glm.hpp>

namespace Engine::physics
{
    // What the collision pass needs of a soft body (the Verlet blob): its points, one
    // by one. A component that derives from this marks its object's colliders as soft
    // bodies when they are initialised; the pass then moves and pins the points
    // instead of the object.
    class ISoftBody
    {
    public:
        virtual ~ISoftBody() = default;
        virtual int SoftPointCount() const = 0;
        virtual glm::vec2& SoftPointPosition(int index) = 0;
        virtual float SoftPointMass(int index) const = 0;
        // Pinned points no longer move in the soft body's own step.
        virtual void PinSoftPoint(int index) = 0;
        // Satisfies each constraint in the point's own list, in order.
        virtual void SatisfySoftPointConstraints(int index) = 0;
    };
}
