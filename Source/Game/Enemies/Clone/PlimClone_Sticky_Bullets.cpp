/*
 * Runs a launched jelly from its placement to its return to the pool. OnEvent only sets flags, the
 * stick state and the touch clock; Update acts on them, in the order hit, clone stop, stick
 * timers, lifetime. The stick state goes from Stuck to Falling to Returned by its own clocks, and
 * DestroyBullet is the one way out, stripping the components and reporting to the clone. The
 * launcher must be set before Initialize, and AimAt called after it.
 */
#include "Game/Enemies/Clone/PlimClone_Sticky_Bullets.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/Clone/PlimClone.h"
#include "Game/Enemies/EnemyLookup.h"

#include <json/json.h>

#include <algorithm>

Engine::GameObject* PlimClone_Sticky_Bullets::launcher = nullptr;

void PlimClone_Sticky_Bullets::Initialize()
{
    clone = launcher;
    cloneTransform = clone ? clone->transform : nullptr;
    transform = owner->transform;
    collider = EnemyPart<Engine::physics::BoxCollider>(owner, "BoxCollider");
    body = EnemyPart<Engine::physics::RigidBody>(owner, "RigidBody");
    if (transform)
    {
        // Read before the scale is overwritten: the collider gets half of the scale found here, in
        // place of the Size set at launch.
        const glm::vec3 scale = transform->localScale;
        if (collider)
            collider->Size = glm::vec3(scale.x * 0.5f, scale.y * 0.5f, scale.z);
        transform->localScale = glm::vec3(1.0f, 1.0f, 0.0f);
    }
    lifeClock.Start();
    stickState = None;
    hit = false;
    cloneTouched = false;
    stuck = false;
    jellyTouched = false;
    firstStuck = true;
    fallClockPending = true;
    cloneStopDelay = CloneStopDelayMs;
    lifetime = LifetimeMs;
}

// The clone may have died while its jelly was out, so the live list is asked before the pointer is
// followed.
bool PlimClone_Sticky_Bullets::CloneLive() const
{
    return clone && GameStateManager::IsLive(clone);
}

// With the clone at (0, 0) and a target at (3, 4) the unit direction is (0.6, 0.8): the jelly goes
// to (1.2, -0.25) and the result is (0.6, -0.5, 0), of which PlimClone::Think uses only the sign
// of x.
glm::vec3 PlimClone_Sticky_Bullets::AimAt(glm::vec3 target)
{
    if (!cloneTransform || !transform)
        return glm::vec3(0.0f);
    const glm::vec3 from = cloneTransform->localPosition;
    const glm::vec3 d = target - from;
    const float length = glm::length(d);
    // Clone and target on the same spot give no direction, and the division below would be by
    // zero.
    if (length <= 0.0f)
        return glm::vec3(0.0f);
    const glm::vec3 n = d / length;
    transform->localPosition = glm::vec3(from.x + StartReach * n.x, from.y - StartDrop, 0.0f);
    return glm::vec3(n.x, ReturnedDirectionY, n.z);
}

void PlimClone_Sticky_Bullets::Update()
{
    if (hit)
    {
        DestroyBullet();
        return;
    }
    if (cloneTouched && float(cloneTouchClock.ElapsedMs()) >= cloneStopDelay)
    {
        // A clone that died since the touch has nothing left to stop.
        if (CloneLive())
            if (auto* cloneBody = EnemyPart<Engine::physics::RigidBody>(clone, "RigidBody"))
                cloneBody->velocity = glm::vec3(0.0f);
        cloneTouched = false;
    }
    // The lifetime no longer counts for a jelly that has stuck or met a sticky_bullet.
    if (stuck || jellyTouched)
    {
        UpdateStickStates();
        return;
    }
    if (float(lifeClock.ElapsedMs()) > lifetime)
        DestroyBullet();
}

// After contact with a sticky_bullet alone the state is still None, so neither timer test passes
// and the jelly stays out.
void PlimClone_Sticky_Bullets::UpdateStickStates()
{
    if (firstStuck)
    {
        EnterStickState();
        firstStuck = false;
    }
    if (stickState == Stuck && stuckClock.ElapsedMs() > StuckMs)
    {
        stickState = Falling;
        EnterStickState();
        // Ground contact during the fall sets Stuck again; the restart then gives the jelly a
        // fresh five seconds.
        stuckClock.Start();
    }
    if (stickState == Falling && fallClock.ElapsedMs() > FallMs)
    {
        stickState = Returned;
        EnterStickState();
    }
}

void PlimClone_Sticky_Bullets::EnterStickState()
{
    switch (stickState)
    {
    case Stuck:
        if (!stuckClock.IsStarted())
            stuckClock.Start();
        break;
    case Falling:
        StartFalling();
        break;
    case Returned:
        if (body)
        {
            body->acceleration = glm::vec3(0.0f);
            body->state = Engine::physics::Static;
            body->inverseMass = 0.0f;
        }
        DestroyBullet();
        break;
    default:
        break;
    }
}

void PlimClone_Sticky_Bullets::StartFalling()
{
    if (body)
    {
        body->inverseMass = FallInverseMass;
        body->velocity = glm::vec3(0.0f);
        // Half of world gravity, about -4.9, for a slower drop.
        body->acceleration = glm::vec3(0.0f, WorldGravityY * 0.5f, 0.0f);
        body->linearDamping = FallLinearDamping;
        body->angularDamping = FallAngularDamping;
        body->state = Engine::physics::Dynamic;
    }
    // Started at the first fall only, so the four seconds run from there even if the jelly sticks
    // again on the way.
    if (fallClockPending)
    {
        if (!fallClock.IsStarted())
            fallClock.Start();
        fallClockPending = false;
    }
}

void PlimClone_Sticky_Bullets::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    Engine::GameObject* other = collision->other;
    const std::string& tag = other->tag;
    if (tag == "sticky_bullet")
    {
        stuck = true;
        jellyTouched = true;
    }
    else if (tag == "ground" || tag == "wall")
    {
        stuck = true;
        stickState = Stuck;
    }
    else if (other == clone)
    {
        // The clone stops a moment after it lands on its jelly, not in mid-jump.
        if (!cloneTouched)
            cloneTouchClock.Start();
        // Further touches leave the clock running, so the delay counts from the first.
        cloneTouched = true;
    }
    else if (tag == "enemy" || tag == "player")
        hit = true;
}

void PlimClone_Sticky_Bullets::DestroyBullet()
{
    // Taken before the removals, which shut this component down while the method is still running.
    Engine::GameObject* self = owner;
    Engine::GameObject* launchedBy = clone;
    if (!self)
        return;
    // Removal only shuts us down; we are freed at the end of the frame.
    for (const char* part : {"ATransformComp", "BoxCollider", "RigidBody", "PlimClone_Sticky_Bullets",
                             "SkeletonRenderable"})
        self->RemoveComponent(part);

    // Back in the pool, not destroyed: the clone launches this object again.
    auto& live = GameStateManager::objects;
    live.erase(std::remove(live.begin(), live.end(), self), live.end());

    if (launchedBy && GameStateManager::IsLive(launchedBy))
        if (auto* logic = EnemyPart<PlimClone>(launchedBy, "PlimClone"))
            logic->StickyBulletReturned();
}

void PlimClone_Sticky_Bullets::Shutdown()
{
    cloneTransform = nullptr;
    transform = nullptr;
    collider = nullptr;
    body = nullptr;
}

void PlimClone_Sticky_Bullets::WriteJson(Json::Value& json)
{
    json["PlimClone_Sticky_Bullets"] = 0;
}
