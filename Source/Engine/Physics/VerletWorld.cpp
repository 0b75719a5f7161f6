/*
 * Simulates groups of linked mass points with Verlet integration, where velocity is the difference
 * between a point's current and previous position. A step reads the pointer, picks a point to
 * drag, reacts to groups that touch, integrates the forces and then relaxes the constraints. The
 * groups own their points, while the picked point and the links refer to them by plain pointer.
 * The flags set by the touch handling steer the integration and relaxation that follow it.
 */
#include "Engine/Physics/VerletWorld.h"

#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <algorithm>
#include <cmath>

std::map<int, VerletWorld::PointList> VerletWorld::groups;
CVerletPoint* VerletWorld::pickedPoint = nullptr;
bool VerletWorld::dragging = false;
glm::vec2 VerletWorld::mouseWorldPosition{0.0f};
int VerletWorld::touchMode = VerletWorld::Merge;
bool VerletWorld::resetVelocities = false;
bool VerletWorld::gravityOff = false;

namespace
{
    constexpr float Pi = 3.14159265358979f;
    // Below this the direction to the pointer is undefined; a point on the pointer is not pulled.
    constexpr float MinPullDistance = 0.0001f;

    // RemoveGroup leaves an emptied entry in the map, so the count keeps growing past keys already
    // handed out. With groups 0, 1 and 2, merging two of them gives the new ring key 3.
    int NextGroupKey() { return static_cast<int>(VerletWorld::groups.size()); }
}

// The group takes ownership of the point, and a group that does not exist yet is created.
void VerletWorld::AddPoint(CVerletPoint* point, int group)
{
    groups[group].emplace_back(point);
}

CVerletPoint* VerletWorld::NewPoint(glm::vec2 position, int group)
{
    auto* point = new CVerletPoint(position, 1.0f);
    AddPoint(point, group);
    return point;
}

void VerletWorld::CreateRing(int count, float x, float y, float radius)
{
    if (count <= 0)
        return;
    // A merge can ask for more points than the cap; the ring is then built with the cap.
    const int n = std::min(count, MaxRingPoints);
    const int key = NextGroupKey();
    const float a = 2.0f * Pi / float(n);
    std::vector<CVerletPoint*> ring;
    ring.reserve(n);
    for (int i = 0; i < n; ++i)
        ring.push_back(NewPoint(glm::vec2(x + radius * std::cos(i * a), y + radius * std::sin(i * a)), key));

    // Chords between points one, two and three places apart on the circle, so the links start at
    // rest. With 12 points and radius 1 they are about 0.518, 1 and 1.414.
    const float length1 = 2.0f * radius * std::sin(a / 2.0f);
    const float length2 = 2.0f * radius * std::sin(a);
    const float length3 = 2.0f * radius * std::sin(3.0f * a / 2.0f);
    for (int i = 0; i < n; ++i)
    {
        Engine::LinkRigid(ring[i], ring[(i + 1) % n], length1);
        Engine::LinkRigid(ring[i], ring[(i + 2) % n], length2);
        Engine::LinkRigid(ring[i], ring[(i + 3) % n], length3);
    }
}

void VerletWorld::CreateRingWithCenter(float x, float y, float minimum, float radius, float halfMaximum, float stiffness)
{
    const int key = NextGroupKey();
    // The centre joins the same group as the ring, so it is integrated, picked and removed with
    // it.
    CVerletPoint* centre = NewPoint(glm::vec2(x, y), key);
    centre->mass = CentreMass;
    const int n = CentredRingPoints;
    const float a = 2.0f * Pi / float(n);
    std::vector<CVerletPoint*> ring;
    ring.reserve(n);
    for (int i = 0; i < n; ++i)
        ring.push_back(NewPoint(glm::vec2(x + radius * std::cos(i * a), y + radius * std::sin(i * a)), key));

    const float length1 = 2.0f * radius * std::sin(a / 2.0f);
    const float length3 = 2.0f * radius * std::sin(3.0f * a / 2.0f);
    for (int i = 0; i < n; ++i)
    {
        Engine::LinkRigid(ring[i], ring[(i + 1) % n], length1);
        Engine::LinkRigid(ring[i], ring[(i + 3) % n], length3);
        Engine::LinkSemiRigid(ring[i], centre, minimum, 2.0f * radius, 2.0f * halfMaximum, stiffness);
    }
}

