#include "Engine/Physics/CollisionSystem.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/ISoftBody.h"

#include <algorithm>

using Engine::physics::Collider;
using Engine::physics::ISoftBody;

std::vector<Collider*> CollisionSystem::staticColliders;
std::vector<Collider*> CollisionSystem::dynamicColliders;
unsigned CollisionSystem::iterationCount = 0;
NarrowPhaseTest CollisionSystem::narrowPhase[7] = {};
bool CollisionSystem::resolving = false;
bool CollisionSystem::holes = false;

namespace
{
    void Remove(std::vector<Collider*>& list, Collider* collider, bool leaveHole, bool& holes)
    {
        if (leaveHole)
        {
            for (Collider*& entry : list)
                if (entry == collider)
                {
                    entry = nullptr;
                    holes = true;
                }
        }
        else
            list.erase(std::remove(list.begin(), list.end(), collider), list.end());
    }

    // The owner's first soft body: the one the collider found at Initialize while the
    // owner still holds it under its name, else looked for again (none once it is gone).
    ISoftBody* SoftBodyOf(Collider& collider)
    {
        if (!collider.owner)
            return nullptr;
        if (collider.softBody)
            for (const auto& entry : collider.owner->components)
                if (entry.second == collider.softBody && entry.first == collider.softBodyType)
                    return collider.softPoints;
        collider.FindSoftBody();
        return collider.softPoints;
    }

    PointTest PointTestFor(const Collider& collider)
    {
        return collider.shape == Engine::physics::CircleShape ? &PointVsCircle : &PointVsBox;
    }

    // Each point of the soft body against the collider, in order; a point that is
    // pushed out then pulls its neighbours along through its own constraints.
    void ResolvePoints(Collider& softCollider, Collider& other, Contact& contact)
    {
        ISoftBody* soft = SoftBodyOf(softCollider);
        if (!soft)
            return; // the soft body is gone: nothing to move
        const PointTest test = PointTestFor(other);
        for (int i = 0; i < soft->SoftPointCount(); ++i)
        {
            if (!test(soft->SoftPointPosition(i), other, contact))
                continue;
            CollisionSystem::ResolveParticleContact(*soft, i, other, contact);
            soft->SatisfySoftPointConstraints(i);
        }
    }

    // Still filed where the pass found it: a handler may have removed it (leaving a hole).
    bool StillFiled(const std::vector<Collider*>& list, size_t index, const Collider& c)
    {
        return index < list.size() && list[index] == &c;
    }

    // The pair (dynamic collider `a`, entry `b` of `others`). Returns whether the current
    // iteration must end (an object was destroyed).
    bool PairStep(size_t a, const std::vector<Collider*>& others, size_t b, unsigned iteration, Contact& contact)
    {
        Collider& x = *CollisionSystem::dynamicColliders[a];
        Collider& y = *others[b];
        const bool dynamicPair = &others == &CollisionSystem::dynamicColliders;
        if (!x.CanCollide() || !y.CanCollide())
            return false;
        const NarrowPhaseTest test = CollisionSystem::narrowPhase[(x.shape | y.shape) & 7];
        if (!test || !test(x, y, contact))
            return false;

        if (iteration == 0)
        {
            Engine::CollisionEvent event(x.owner, y.owner);
            Engine::EventDispatcher::TriggerEvent(&event);
        }
        if (dynamicPair && GameStateManager::objectListChanged)
        {
            GameStateManager::objectListChanged = false;
            return true;
        }
        if (y.Gosth)
            return false;
        // A handler may have taken a collider or a body away.
        if (!StillFiled(CollisionSystem::dynamicColliders, a, x) || !StillFiled(others, b, y) || !x.CanCollide() ||
            !y.CanCollide())
            return false;

        if (x.isBlob)
        {
            if (dynamicPair && y.isBlob)
                return false;
            contact.normal = -contact.normal; // now from y towards x's soft body
            ResolvePoints(x, y, contact);
            return false;
        }
        if (dynamicPair && y.isBlob)
        {
            ResolvePoints(y, x, contact);
            return false;
        }

        CollisionSystem::SeparateBodies(x, y, contact);
        if (iteration == 0)
            CollisionSystem::ApplyCollisionImpulse(x, y, contact);
        return false;
    }
}

void CollisionSystem::Initialize()
{
    ObjectFactory::Register<Engine::physics::BoxCollider>("BoxCollider");
    ObjectFactory::Register<Engine::physics::CircleCollider>("CircleCollider");
    iterationCount = Iterations;
    std::fill(std::begin(narrowPhase), std::end(narrowPhase), nullptr);
    narrowPhase[Engine::physics::BoxShape] = &BoxVsBox;
    narrowPhase[Engine::physics::CircleShape] = &CircleVsCircle;
    narrowPhase[Engine::physics::BoxShape | Engine::physics::CircleShape] = &BoxVsCircle;
}

