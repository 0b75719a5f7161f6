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
#include "Engine/Physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

using Engine::physics::Collider;
using Engine::physics::ISoftBody;

std::vector<Collider*> CollisionSystem::staticColliders;
std::vector<Collider*> CollisionSystem::dynamicColliders;
unsigned CollisionSystem::iterationCount = 0;
NarrowPhaseTest CollisionSystem::narrowPhase[7] = {};
bool CollisionSystem::broadPhase = true;
unsigned long CollisionSystem::staticListVersion = 0;
bool CollisionSystem::resolving = false;
bool CollisionSystem::holes = false;

namespace
{
    // True when the list held it.
    bool Remove(std::vector<Collider*>& list, Collider* collider, bool leaveHole, bool& holes)
    {
        bool found = false;
        if (leaveHole)
        {
            for (Collider*& entry : list)
                if (entry == collider)
                {
                    entry = nullptr;
                    holes = found = true;
                }
            return found;
        }
        const auto kept = std::remove(list.begin(), list.end(), collider);
        found = kept != list.end();
        list.erase(kept, list.end());
        return found;
    }

    // The owner's first soft body: the one the collider found at Initialize while the
    // owner still holds it under its name, else looked for again (none once it is gone).
    ISoftBody* SoftBodyOf(Collider& collider)
    {
        if (!collider.owner)
            return nullptr;
        if (collider.softBody && collider.owner->FindComponent(collider.softBodyType) == collider.softBody)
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
    bool PairStep(size_t a, const std::vector<Collider*>& others, size_t b, unsigned iteration, Contact& contact,
                  bool& touched)
    {
        Collider& x = *CollisionSystem::dynamicColliders[a];
        Collider& y = *others[b];
        const bool dynamicPair = &others == &CollisionSystem::dynamicColliders;
        if (!x.CanCollide() || !y.CanCollide())
            return false;
        const NarrowPhaseTest test = CollisionSystem::narrowPhase[(x.shape | y.shape) & 7];
        if (!test || !test(x, y, contact))
            return false;
        touched = true;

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
    {
        list->push_back(collider);
        if (list == &staticColliders)
            ++staticListVersion;
    }
}

void CollisionSystem::RemoveCollider(Collider* collider)
{
    if (!collider)
        return;
    Remove(dynamicColliders, collider, resolving, holes);
    if (Remove(staticColliders, collider, resolving, holes))
        ++staticListVersion;
}

void CollisionSystem::ResolveCollisions()
{
    if (broadPhase)
        ResolveWithBroadPhase();
    else
        ResolveAllPairs();
}

void CollisionSystem::ResolveAllPairs()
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
                bool touched = false;
                if (second && second != first && dynamicColliders[a] == first)
                    endIteration = PairStep(a, dynamicColliders, b, k, contact, touched);
            }
            if (endIteration)
                break;
            if (GameStateManager::objectListChanged)
            {
                GameStateManager::objectListChanged = false;
                break;
            }
            bool touched = false;
            for (size_t s = 0; s < staticColliders.size() && dynamicColliders[a] == first; ++s)
                if (staticColliders[s] && staticColliders[s] != first)
                    PairStep(a, staticColliders, s, k, contact, touched);
        }
    }
    EndPass();
}

void CollisionSystem::EndPass()
{
    resolving = false;
    if (holes)
    {
        Remove(dynamicColliders, nullptr, false, holes);
        Remove(staticColliders, nullptr, false, holes);
        holes = false;
        ++staticListVersion;
    }
}

namespace
{
    enum class Extent { None, Box, Everywhere };

    // Candidate pairs for the pass. The pass still walks the pairs in the all-pairs
    // order; the grids only leave out pairs whose bounds are apart, which no shape test
    // could find touching. Statics stay indexed between passes. Dynamics are indexed
    // once a pass with some slack; one pushed out of its slack is checked against
    // everything until they are indexed again. Game code run by an event may move
    // anything, so after it everything is indexed again.
    struct BroadPhaseState
    {
        SpatialGrid statics;
        std::vector<Bounds> staticBounds;  // as they stood when indexed
        std::vector<Extent> staticExtent;
        unsigned long staticVersion = ~0ul;

        SpatialGrid dynamics;
        std::vector<Bounds> dynamicBounds;  // as indexed, slack included
        // Where each dynamic is now: kept up to date as touching pairs move them.
        std::vector<Bounds> current;
        std::vector<Extent> currentExtent;
        std::vector<char> sharesTransform;
        std::vector<int> escaped;
        size_t indexedDynamics = 0;