void VerletWorld::UpdateMousePosition()
{
    const Engine::Camera* camera = GraphicsManager::currentCamera;
    if (!camera)
        return;
    mouseWorldPosition = camera->PointerToWorld(InputManager::mouseX, InputManager::mouseY);
}

// A pick lasts until the button is released or input is locked. While the button is held with
// nothing in reach, the search repeats every step, so moving onto a point also picks it.
void VerletWorld::PickPoint()
{
    if (InputManager::inputLocked || !(InputManager::mouseButtons & SDL_BUTTON_LMASK))
    {
        dragging = false;
        return;
    }
    if (dragging)
        return;
    CVerletPoint* nearest = nullptr;
    // Starting from the pick radius makes it an exclusive limit: a point exactly that far away is
    // not taken.
    float nearestDistance = PickRadius;
    for (auto& [key, points] : groups)
        for (auto& point : points)
        {
            const float distance = glm::length(point->position - mouseWorldPosition);
            if (distance < nearestDistance)
            {
                nearestDistance = distance;
                nearest = point.get();
            }
        }
    if (!nearest)
        return;
    pickedPoint = nearest;
    dragging = true;
}

void VerletWorld::HandleTouches()
{
    // Merge and FreezeGravity first clear their own flag, so it is set again just in steps where a
    // touch is found. The weld modes leave both flags as they are.
    switch (touchMode)
    {
    case Merge: resetVelocities = false; break;
    case FreezeGravity: gravityOff = false; break;
    case ClearFlags:
        resetVelocities = false;
        gravityOff = false;
        return;
    case Weld:
    case WeldAndLinkMiddles: break;
    default: return;
    }

    // The first pair of points from two different groups closer than the touch distance.
    int firstKey = 0, secondKey = 0;
    CVerletPoint* p = nullptr;
    CVerletPoint* q = nullptr;
    // The second group starts after the first, so each pair of groups is compared once and no
    // group with itself. The inner break leaves one loop; the tests of p end the others.
    for (auto g1 = groups.begin(); g1 != groups.end() && !p; ++g1)
        for (auto& a : g1->second)
        {
            for (auto g2 = std::next(g1); g2 != groups.end() && !p; ++g2)
                for (auto& b : g2->second)
                    if (glm::length(b->position - a->position) < TouchDistance)
                    {
                        firstKey = g1->first;
                        secondKey = g2->first;
                        p = a.get();
                        q = b.get();
                        break;
                    }
            if (p)
                break;
        }
    if (!p)
        return;

    PointList& first = groups[firstKey];
    PointList& second = groups[secondKey];
    switch (touchMode)
    {
    case Merge:
    {
        // The count and position are copied before the groups are emptied, because that frees p
        // and q. Rings of 12 and 8 points ask for a ring of 20.
        const int count = static_cast<int>(first.size() + second.size());
        const glm::vec2 at = p->position;
        RemoveGroup(secondKey);
        RemoveGroup(firstKey);
        resetVelocities = true;
        CreateRing(count, at.x, at.y, MergedRingRadius);
        break;
    }
    case Weld:
        Engine::LinkRigid(p, q, 0.0f);
        break;
    case WeldAndLinkMiddles:
    {
        Engine::LinkRigid(p, q, 0.0f);
        auto byPoint = [](CVerletPoint* wanted) {
            return [wanted](const std::unique_ptr<CVerletPoint>& point) { return point.get() == wanted; };
        };
        // Rotating puts the touching point at index 0, so in a plain ring index size / 2 lies
        // opposite it. Only the owning pointers move; the points keep their addresses and the
        // links stay valid. With 12 points in the first group k is 6, which a second group of 8
        // has and one of 6 does not.
        std::rotate(first.begin(), std::find_if(first.begin(), first.end(), byPoint(p)), first.end());
        std::rotate(second.begin(), std::find_if(second.begin(), second.end(), byPoint(q)), second.end());
        const size_t k = first.size() / 2;
        // A second group too small to have a middle gets the weld only.
        if (k < second.size())
        {
            CVerletPoint* c = first[k].get();
            CVerletPoint* d = second[k].get();
            // The present distance becomes the link's length, so the new link does not pull at
            // first.
            Engine::LinkRigid(c, d, glm::length(c->position - d->position));
        }
        break;
    }
    case FreezeGravity:
        gravityOff = true;
        break;
    }
}

