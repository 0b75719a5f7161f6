/*
 * Drives a jelly from launch to removal with a stage value and several clocks. Initialize aims and
 * places it through Launch, then caches the components it needs. OnEvent records what was touched
 * in flags and the stage, and Update acts on them: it removes a jelly that hit an enemy or was
 * pushed, hands a stuck one to UpdateStuck, and moves any other along its direction. BouncePlayer
 * and Push are called from outside, and Push relies on the next Update for the removal.
 */
#include "Game/Player/sticky_bullet_logic_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Blob/Blob.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Game/Player/DestroyOwnerObject.h"
#include "Game/Player/PlayerAim.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_shoot_comp.h"

#include <cmath>

namespace
{
    using Engine::GameObject;

    // Gives null when the owner is null or the cast fails, so callers need to test only the
    // result.
    template <typename T>
    T* Sibling(GameObject* owner, const char* typeName)
    {
        return owner ? dynamic_cast<T*>(owner->FindComponent(typeName)) : nullptr;
    }
}

void sticky_bullet_logic_comp::Initialize()
{
    GameObject* hero = GameStateManager::FindObjectByName("player");
    Launch(hero);

    owner->AddComponent("BlobRenderable");
    transform = owner->transform;
    playerMovement = hero ? hero->GetComponent<player_movement_comp>() : nullptr;
    Engine::Sprite* heroSprite = hero ? hero->GetComponent<Engine::Sprite>() : nullptr;
    if (transform && hero && hero->transform)
        transform->localPosition.z = hero->transform->localPosition.z;
    auto* renderable = Sibling<Engine::Sprite>(owner, "BlobRenderable");
    if (renderable && heroSprite)
        GraphicsManager::SetRenderLayer(heroSprite->Layer, renderable->Space, renderable);

    collider = Sibling<Engine::physics::BoxCollider>(owner, "BoxCollider");
    body = Sibling<Engine::physics::RigidBody>(owner, "RigidBody");
    blob = Sibling<Engine::Blob>(owner, "Blob");

    stuck = false;
    stage = Flying;
    // Leaves the work of entering a stage to the first stuck update, whichever stage the contact
    // has set by then.
    enterStagePending = true;
    flightTimer.Start();
    flightLimit = FlightLimitMs;
    bounceDuration = BounceDurationMs;
    playerBody = Sibling<Engine::physics::RigidBody>(hero, "RigidBody");
    makeDynamicPending = true;
    pushed = false;
    hitEnemy = false;
    contact = false;
}

void sticky_bullet_logic_comp::Launch(GameObject* hero)
{
    Engine::ATransformComp* own = owner->transform;
    if (!own || !hero || !hero->transform)
        return;
    auto* heroCollider = Sibling<Engine::physics::BoxCollider>(hero, "BoxCollider");
    auto* movement = hero->GetComponent<player_movement_comp>();
    const glm::vec3 heroPos = hero->transform->localPosition;
    const float offsetY = heroCollider ? heroCollider->Offset.y : 0.0f;

    const PlayerAim::ShotAim aim = PlayerAim::AimShot(glm::vec2(heroPos.x, heroPos.y + offsetY),
                                                      hero->GetComponent<player_shoot_comp>(),
                                                      movement ? movement->facing : -1.0f);
    direction = aim.direction;
    angle = aim.angle;
    own->localRotation.z = aim.rotation;

    const glm::vec3 base(heroPos.x, heroPos.y + offsetY * 0.5f + AimOriginLift, 0.0f);
    const glm::vec3 reach = LaunchDistance * direction + glm::vec3(0.0f, LaunchLift, 0.0f);
    const bool airborne = movement && (movement->jumpUsed || movement->falling);
    // Aiming at the feet while standing drops the jelly where the hero stands.
    const bool atFeet = reach.y < 0.0f && std::fabs(LaunchDistance * direction.x) < FeetReach;
    // Only a grounded hero gets the drop at the feet. Direction (0.6, -0.8) gives a reach of
    // (1.44, -1.72): it points down and 1.44 < 2, so the jelly starts at heroPos. With (0.9,
    // -0.44) the sideways reach is 2.16 and it starts at base + reach.
    own->localPosition = (!airborne && atFeet) ? heroPos : base + reach;
}

void sticky_bullet_logic_comp::Shutdown()
{
    transform = nullptr;
    collider = nullptr;
    body = nullptr;
    playerBody = nullptr;
    blob = nullptr;
}

void sticky_bullet_logic_comp::Update()
{
    // Checked before all else, so a jelly marked by a collision or by Push neither moves nor
    // changes stage again.
    if (hitEnemy || pushed)
    {
        DestroyOwnerObject(this);
        return;
    }
    if (bounced && bounceTimer.ElapsedMs() >= bounceDuration)
    {
        bounceTimer.Stop();
        bounced = false;
        if (playerBody)
            playerBody->velocity = glm::vec3(0.0f);
    }
    // A stuck jelly returns from here, so the flight step and the flight time limit no longer
    // apply to it.
    if (stuck || stuckToJelly)
    {
        UpdateStuck();
        return;
    }
    if (transform)
    {
        transform->localPosition.x += PlayerTuning::JellyBulletSpeed * direction.x;
        transform->localPosition.y += PlayerTuning::JellyBulletSpeed * direction.y;
        transform->localPosition.z = 0.0f;
    }
    if (float(flightTimer.ElapsedMs()) > flightLimit)
        DestroyOwnerObject(this);
}

