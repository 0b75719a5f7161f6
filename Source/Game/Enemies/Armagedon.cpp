/*
 * Runs a ground enemy as a loop of states, one handler a frame: search, crouch, roll, brake, wait,
 * return, rise and search again. Initialize must come first: it finds the transform without which
 * Update does nothing, and stores the home point and scale that movement and collider shapes are
 * measured from. OnEvent works beside the loop and meets it in two flags: attackLatch, set as a
 * roll begins, makes it ignore bullets, and playerContact, set by a touch, ends a roll. The timed
 * states count frames, while the gaps between attacks are measured in milliseconds.
 */
#include "Game/Enemies/Armagedon.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/RayCasts.h"
#include "Game/Enemies/DragIntSetting.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/EnemiesvsPlayer.h"

#include <imgui.h>
#include <json/json.h>

#include <cmath>
#include <vector>

namespace
{
    const ColorRGBA DebugColour{0.0f, 0.0f, 0.0f, 1.0f};
    constexpr float FullCircle = 6.2831853f;

    // Unit length, or zero when there is no direction (standing exactly on the target).
    glm::vec3 Direction(glm::vec3 difference)
    {
        // Testing the length avoids a division by zero. The result keeps its height part, so a
        // caller that uses only x gets less than a full step towards a higher target: for a
        // difference of (3, 4, 0) x is 0.6.
        const float length = glm::length(difference);
        return length > 0.0f ? difference / length : glm::vec3(0.0f);
    }
}