void VerletWorld::ApplyForcesAndIntegrate()
{
    for (auto& [key, points] : groups)
        for (auto& owned : points)
        {
            CVerletPoint* point = owned.get();
            point->force = gravityOff ? glm::vec2(0.0f) : glm::vec2(0.0f, Gravity);
            // Both tests are needed: releasing the button ends the drag but leaves pickedPoint
            // set.
            if (dragging && point == pickedPoint)
            {
                const glm::vec2 away = point->position - mouseWorldPosition;
                const float distance = glm::length(away);
                // Dividing by the distance gives a pull of constant strength towards the pointer,
                // however far away it is.
                if (distance > MinPullDistance)
                    point->force += -DragForce * away / distance;
            }
            for (auto& constraint : point->constraints)
                point->force += constraint->GetForce(point);
            // A pinned point still gets its force computed, but this step does not move it.
            if (point->pinned)
                continue;
            // The last displacement stands in for velocity: a coordinate that went from 1.5 to 2
            // goes on to 2.5 when no force acts.
            const glm::vec2 next = point->position + (point->position - point->previousPosition)
                + (point->force / point->mass) * TimeStep * TimeStep;
            point->previousPosition = point->position;
            point->position = next;
        }
}

void VerletWorld::Relax()
{
    // Satisfying one constraint can disturb another, so repeated passes bring them closer to
    // holding together.
    for (int pass = 0; pass < RelaxationPasses; ++pass)
        for (auto& [key, points] : groups)
            for (auto& owned : points)
            {
                CVerletPoint* point = owned.get();
                for (auto& constraint : point->constraints)
                    constraint->Satisfy(point);
                // Clamping alters the position alone, so the next step's velocity shrinks too:
                // from 9 to 11 with a limit of 10 leaves 1 instead of 2.
                point->position.x = std::clamp(point->position.x, MinX, MaxX);
                point->position.y = std::clamp(point->position.y, MinY, MaxY);
                // Equal positions mean zero velocity. This stops every point in every group, not
                // just those of the merged ring.
                if (resetVelocities)
                    point->previousPosition = point->position;
            }
}

// The order matters: picking needs the current pointer position, and touches come before the
// forces so that their flags and new rings count in this same step.
void VerletWorld::Step()
{
    UpdateMousePosition();
    PickPoint();
    HandleTouches();
    ApplyForcesAndIntegrate();
    Relax();
}

// Has to run before the points are freed. The dragging flag stays set, so no other point is picked
// until the button is released.
void VerletWorld::ForgetPicked(const PointList& points)
{
    for (const auto& point : points)
        if (point.get() == pickedPoint)
            pickedPoint = nullptr;
}

void VerletWorld::RemoveGroup(int group)
{
    auto found = groups.find(group);
    if (found == groups.end())
        return;
    ForgetPicked(found->second);
    // Frees the points but keeps the map entry, on which NextGroupKey relies.
    found->second.clear();
}

void VerletWorld::Clear()
{
    // Dropped first because the points are about to be freed. Group keys start again at 0, while
    // the touch mode and flags keep their values.
    pickedPoint = nullptr;
    groups.clear();
}