void sticky_bullet_logic_comp::UpdateStuck()
{
    if (enterStagePending)
    {
        EnterStage();
        enterStagePending = false;
    }
    // Past 5000 ms the points are let go before EnterStage makes the body dynamic and starts the
    // fall clock. On a first fall that clock has only just begun, so the next test waits for more
    // than 4000 ms.
    if (stage == Stuck && stuckTimer.ElapsedMs() > StuckMs)
    {
        stage = Falling;
        ReleasePoints();
        EnterStage();
        // Ground or wall contact can set the stage back to Stuck, so the clock is started anew;
        // the old elapsed time would end that stage at once.
        stuckTimer.Start();
    }
    if (stage == Falling && fallTimer.ElapsedMs() > FallMs)
    {
        stage = Removed;
        EnterStage();
    }
}

void sticky_bullet_logic_comp::EnterStage()
{
    switch (stage)
    {
    case Stuck:
        if (!stuckTimer.IsStarted())
            stuckTimer.Start();
        break;
    case Falling:
        if (body && body->state != Engine::physics::Dynamic)
            SetRigidBodyType(body, "Dynamic", collider);
        // The fall clock is started a single time, so entering Falling again does not lengthen the
        // fall.
        if (makeDynamicPending)
        {
            if (!fallTimer.IsStarted())
                fallTimer.Start();
            makeDynamicPending = false;
        }
        break;
    case Removed:
        DestroyOwnerObject(this);
        break;
    default:
        break;
    }
}

void sticky_bullet_logic_comp::ReleasePoints()
{
    if (!blob)
        return;
    for (const auto& point : blob->points)
    {
        point->pinned = false;
        // Equal positions leave no difference that could count as speed built up while the point
        // was pinned.
        point->previousPosition = point->position;
    }
}

void sticky_bullet_logic_comp::MakeSolid()
{
    if (collider)
        collider->Gosth = false;
}

void sticky_bullet_logic_comp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    GameObject* other = collision->other;
    const std::string& tag = other->tag;

    // Only a jelly that is stuck or falling passes its stage on; two flying jellies
    // that touch keep flying instead of freezing in the air. A taken stage is entered
    // by the first stuck update only; the points let go at the five-second change.
    if (tag == "sticky_bullet")
    {
        auto* partner = Sibling<sticky_bullet_logic_comp>(other, "sticky_bullet_logic_comp");
        if (partner && (partner->stage == Stuck || partner->stage == Falling))
        {
            stuck = true;
            stuckToJelly = true;
            // A flying jelly that touches a falling one skips its own five seconds, but its fall
            // clock starts on its first stuck update, so it still gets the full four seconds.
            stage = partner->stage;
            contact = true;
            MakeSolid();
        }
    }
    if (tag == "ground" || tag == "wall")
    {
        stuck = true;
        stage = Stuck;
        contact = true;
        MakeSolid();
    }
    if (tag == "enemy" || tag == "PlimClone")
    {
        // Only marked here; the removal waits for the next Update instead of happening inside the
        // collision callback.
        hitEnemy = true;
        contact = true;
        MakeSolid();
    }
}

void sticky_bullet_logic_comp::BouncePlayer(GameObject* hero)
{
    // The velocity is replaced, so the hero leaves at the same speed however fast the landing was.
    if (auto* heroBody = Sibling<Engine::physics::RigidBody>(hero, "RigidBody"))
        heroBody->velocity = glm::vec3(0.0f, PlayerTuning::BouncinessPlayer, 0.0f);
    if (!bounceTimer.IsStarted())
        bounceTimer.Start();
}

void sticky_bullet_logic_comp::Push(glm::vec2 d)
{
    if (body)
    {
        // A static body is made dynamic first so that the speed set below can move it.
        if (body->state == Engine::physics::Static)
            SetRigidBodyType(body, "Dynamic", collider);
        body->inverseMass = PushInverseMass;
        body->velocity = glm::vec3(0.0f);
        body->acceleration = glm::vec3(0.0f, PushGravity, 0.0f);
        body->linearDamping = PushLinearDamping;
        body->angularDamping = PushAngularDamping;
        // The velocity was just cleared, so this is the whole speed: d = (0.6, 0.8) gives (6.3,
        // 8.4).
        body->velocity += glm::vec3(d.x * PushStrength, d.y * PushStrength, 0.0f);
    }
    pushed = true;
    if (!pushTimer.IsStarted())
        pushTimer.Start();
}