        std::vector<int> candidates;
        std::vector<int> staticCandidates;
        std::vector<std::pair<const void*, int>> byTransform;
        bool onlyCollisionListener = true;
        float querySlack = 0.0f;
    };

    BroadPhaseState broad;

    // The smallest rectangle no shape test can find a touch outside of, with a little
    // slack for rounding. False when the collider takes no part or has no usable shape
    // (the caller then tests it against everything).
    Extent BoundsOf(const Collider& c, Bounds& out)
    {
        if (!c.CanCollide())
            return Extent::None;
        float hx = 0.0f, hy = 0.0f;
        if (c.shape == Engine::physics::BoxShape)
        {
            const auto& box = static_cast<const Engine::physics::BoxCollider&>(c);
            hx = std::fabs(box.Size.x) * 0.5f;
            hy = std::fabs(box.Size.y) * 0.5f;
        }
        else if (c.shape == Engine::physics::CircleShape)
            hx = hy = std::fabs(static_cast<const Engine::physics::CircleCollider&>(c).Radius);
        else
            return Extent::Everywhere;
        const glm::vec2 centre = c.Centre();
        const float slack = 1e-4f * (1.0f + std::fabs(centre.x) + std::fabs(centre.y) + hx + hy);
        out = {centre.x - hx - slack, centre.y - hy - slack, centre.x + hx + slack, centre.y + hy + slack};
        if (!out.Finite())
            return Extent::Everywhere;
        return Extent::Box;
    }

    // A cell about twice the typical collider, so most colliders cover a few cells.
    float CellSizeFor(const std::vector<Bounds>& bounds, const std::vector<Extent>& extents)
    {
        constexpr float Smallest = 0.25f, Largest = 64.0f;
        double sum = 0.0;
        int count = 0;
        for (size_t i = 0; i < bounds.size(); ++i)
            if (extents[i] == Extent::Box)
            {
                const Bounds& b = bounds[i];
                sum += std::min(double(std::max(b.maxX - b.minX, b.maxY - b.minY)), double(Largest));
                ++count;
            }
        const float mean = count ? float(sum / count) : 1.0f;
        return std::clamp(2.0f * mean, Smallest, Largest);
    }