void Armagedon::Initialize()
{
    transform = EnemyPart<Engine::ATransformComp>(owner, "ATransformComp");
    if (transform)
        home = transform->localPosition;
    owner->tag = "enemy";

    owner->AddComponent("RigidBody");
    if (auto* body = EnemyPart<Engine::physics::RigidBody>(owner, "RigidBody"))
    {
        body->state = Engine::physics::Dynamic;
        // Stored as an inverse: 0.02 is 1/50, a mass of 50.
        body->inverseMass = InverseMass;
        body->velocity = glm::vec3(0.0f);
        body->acceleration = glm::vec3(0.0f, Gravity, 0.0f);
        body->linearDamping = LinearDamping;
        body->angularDamping = AngularDamping;
    }

    owner->AddComponent("BoxCollider");
    owner->AddComponent("life_comp");
    life = EnemyPart<life_comp>(owner, "life_comp");
    collider = EnemyPart<Engine::physics::BoxCollider>(owner, "BoxCollider");
    // Must be stored before StandingShape, which sizes the box from it. The shapes use this copy
    // because Face may flip the sign of the live scale.
    startScale = transform ? transform->localScale : glm::vec3(1.0f);
    StandingShape();

    owner->AddComponent("SkeletonRenderable");
    // A sprite setting only: a skeleton starts no animation from it.
    if (auto* skeleton = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable"))
        skeleton->AnimationName = "Idle";
    owner->AddComponent("check_armagedon_actions");

    // If ReadJson ran before this, the values it gave left and debug are overwritten here.
    rolling = standUp = attackLatch = playerContact = false;
    left = true;
    debug = false;
    player = GameStateManager::FindObjectByTag("player");
    playerTransform = player ? player->transform : nullptr;
    // A clock already running is left alone, so a repeated Initialize does not lengthen the wait
    // for the next attack.
    if (!attackClock.IsStarted())
        attackClock.Start();
    state = Search;
    crouchLength = CrouchLength;
    brakeLength = BrakeLength;
    waitLength = WaitLength;
    riseLength = RiseLength;
    crouchCounter = brakeCounter = waitCounter = riseCounter = 0;

    // The animation driver removes the object after the death animation.
    if (life)
        life->destroyOnDeath = false;
}

// A mirrored enemy (negative scale x) still gets a box of positive width.
void Armagedon::StandingShape()
{
    if (!collider)
        return;
    // At scale 1 the box is 3 wide and 12 tall with its centre 6 up, so its lower edge lies at the
    // object's position. RolledShape halves height and offset to 6 and 3, which keeps that edge in
    // place.
    collider->Size = glm::vec3(std::fabs(startScale.x * 3.0f), startScale.y * 12.0f, 1.0f);
    collider->Offset = glm::vec3(0.0f, startScale.y * 6.0f, 0.0f);
}

void Armagedon::RolledShape()
{
    if (!collider)
        return;
    collider->Size = glm::vec3(std::fabs(startScale.x * 3.0f), startScale.y * 6.0f, 1.0f);
    collider->Offset = glm::vec3(0.0f, startScale.y * 3.0f, 0.0f);
}

void Armagedon::Update()
{
    if (!transform)
        return;
    // Refreshed before the handlers run, because DoSearch picks the side of its ray from it.
    if (playerTransform)
        toPlayer = Direction(playerTransform->localPosition - transform->localPosition);
    Face();
    // A state set by a handler is acted on in the next frame, so two handlers never run in the
    // same one.
    switch (state)
    {
    case Search:
        DoSearch();
        break;
    case Crouch:
        DoCrouch();
        break;
    case Roll:
        DoRoll();
        break;
    case Return:
        DoReturnHome();
        break;
    case Brake:
        DoBrake();
        break;
    case Wait:
        // With a length of 60 the counter reaches 61 after 61 frames and the 62nd leaves the
        // state. The other timed states count the same way.
        if (waitCounter > waitLength)
        {
            waitCounter = 0;
            state = Return;
        }
        else
            ++waitCounter;
        break;
    case Rise:
        DoRise();
        break;
    default:
        break;
    }
    UpdateJelly();
    if (debug)
        DrawCollider();
}

// It faces its roll while it watches and crouches, and turns about while it waits.
void Armagedon::Face()
{
    float& scaleX = transform->localScale.x;
    // During a search this is still the aim of the last crouch, so the enemy may look away from
    // its ray. Before the first attack it is zero, which gives a positive scale.
    const bool rollsRight = rollDirection.x > 0.0f;
    if (state == Search || state == Crouch)
        scaleX = rollsRight ? -std::fabs(scaleX) : std::fabs(scaleX);
    else if (state == Wait)
        scaleX = rollsRight ? std::fabs(scaleX) : -std::fabs(scaleX);
}

void Armagedon::DrawCollider() const
{
    if (!collider || !GraphicsManager::debugRenderer)
        return;
    const glm::vec2 centre = glm::vec2(transform->localPosition) + glm::vec2(collider->Offset);
    GraphicsManager::debugRenderer->DrawRect(centre, glm::vec2(collider->Size), DebugColour);
}

void Armagedon::DoSearch()
{
    Engine::DebugRenderer* lines = GraphicsManager::debugRenderer;
    // A copy, so the loop does not depend on the shared list staying unchanged.
    const std::vector<Engine::GameObject*> live = GameStateManager::objects;
    for (Engine::GameObject* object : live)
    {
        if (object->name != "player" || !object->transform)
            continue;
        rayOrigin = glm::vec2(transform->localPosition);
        rayDirection = toPlayer.x < 0.0f ? glm::vec2(-1.0f, 0.0f) : glm::vec2(1.0f, 0.0f);
        if (debug && lines)
            lines->DrawLine(rayOrigin, rayOrigin + rayDirection * float(attackRange));
        // The cast keeps the comparison signed, so a negative attackFrequency simply means no
        // wait.
        if (attackLatch || int64_t(attackClock.ElapsedMs()) <= attackFrequency)
            continue;
        // The hero's middle: its position is at its feet.
        const glm::vec3& hero = object->transform->localPosition;
        const glm::vec2 centre(hero.x, hero.y + object->transform->localScale.y);
        // A level ray can cross a circle of radius 1.5 only if the centre's height is within 1.5
        // of it. With the enemy at y 0 and a hero of scale 1, feet at y 0 put the centre at 1,
        // within reach; feet at y 1 put it at 2, out of reach.
        const float t = RayVsCircle(rayOrigin, rayDirection, centre, SightRadius);
        if (debug && lines)
            lines->DrawArc(centre, SightRadius, 0.0f, FullCircle, DebugColour);
        if (t > 0.0f && t < float(attackRange))
            state = Crouch;
    }
}

void Armagedon::DoCrouch()
{
    RolledShape();
    // Aimed anew on each crouch frame; the roll keeps the last aim and does not follow the hero.
    if (playerTransform)
        rollDirection = Direction(playerTransform->localPosition - transform->localPosition);
    if (crouchCounter > crouchLength)
    {
        attackLatch = true;
        crouchCounter = 0;
        state = Roll;
    }
    else
        ++crouchCounter;
}

void Armagedon::DoRoll()
{
    // Both conditions hold on arrival from the crouch, as nothing restarts the clock in between.
    // Raising attackFrequency during a roll can make it pause here until the clock catches up.
    if (!attackLatch || int64_t(attackClock.ElapsedMs()) <= attackFrequency)
        return;
    rolling = true;
    glm::vec3& position = transform->localPosition;
    position.x += rollDirection.x * speed;
    position.z = 0.0f;
    // A contact made before the roll is still set here and stops it after one step. This stop
    // alone leaves attackLatch set, so bullets stay ignored until DoReturnHome clears it.
    if (playerContact)
    {
        contactClock.Start();
        playerContact = false;
        rolling = false;
        standUp = true;
        state = Brake;
    }
    // The limit is 15 * 0.75 = 11.25 units: from home, with a level aim at speed 0.5, the 23rd
    // step reaches 11.5 and ends the roll. This end clears the latch at once and restarts the
    // attack clock.
    if (glm::length(position - home) > float(attackDistance) * RollReach)
    {
        attackLatch = false;
        attackClock.Start();
        rolling = false;
        standUp = true;
        state = Brake;
    }
}

void Armagedon::DoBrake()
{
    StandingShape();
    if (brakeCounter > brakeLength)
    {
        brakeCounter = 0;
        state = Wait;
        return;
    }
    // For a length of 90 the bound is 49.5, so counts 0 to 49 move: 50 steps of at most 0.25 at
    // speed 0.5. The remaining frames stand still.
    if (float(brakeCounter) < float(brakeLength) * MovingShare)
        transform->localPosition.x += speed * SlowShare * rollDirection.x;
    ++brakeCounter;
}

void Armagedon::StepHome(float share)
{
    glm::vec3& position = transform->localPosition;
    const float distance = glm::length(home - position);
    if (!(distance > 0.0f))
        return;
    const float remaining = home.x - position.x;
    // The quotient is the x part of the unit direction home. At 0.1 from home on the same level a
    // full step would be 0.5, so the line below moves 0.1 instead.
    const float step = remaining / distance * speed * share;
    // Never past home: a step beyond it would swing back and forth about home.
    position.x += std::fabs(step) < std::fabs(remaining) ? step : remaining;
}

void Armagedon::DoReturnHome()
{
    RolledShape();
    StepHome(1.0f);
    // At speed 0.5 this hands over within 12.5 units of home on x, the stretch that the 50 steps
    // of 0.25 in DoRise can cover on level ground.
    if (speed * ReturnReach > std::fabs(home.x - transform->localPosition.x))
    {
        attackLatch = false;
        standUp = true;
        state = Rise;
    }
}

void Armagedon::DoRise()
{
    StandingShape();
    if (riseCounter > riseLength)
    {
        riseCounter = 0;
        state = Search;
        return;
    }
    if (float(riseCounter) < float(riseLength) * MovingShare)
        StepHome(SlowShare);
    ++riseCounter;
}

void Armagedon::UpdateJelly()
{
    EaseJellyHold(*this, increaseSpawnTime, reduceSpawnTime);
}

void Armagedon::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    // While the latch is set, bullets match none of the tests below either and have no effect.
    if (!attackLatch)
    {
        if (tag == "sticky_bullet")
            ++jellyCount;
        else if (tag == "powerful_bullet" && life)
            life->TakeDamage(powerful_bulletDamage);
        else if (tag == "normal_bullet" && life)
            life->TakeDamage(normal_bulletDamage);
    }
    if (tag == "kill" && life)
        life->TakeDamage(KillDamage);
    else if (tag == "player" && !playerContact && contactClock.ElapsedMs() > ContactSpacingMs)
    {
        // The hit is sent at the moment of contact and in whatever state the enemy is, not only
        // during a roll.
        EnemiesvsPlayer hit;
        hit.kind = EnemiesvsPlayer::Armagedon;
        Engine::EventDispatcher::TriggerEvent(&hit);
        // Stays set until a roll frame clears it.
        playerContact = true;
    }
}

