#pragma once
// Verlet points and the links that hold them together: shared by the blob soft body
// and the Verlet world of the test rooms.
#include <glm/glm.hpp>

#include <memory>
#include <vector>

class CVerletPoint;

namespace Engine
{
    // A link owned by one point (the one passed to every operation) that refers to
    // the other. Links between two points are always made as a pair, one in each
    // point's list.
    class CVerletConstraint
    {
    public:
        explicit CVerletConstraint(CVerletPoint* other) : mp_other_verlet(other) {}
        virtual ~CVerletConstraint() = default;

        // Moves both points so that the link holds; previous positions stay.
        virtual void Satisfy(CVerletPoint* self) = 0;
        // The force this link puts on `self` in the current step.
        virtual glm::vec2 GetForce(CVerletPoint* self) = 0;
        // A debug line from `self` to the other point.
        virtual void DebugDraw(CVerletPoint* self);

        CVerletPoint* mp_other_verlet = nullptr;
    };

    // Keeps the two points exactly `length` apart.
    class CRigidConstraint : public CVerletConstraint
    {
    public:
        CRigidConstraint(CVerletPoint* other, float linkLength) : CVerletConstraint(other), length(linkLength) {}
        void Satisfy(CVerletPoint* self) override;
        glm::vec2 GetForce(CVerletPoint* self) override { return glm::vec2(0.0f); }

        float length = 0.0f;
    };

    // Keeps the distance within [minimum, maximum] and springs it towards `rest`.
    class CSemiRigidConstraint : public CVerletConstraint
    {
    public:
        CSemiRigidConstraint(CVerletPoint* other, float min, float restLength, float max, float springStiffness)
            : CVerletConstraint(other), minimum(min), rest(restLength), maximum(max), stiffness(springStiffness) {}
        void Satisfy(CVerletPoint* self) override;
        glm::vec2 GetForce(CVerletPoint* self) override;

        float minimum = 0.0f;
        float rest = 0.0f;
        float maximum = 0.0f;
        float stiffness = 0.0f;
    };

    // A pair of links: first in a's list referring to b, then in b's referring to a.
    // A point is never linked to itself (a one-point ring would otherwise be).
    void LinkRigid(CVerletPoint* a, CVerletPoint* b, float length);
    void LinkSemiRigid(CVerletPoint* a, CVerletPoint* b, float minimum, float rest, float maximum, float stiffness);
}

// One mass point. Velocity is implicit: position - previousPosition. The point owns
// the links in its list; whoever owns the point (a blob, the Verlet world) frees it.
class CVerletPoint
{
public:
    CVerletPoint() = default;
    explicit CVerletPoint(glm::vec2 at, float pointMass = 1.0f)
        : position(at), previousPosition(at), mass(pointMass) {}
    CVerletPoint(const CVerletPoint&) = delete;
    CVerletPoint& operator=(const CVerletPoint&) = delete;

    // Takes ownership of the link.
    void AddConstraint(Engine::CVerletConstraint* constraint) { constraints.emplace_back(constraint); }

    glm::vec2 position{0.0f};
    glm::vec2 previousPosition{0.0f};
    glm::vec2 force{0.0f};
    float mass = 1.0f;
    // Set by the collision pass on "wall" and "ground" contacts, cleared by game code;
    // a pinned point skips the Verlet step.
    bool pinned = false;
    std::vector<std::unique_ptr<Engine::CVerletConstraint>> constraints;
};
