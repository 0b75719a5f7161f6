/*
 * Keeps pairs of Verlet points at a set distance or within a range. Satisfy corrects positions
 * directly and leaves previousPosition alone, so each correction also changes the implicit
 * velocity; GetForce only returns a spring force for the caller to apply. Every link exists as two
 * objects, one per endpoint, so a walk over both points' lists meets the same pair twice.
 */
#include "Engine/Physics/Blob/PointConstrain.h"

#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <algorithm>

namespace Engine
{
    namespace
    {
        // Both points are set around their midpoint along the current direction.
        void PlaceApart(CVerletPoint* self, CVerletPoint* other, glm::vec2 direction, float distance)
        {
            // Taken before either point is written, since both results depend on it. Mass and
            // pinned play no part: points at x = 4 and x = 0 with distance 2 end at 3 and 1.
            const glm::vec2 middle = (self->position + other->position) * 0.5f;
            self->position = middle + direction * (distance * 0.5f);
            other->position = middle - direction * (distance * 0.5f);
        }

        constexpr float RigidMinDistance = 0.0001f;
        constexpr float SpringMinDistance = 0.000001f;
    }

    void CVerletConstraint::DebugDraw(CVerletPoint* self)
    {
        if (GraphicsManager::debugRenderer && mp_other_verlet)
            GraphicsManager::debugRenderer->DrawLine(self->position, mp_other_verlet->position);
    }

    void CRigidConstraint::Satisfy(CVerletPoint* self)
    {
        glm::vec2 d = self->position - mp_other_verlet->position;
        // Coincident points give no direction, and dividing by a near-zero length would spread NaN
        // or huge values; the x axis stands in.
        if (glm::length(d) < RigidMinDistance)
            d = glm::vec2(1.0f, 0.0f);
        PlaceApart(self, mp_other_verlet, d / glm::length(d), length);
    }

    void CSemiRigidConstraint::Satisfy(CVerletPoint* self)
    {
        glm::vec2 d = self->position - mp_other_verlet->position;
        // The substitute has length 1, so coincident points are clamped as if they stood one unit
        // apart.
        if (glm::length(d) == 0.0f)
            d = glm::vec2(1.0f, 0.0f);
        float distance = glm::length(d);
        // With a range of 1 to 3, a distance of 5 becomes 3 and 2 stays 2. The maximum is applied
        // last, so it wins if the bounds cross.
        distance = std::max(distance, minimum);
        distance = std::min(distance, maximum);
        PlaceApart(self, mp_other_verlet, d / glm::length(d), distance);
    }

    glm::vec2 CSemiRigidConstraint::GetForce(CVerletPoint* self)
    {
        glm::vec2 d = self->position - mp_other_verlet->position;
        if (glm::length(d) < SpringMinDistance)
            d = glm::vec2(1.0f, 0.0f);
        const glm::vec2 u = d / glm::length(d);
        // Pulls towards the spot `rest` away from the other point on the current line. With d =
        // (3, 0), rest 2 and stiffness 10 the force is (-10, 0).
        return (mp_other_verlet->position + u * rest - self->position) * stiffness;
    }

    void LinkRigid(CVerletPoint* a, CVerletPoint* b, float length)
    {
        if (a == b)
            return;
        // Two objects are needed because each list deletes its own links. Each holds a bare
        // pointer to the opposite point, which must outlive its use.
        a->AddConstraint(new CRigidConstraint(b, length));
        b->AddConstraint(new CRigidConstraint(a, length));
    }

    void LinkSemiRigid(CVerletPoint* a, CVerletPoint* b, float minimum, float rest, float maximum, float stiffness)
    {
        if (a == b)
            return;
        a->AddConstraint(new CSemiRigidConstraint(b, minimum, rest, maximum, stiffness));
        b->AddConstraint(new CSemiRigidConstraint(a, minimum, rest, maximum, stiffness));
    }
}