void Armagedon::ReadJson(Engine::JsonCursor& it)
{
    // No member names are passed, so the order of these calls decides which value goes where. It
    // is alphabetical, as JsonCpp orders an object's members; a new setting belongs at its sorted
    // place here and under the same name in WriteJson.
    Engine::ReadJsonInt(it, attackDistance);
    Engine::ReadJsonInt(it, attackFrequency);
    Engine::ReadJsonInt(it, attackRange);
    Engine::ReadJsonBool(it, debug);
    Engine::ReadJsonInt(it, increaseSpawnTime);
    Engine::ReadJsonInt(it, jellyEffectCount);
    Engine::ReadJsonInt(it, jellyMaxTime);
    Engine::ReadJsonInt(it, jellyReduceCounter);
    Engine::ReadJsonBool(it, left);
    Engine::ReadJsonInt(it, maxAttackTime);
    Engine::ReadJsonInt(it, maxJellyCounter);
    Engine::ReadJsonInt(it, minAttackTime);
    Engine::ReadJsonInt(it, normal_bulletDamage);
    Engine::ReadJsonInt(it, powerful_bulletDamage);
    Engine::ReadJsonInt(it, reduceSpawnTime);
    Engine::ReadJsonFloat(it, speed);
}

void Armagedon::WriteJson(Json::Value& json)
{
    Json::Value& me = json["Armagedon"];
    me["attackDistance"] = attackDistance;
    me["attackFrequency"] = attackFrequency;
    me["attackRange"] = attackRange;
    me["debug"] = debug;
    me["increaseSpawnTime"] = increaseSpawnTime;
    me["jellyEffectCount"] = jellyEffectCount;
    me["jellyMaxTime"] = jellyMaxTime;
    me["jellyReduceCounter"] = jellyReduceCounter;
    me["left"] = left;
    me["maxAttackTime"] = maxAttackTime;
    me["maxJellyCounter"] = maxJellyCounter;
    me["minAttackTime"] = minAttackTime;
    me["normal_bulletDamage"] = normal_bulletDamage;
    me["powerful_bulletDamage"] = powerful_bulletDamage;
    me["reduceSpawnTime"] = reduceSpawnTime;
    me["speed"] = speed;
}

void Armagedon::Inspect()
{
    DragIntSetting("attackDistance", attackDistance);
    DragIntSetting("attackFrequency", attackFrequency);
    DragIntSetting("attackRange", attackRange);
    DragIntSetting("increaseSpawnTime", increaseSpawnTime);
    DragIntSetting("reduceSpawnTime", reduceSpawnTime);
    DragIntSetting("jellyEffectCount", jellyEffectCount);
    DragIntSetting("jellyMaxTime", jellyMaxTime);
    DragIntSetting("jellyReduceCounter", jellyReduceCounter);
    DragIntSetting("maxAttackTime", maxAttackTime);
    DragIntSetting("minAttackTime", minAttackTime);
    DragIntSetting("maxJellyCounter", maxJellyCounter);
    DragIntSetting("normal_bulletDamage", normal_bulletDamage);
    DragIntSetting("powerful_bulletDamage", powerful_bulletDamage);
    // Equal limits of 0 and 0 tell ImGui not to clamp the value.
    ImGui::DragFloat("speed", &speed, 0.01f, 0.0f, 0.0f, "%.3f");
    ImGui::Checkbox("Debug", &debug);
    ImGui::Checkbox("left", &left);
}