void CollisionSystem::AddCollider(Collider* collider)
{
    if (!collider || !collider->body)
        return;
    std::vector<Collider*>* list = nullptr;
    if (collider->body->state == Engine::physics::Static)
        list = &staticColliders;
    else if (collider->body->state == Engine::physics::Dynamic)
        list = &dynamicColliders;
    if (list && std::find(list->begin(), list->end(), collider) == list->end())
        list->push_back(collider);
}

void CollisionSystem::RemoveCollider(Collider* collider)
{
    if (!collider)
        return;
    Remove(dynamicColliders, collider, resolving, holes);
    Remove(staticColliders, collider, resolving, holes);
}

void CollisionSystem::ResolveCollisions()
{
    resolving = true;
    Contact contact;
    for (unsigned k = 0; k < iterationCount; ++k)
    {
        // By index, re-reading the sizes: handlers may append colliders, which are met
        // later in this pass when they land after the current position.
        for (size_t a = 0; a < dynamicColliders.size(); ++a)
        {
            Collider* first = dynamicColliders[a];
            if (!first)
                continue;
            bool endIteration = false;
            for (size_t b = a + 1; b < dynamicColliders.size() && !endIteration; ++b)
            {
                Collider* second = dynamicColliders[b];
                if (second && second != first && dynamicColliders[a] == first)
                    endIteration = PairStep(a, dynamicColliders, b, k, contact);
            }
            if (endIteration)
                break;
            if (GameStateManager::objectListChanged)
            {
                GameStateManager::objectListChanged = false;
                break;
            }
            for (size_t s = 0; s < staticColliders.size() && dynamicColliders[a] == first; ++s)
                if (staticColliders[s] && staticColliders[s] != first)
                    PairStep(a, staticColliders, s, k, contact);
        }
    }
    resolving = false;
    if (holes)
    {
        Remove(dynamicColliders, nullptr, false, holes);
        Remove(staticColliders, nullptr, false, holes);
        holes = false;
    }
}

void CollisionSystem::SeparateBodies(Collider& x, Collider& y, const Contact& contact)
{
    if (!x.CanCollide() || !y.CanCollide())
        return;
    const float ix = x.body->inverseMass;
    const float iy = y.body->inverseMass;
    float total = ix + iy;
    if (total == 0.0f)
        total = 1.0f;
    const glm::vec2 push = contact.normal * contact.penetration;
    if (!x.Gosth)
    {
        x.transform->localPosition.x -= push.x * ix / total;
        x.transform->localPosition.y -= push.y * ix / total;
    }
    if (y.body->state != Engine::physics::Static && !y.Gosth)
    {
        y.transform->localPosition.x += push.x * iy / total;
        y.transform->localPosition.y += push.y * iy / total;
    }
}

void CollisionSystem::ApplyCollisionImpulse(Collider& x, Collider& y, const Contact& contact)
{
    if (!x.body || !y.body)
        return;
    glm::vec3& vx = x.body->velocity;
    glm::vec3& vy = y.body->velocity;
    const glm::vec2 n = contact.normal;
    // The z difference enters unscaled; every game velocity has z = 0.
    const float approach = (vy.x - vx.x) * n.x + (vy.y - vx.y) * n.y + (vy.z - vx.z);
    if (!(approach < 0.0f))
        return;
    const float e = std::min(x.Restitution, y.Restitution);
    const float j = -(1.0f + e) * approach;
    const float ix = x.body->inverseMass;
    const float iy = y.body->inverseMass;
    float total = ix + iy;
    if (total == 0.0f)
        total = 1.0f;
    const float sx = ix / total, sy = iy / total;
    // The first body's change is scaled by sx twice and the second's by sx * sy, as
    // the game always did; momentum still balances.
    vx.x -= n.x * j * sx * sx;
    vx.y -= n.y * j * sx * sx;
    vx.z = 0.0f;
    vy.x += n.x * j * sx * sy;
    vy.y += n.y * j * sx * sy;
    vy.z = 0.0f;
}

void CollisionSystem::ResolveParticleContact(ISoftBody& soft, int point, Collider& collider, const Contact& contact)
{
    const float mass = soft.SoftPointMass(point);
    const float ip = mass != 0.0f ? 1.0f / mass : 0.0f;
    const float ic = collider.body ? collider.body->inverseMass : 0.0f;
    float total = ip + ic;
    if (total == 0.0f)
        total = 1.0f;
    const glm::vec2 push = contact.normal * contact.penetration;
    soft.SoftPointPosition(point) += push * ip / total;
    if (collider.body && collider.body->state != Engine::physics::Static && collider.transform)
    {
        collider.transform->localPosition.x -= push.x * ic / total;
        collider.transform->localPosition.y -= push.y * ic / total;
    }
    if (collider.owner)
    {
        const std::string& tag = collider.owner->GetTag();
        if (tag == "wall" || tag == "ground")
            soft.PinSoftPoint(point);
    }
}