    // Where each collider of the list is now, and whether it takes part.
    void MeasureAll(const std::vector<Collider*>& list, std::vector<Bounds>& bounds, std::vector<Extent>& extents)
    {
        bounds.assign(list.size(), Bounds{});
        extents.assign(list.size(), Extent::None);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i])
                extents[i] = BoundsOf(*list[i], bounds[i]);
    }

    // Colliders with no usable bounds are kept aside in a grid: met by every query.
    Bounds IndexedAs(const Bounds& b, Extent e, float slack)
    {
        if (e != Extent::Box)
            return Bounds{NAN, NAN, NAN, NAN};
        return {b.minX - slack, b.minY - slack, b.maxX + slack, b.maxY + slack};
    }

    void IndexStatics()
    {
        const auto& list = CollisionSystem::staticColliders;
        MeasureAll(list, broad.staticBounds, broad.staticExtent);
        broad.statics.Clear(CellSizeFor(broad.staticBounds, broad.staticExtent));
        for (size_t i = 0; i < list.size(); ++i)
            if (broad.staticExtent[i] != Extent::None)
                broad.statics.Insert(int(i), IndexedAs(broad.staticBounds[i], broad.staticExtent[i], 0.0f));
        broad.staticVersion = CollisionSystem::staticListVersion;
    }

    // Statics are indexed again only when their list changed or one of them moved,
    // changed size or started or stopped taking part.
    void SyncStatics()
    {
        const auto& list = CollisionSystem::staticColliders;
        bool stale = broad.staticVersion != CollisionSystem::staticListVersion || broad.staticBounds.size() != list.size();
        for (size_t i = 0; i < list.size() && !stale; ++i)
        {
            Bounds b;
            const Extent e = list[i] ? BoundsOf(*list[i], b) : Extent::None;
            const Bounds& was = broad.staticBounds[i];
            stale = e != broad.staticExtent[i] ||
                    (e == Extent::Box && (b.minX != was.minX || b.minY != was.minY || b.maxX != was.maxX || b.maxY != was.maxY));
        }
        if (stale)
            IndexStatics();
    }

    void IndexDynamics()
    {
        const auto& list = CollisionSystem::dynamicColliders;
        MeasureAll(list, broad.current, broad.currentExtent);
        const float cell = CellSizeFor(broad.current, broad.currentExtent);
        const float slack = 0.1f * cell;
        broad.dynamics.Clear(cell);
        broad.dynamicBounds.assign(list.size(), Bounds{});
        broad.sharesTransform.assign(list.size(), 0);
        broad.escaped.clear();
        broad.byTransform.clear();
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (broad.currentExtent[i] == Extent::None)
                continue;
            broad.dynamicBounds[i] = IndexedAs(broad.current[i], broad.currentExtent[i], slack);
            broad.dynamics.Insert(int(i), broad.dynamicBounds[i]);
            broad.byTransform.push_back({list[i]->transform, int(i)});
        }
        // Colliders on one transform move together: a push on one moves the others.
        std::sort(broad.byTransform.begin(), broad.byTransform.end());
        for (size_t i = 1; i < broad.byTransform.size(); ++i)
            if (broad.byTransform[i].first == broad.byTransform[i - 1].first)
                broad.sharesTransform[broad.byTransform[i].second] =
                    broad.sharesTransform[broad.byTransform[i - 1].second] = 1;
        broad.indexedDynamics = list.size();
        broad.querySlack = slack;
        broad.onlyCollisionListener =
            Engine::EventDispatcher::OnlyListener(typeid(Engine::CollisionEvent), &Engine::CollisionListener::Instance());
    }

    // After a touching pair: a dynamic collider that left its indexed bounds is from
    // now on met by every query, until the dynamics are indexed again.
    void NoteMoved(size_t b)
    {
        const auto& list = CollisionSystem::dynamicColliders;
        if (b >= broad.dynamicBounds.size() || !list[b])
            return;
        Bounds& now = broad.current[b];
        broad.currentExtent[b] = BoundsOf(*list[b], now);
        if (broad.currentExtent[b] != Extent::Box || !broad.dynamicBounds[b].Contains(now))
            if (std::find(broad.escaped.begin(), broad.escaped.end(), int(b)) == broad.escaped.end())
                broad.escaped.push_back(int(b));
    }

    // Where dynamic `a` is now, as the pass last saw it move.
    Extent CurrentBounds(size_t a, Bounds& out)
    {
        if (a >= broad.current.size())
            return BoundsOf(*CollisionSystem::dynamicColliders[a], out);
        out = broad.current[a];
        return broad.currentExtent[a];
    }

    // Indexed with slack once a pass; again when many have left their slack.
    bool TooManyEscaped()
    {
        return broad.escaped.size() > 64 + CollisionSystem::dynamicColliders.size() / 16;
    }

    // The dynamics after `after` that could touch `box`, ascending.
    void GatherDynamics(const Bounds& box, bool everywhere, size_t after)
    {
        auto& out = broad.candidates;
        const size_t count = CollisionSystem::dynamicColliders.size();
        if (everywhere)
        {
            out.clear();
            for (size_t b = after + 1; b < count; ++b)
                out.push_back(int(b));
            return;
        }
        broad.dynamics.Query(box, out);
        out.insert(out.end(), broad.escaped.begin(), broad.escaped.end());
        for (size_t b = broad.indexedDynamics; b < count; ++b)
            out.push_back(int(b));
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        out.erase(out.begin(), std::upper_bound(out.begin(), out.end(), int(after)));
    }

    void GatherStatics(const Bounds& box, bool everywhere, size_t after, bool first)
    {
        auto& out = broad.staticCandidates;
        const size_t count = CollisionSystem::staticColliders.size();
        out.clear();
        const size_t from = first ? 0 : after + 1;
        if (everywhere)
        {
            for (size_t s = from; s < count; ++s)
                out.push_back(int(s));
            return;
        }
        broad.statics.Query(box, out);
        for (size_t s = broad.staticBounds.size(); s < count; ++s)
            out.push_back(int(s));
        if (!first)
            out.erase(out.begin(), std::upper_bound(out.begin(), out.end(), int(after)));
    }

    // A query a little larger than the collider, so small pushes keep its candidates.
    Bounds Widened(const Bounds& b)
    {
        const float q = broad.querySlack;
        return {b.minX - q, b.minY - q, b.maxX + q, b.maxY + q};
    }

    bool SharesTransform(size_t i)
    {
        return i < broad.sharesTransform.size() && broad.sharesTransform[i];
    }

    bool GameCodeRan(unsigned long deliveriesBefore)
    {
        return Engine::CollisionListener::deliveries != deliveriesBefore || !broad.onlyCollisionListener;
    }

    enum class Touched { KeepCandidates, Gather, Stop };
    // The second collider is from the static list (the static loop indexes it again
    // when the pair moved it).
    constexpr size_t NoSecond = ~size_t(0);

    // After a touching pair: everything is indexed again when game code ran (or the
    // pair moved colliders that share a transform), else the moved ones are noted.
    // A static-list collider pushed like a dynamic one (`staticPushed`) has its index
    // brought up to date too. Says whether the candidates in hand still cover where `a`
    // is now (it may have been pushed), need gathering again, or `a` takes no part any more.
    Touched AfterTouch(size_t a, size_t b, unsigned long deliveriesBefore, const Bounds& queried, Bounds& box,
                       Extent& extent, bool staticPushed = false)
    {
        // Indexed again, the candidates in hand are stale.
        const bool indexedAgain = GameCodeRan(deliveriesBefore) || SharesTransform(a) || (b != NoSecond && SharesTransform(b));
        if (indexedAgain)
        {
            IndexDynamics();
            SyncStatics();
        }
        else
        {
            if (staticPushed)
                SyncStatics();
            NoteMoved(a);
            if (b != NoSecond)
                NoteMoved(b);
        }
        extent = CurrentBounds(a, box);
        if (extent == Extent::None)
            return Touched::Stop;
        if (extent == Extent::Box && !indexedAgain && queried.Contains(box))
            return Touched::KeepCandidates;
        return Touched::Gather;
    }
}

void CollisionSystem::ResolveWithBroadPhase()
{
    resolving = true;
    Contact contact;
    SyncStatics();
    IndexDynamics();
    for (unsigned k = 0; k < iterationCount; ++k)
    {
        if (TooManyEscaped())
            IndexDynamics();
        for (size_t a = 0; a < dynamicColliders.size(); ++a)
        {
            Collider* first = dynamicColliders[a];
            if (!first)
                continue;
            Bounds box;
            Extent extent = CurrentBounds(a, box);
            bool endIteration = false;
            Bounds queried = Widened(box);
            if (extent != Extent::None)
            {
                GatherDynamics(queried, extent == Extent::Everywhere, a);
                for (size_t ci = 0; ci < broad.candidates.size() && !endIteration;)
                {
                    const size_t b = size_t(broad.candidates[ci++]);
                    Collider* second = b < dynamicColliders.size() ? dynamicColliders[b] : nullptr;
                    if (!second || second == first || dynamicColliders[a] != first)
                        continue;
                    bool touched = false;
                    const unsigned long before = Engine::CollisionListener::deliveries;
                    endIteration = PairStep(a, dynamicColliders, b, k, contact, touched);
                    if (!touched || endIteration)
                        continue;
                    const Touched next = AfterTouch(a, b, before, queried, box, extent);
                    if (next == Touched::Stop)
                        break;
                    if (next == Touched::KeepCandidates)
                        continue;
                    queried = Widened(box);
                    GatherDynamics(queried, extent == Extent::Everywhere, b);
                    ci = 0;
                }
            }
            if (endIteration)
                break;
            if (GameStateManager::objectListChanged)
            {
                GameStateManager::objectListChanged = false;
                break;
            }
            extent = CurrentBounds(a, box);
            if (extent == Extent::None)
                continue;
            queried = Widened(box);
            GatherStatics(queried, extent == Extent::Everywhere, 0, true);
            for (size_t ci = 0; ci < broad.staticCandidates.size() && dynamicColliders[a] == first;)
            {
                const size_t s = size_t(broad.staticCandidates[ci++]);
                if (s >= staticColliders.size() || !staticColliders[s] || staticColliders[s] == first)
                    continue;
                bool touched = false;
                const unsigned long before = Engine::CollisionListener::deliveries;
                PairStep(a, staticColliders, s, k, contact, touched);
                if (!touched)
                    continue;
                // Game code may have made its body non-static: the pair then pushed it
                // like a dynamic one, and later colliders must find it where it went.
                const Collider* pushed = staticColliders[s];
                const bool staticPushed = pushed && pushed->body && pushed->body->state != Engine::physics::Static;
                const Touched next = AfterTouch(a, NoSecond, before, queried, box, extent, staticPushed);
                if (next == Touched::Stop)
                    break;
                if (next == Touched::KeepCandidates)
                    continue;
                queried = Widened(box);
                GatherStatics(queried, extent == Extent::Everywhere, s, false);
                ci = 0;
            }
        }
    }
    EndPass();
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
