#include "Game/Enemies/Clone/PlimClone.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/RayCasts.h"
#include "Game/Enemies/Clone/CloneStates.h"
#include "Game/Enemies/Clone/PlimClone_Sticky_Bullets.h"
#include "Game/Enemies/Clone/PlimClone_shoot_comp.h"
#include "Game/Enemies/EnemyBullet.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/GameSound.h"

#include <imgui.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

int (*PlimClone::Random)() = &std::rand;

namespace
{
    using Engine::GameObject;

    const char* const JellyFolder = "Resources/Textures/spine_resourses/plim_spine/jelly/";
    const char* const JellyAtlas = "Resources/Textures/spine_resourses/plim_spine/jelly/skeletonhalf.atlas";
    const char* const JellySkeleton = "Resources/Textures/spine_resourses/plim_spine/jelly/skeleton.json";
    const char* const PoolTag = "PlimClone_sticky_bullet";
    constexpr float JellyInverseMass = 0.02f;
    const glm::vec3 JellyColliderOffset{-0.29f, 0.51f, 0.0f};
    const glm::vec3 JellyColliderSize{1.0f, 0.6f, 0.0f};
    constexpr float FullCircle = 6.28318530718f;
    const ColorRGBA RangeColour{0.0f, 0.0f, 0.0f, 1.0f};

    // A request made during one update takes effect here in the next: the old state exits, the new
    // one enters and is updated in the same call. Asking for the current state again does not
    // re-enter it.
    void ChangeToNext(StateMachine& machine)
    {
        if (!machine.currentState || !machine.nextState)
            return;
        if (machine.nextState != machine.currentState)
        {
            machine.currentState->InternalExit();
            machine.currentState = machine.nextState;
            machine.currentState->InternalEnter();
        }
        machine.currentState->InternalUpdate();
    }

    // Both ends are excluded, so with the default windows of 0.5 to 1 and 1 to 4 a ray value of
    // exactly 1 lies in neither.
    bool Within(float low, float t, float high)
    {
        return low < t && t < high;
    }

    void ReadVec3Member(Engine::JsonCursor& it, glm::vec3& out)
    {
        Engine::ReadJsonVec3(it, out);
    }
}

void PlimClone::Initialize()
{
    transform = owner->transform;
    owner->tag = "PlimClone";
    owner->AddComponent("life_comp");
    life = EnemyPart<life_comp>(owner, "life_comp");

    machine.DeleteStates();
    machine.owner = owner;
    machine.AddState(new CloneIdle());
    machine.AddState(new ClonePatrol(owner));
    machine.AddState(new CloneDummy());
    machine.SetInitialState();

    // The pool survives a second Initialize; refilling it would add another 15 records.
    if (pool.empty())
        for (int i = 0; i < PoolSize; ++i)
            CreateStickyBullet();
    nameCounter = 0;
    nextPoolIndex = 0;
    launchedCount = 0;
    maxLaunched = MaxLaunched;
    reloadInterval = ReloadIntervalMs;
    reloadPending = true;

    if (!jumpClock.IsStarted())
        jumpClock.Start();
    if (!shotClock.IsStarted())
        shotClock.Start();
}

void PlimClone::CreateStickyBullet()
{
    GameObject* jelly = GameStateManager::NewObjectRecord();
    jelly->name = "sticky_bullet" + std::to_string(nameCounter++);
    jelly->tag = PoolTag;
    // Made while the game runs: a save must never keep one, since a loaded copy would
    // have no clone to return to.
    jelly->transient = true;
    pool.push_back(jelly);
}

void PlimClone::Update()
{
    ChangeToNext(machine);
    // Looked up before Think, because Jump and OnEvent work through the stored pointer.
    body = EnemyPart<Engine::physics::RigidBody>(owner, "RigidBody");
    Think();
    sensorAngle += SensorStep;
    if (sensorAngle >= SensorWrap)
        sensorAngle = 0.0f;
    ReloadStickyBullets();
}

// Adds to the velocity, so motion the clone already has carries into the jump. The jumping flag
// lets the next ground collision count as a landing.
void PlimClone::Jump(glm::vec3 force)
{
    jumping = true;
    if (body)
        body->velocity += force;
}

void PlimClone::Think()
{
    if (!transform)
        return;
    const glm::vec3 me = transform->localPosition;
    const glm::vec2 origin(me.x, me.y);
    const glm::vec2 ray(RayLength * std::cos(sensorAngle), RayLength * std::sin(sensorAngle));

    // A copy, because launching a jelly appends to the live list, which could invalidate the
    // iterators of a loop over the list itself.
    const std::vector<GameObject*> live = GameStateManager::objects;
    for (GameObject* object : live)
    {
        if (!object->transform)
            continue;
        const glm::vec3 at = object->transform->localPosition;
        const glm::vec3 size = object->transform->localScale;

        if (object->name == "player")
        {
            glm::vec3& scale = transform->localScale;
            // The x scale is positive while the hero is to the left and negative otherwise; fabs
            // keeps repeated updates from flipping it back.
            scale.x = at.x < me.x ? std::fabs(scale.x) : -std::fabs(scale.x);
            const float t = RayVsCircle(origin, ray, glm::vec2(at.x, at.y), PlayerRadius);
            shooting = false;
            // A miss gives -1, so |t| = 1 never fires.
            const bool inSight = shotClock.ElapsedMs() > ShotSpacingMs && at.y >= me.y - ShotDrop &&
                                 std::fabs(t) < shootDist && std::fabs(t) != 1.0f;
            // alwaysShoot skips the spacing, height and range tests alike. With shootDist at its
            // default of 0 no ray value can pass, so the switch is then the only way to fire.
            if (inSight || alwaysShoot)
            {
                PlayGameSound("PlimShot2", ShotVolume);
                shooting = true;
                Shoot();
                shotClock.Start();
            }
            continue;
        }

        // Ground is considered only outside turret mode; either debug switch lets every other
        // object with a transform through.
        if (!((object->tag == "ground" && !turretMode) || alwaysJumpStickyJelly || alwaysJump))
            continue;
        // Asked for before the gate is tested, so an object that passes the filter takes the clone
        // off its patrol path even when no jump follows.
        RequestCloneState(&machine, "Dummy");
        OrientedBox box;
        box.centre = glm::vec2(at.x, at.y);
        box.size = glm::vec2(size.x, size.y);
        glm::vec2 hit;
        const float t = RayVsBox(origin, ray, box, hit);

        const bool gateOpen = (jumpClock.ElapsedMs() > JumpSpacingMs && canJump) || (DebugMode_ && alwaysJump);
        if (!gateOpen)
            continue;

        if ((Within(aNormalMin, t, bNormalMax) && at.y > me.y) || alwaysJump)
        {
            // One draw in three jumps; a failed draw leaves the gate open, so a later update can
            // try again. Clearing canJump stops a second jump at another object in this loop.
            if (Random() % 3 == 0 && canJump)
            {
                jumpClock.Start();
                canJump = false;
                Jump(me.x > at.x ? jumpForceRight : jumpForceLeft);
            }
            continue;
        }

        const bool wantsJelly = (Random() % 2 == 0 && Within(cJellyMin, t, dJellyMax)) ||
                                (DebugMode_ && alwaysJumpStickyJelly);
        // The clone must stand clear of the platform's width, or it would be jumping up from
        // underneath: a platform at x = 10 of width 4 rules out 8 to 12.
        const bool beside = me.x < at.x - size.x * 0.5f || me.x > at.x + size.x * 0.5f;
        if (wantsJelly && beside && at.y > me.y)
        {
            // The gate closes before the launch, so a launch that returns zero still costs the
            // clone its turn.
            jumpClock.Start();
            canJump = false;
            const glm::vec3 way = LaunchStickyBullet(at);
            if (way.x > 0.0f)
                Jump(jumpForceJellyRight);
            else if (way.x < 0.0f)
                Jump(jumpForceJellyLeft);
        }
    }
}

void PlimClone::Shoot()
{
    const glm::vec3 from = transform ? transform->localPosition : glm::vec3(0.0f);
    GameObject* bullet = FireEnemyBullet(nameCounter, from, owner);
    if (auto* logic = EnemyPart<PlimClone_shoot_comp>(bullet, "PlimClone_shoot_comp"))
        logic->origin = from;
}

glm::vec3 PlimClone::LaunchStickyBullet(glm::vec3 target)
{
    // With the default limit of 7 this passes while the count is 0 to 7, so the count can reach 8;
    // ReloadStickyBullets then starts to bring it down.
    if (launchedCount > maxLaunched || pool.empty())
        return glm::vec3(0.0f);
    // A jelly still out when its turn comes again (one held by the hero's jelly) is
    // passed over: it must not stand in the live list twice.
    GameObject* jelly = nullptr;
    // Takes turns through the pool, carrying on from the last launch; the bound on tries ends the
    // search when every jelly is out.
    for (size_t tries = 0; tries < pool.size() && !jelly; ++tries)
    {
        if (nextPoolIndex >= int(pool.size()))
            nextPoolIndex = 0;
        GameObject* candidate = pool[size_t(nextPoolIndex)];
        ++nextPoolIndex;
        if (!GameStateManager::IsLive(candidate))
            jelly = candidate;
    }
    if (!jelly)
        return glm::vec3(0.0f);
    ++launchedCount;
    GameStateManager::objects.push_back(jelly);

    // Transform, body and collider go on before the jelly's logic, whose Initialize looks them up.
    jelly->AddComponent("ATransformComp");
    jelly->AddComponent("RigidBody");
    if (auto* jellyBody = EnemyPart<Engine::physics::RigidBody>(jelly, "RigidBody"))
    {
        jellyBody->state = Engine::physics::Dynamic;
        jellyBody->inverseMass = JellyInverseMass;
    }
    jelly->AddComponent("BoxCollider");
    if (auto* box = EnemyPart<Engine::physics::BoxCollider>(jelly, "BoxCollider"))
    {
        box->Offset = JellyColliderOffset;
        box->Size = JellyColliderSize;
    }
    jelly->AddComponent("SkeletonRenderable");
    if (auto* skeleton = EnemyPart<Engine::SkeletonRenderable>(jelly, "SkeletonRenderable"))
    {
        // Files first: an animation asked of a skeleton not yet read would be lost.
        skeleton->SetFiles(JellyFolder, JellyAtlas, JellySkeleton);
        skeleton->PlayAnimation("contact");
    }
    // Initialize takes no arguments, so the clone is passed through this static, then cleared so
    // that a jelly added elsewhere does not pick it up.
    PlimClone_Sticky_Bullets::launcher = owner;
    jelly->AddComponent("PlimClone_Sticky_Bullets");
    PlimClone_Sticky_Bullets::launcher = nullptr;

    auto* logic = EnemyPart<PlimClone_Sticky_Bullets>(jelly, "PlimClone_Sticky_Bullets");
    return logic ? logic->AimAt(target) : glm::vec3(0.0f);
}

// ReloadStickyBullets also lowers the count, for jellies that are still out, so more may return
// than are counted; the test keeps it from going negative.
void PlimClone::StickyBulletReturned()
{
    if (launchedCount > 0)
        --launchedCount;
}

// Works only above the limit: the first call starts the clock, and after 3 seconds one launch is
// written off, so a count of 8 becomes 7 and LaunchStickyBullet may go on. The jelly itself stays
// out.
void PlimClone::ReloadStickyBullets()
{
    if (launchedCount <= maxLaunched)
        return;
    if (reloadPending)
    {
        reloadClock.Start();
        reloadPending = false;
    }
    if (reloadClock.ElapsedMs() >= uint32_t(reloadInterval) && launchedCount > 0)
    {
        --launchedCount;
        reloadPending = true;
    }
}

void PlimClone::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    if (tag == "ground")
    {
        if (jumping)
        {
            RequestCloneState(&machine, "Patrol");
            if (body)
                body->velocity = glm::vec3(0.0f);
        }
        jumping = false;
        // Nothing else sets canJump, so each jump needs a ground contact more than 5 seconds after
        // jumpClock was last started.
        if (jumpClock.ElapsedMs() > JumpSpacingMs)
            canJump = true;
    }
    else if (tag == "normal_bullet" && life)
        life->TakeDamage(NormalBulletDamage);
    else if (tag == "powerful_bullet" && life)
        life->TakeDamage(PowerfulBulletDamage);
}

// Values are read by position, not by name. JsonCpp keeps an object's members sorted by name, so
// the reads must follow the sorted order of the names in WriteJson; a new member has to be read at
// its sorted place.
void PlimClone::ReadJson(Engine::JsonCursor& it)
{
    if (!it.AtEnd())
    {
        if (it.Value().isObject())
        {
            Engine::JsonCursor bounds(it.Value());
            Engine::ReadJsonFloat(bounds, aNormalMin);
            Engine::ReadJsonFloat(bounds, bNormalMax);
            Engine::ReadJsonFloat(bounds, cJellyMin);
            Engine::ReadJsonFloat(bounds, dJellyMax);
        }
        it.Next();
    }
    ReadVec3Member(it, jumpForceJellyLeft);
    ReadVec3Member(it, jumpForceJellyRight);
    ReadVec3Member(it, jumpForceLeft);
    ReadVec3Member(it, jumpForceRight);
    Engine::ReadJsonFloat(it, shootDist);
    Engine::ReadJsonBool(it, turretMode);
}

void PlimClone::WriteJson(Json::Value& json)
{
    Json::Value& me = json["PlimClone"];
    Json::Value& bounds = me["Boundaries jump"];
    bounds["aNormalMin"] = aNormalMin;
    bounds["bNormalMax"] = bNormalMax;
    bounds["cJellyMin"] = cJellyMin;
    bounds["dJellyMax"] = dJellyMax;
    me["jumpForceJellyLeft"] = Engine::JsonVec3(jumpForceJellyLeft);
    me["jumpForceJellyRight"] = Engine::JsonVec3(jumpForceJellyRight);
    me["jumpForceLeft"] = Engine::JsonVec3(jumpForceLeft);
    me["jumpForceRight"] = Engine::JsonVec3(jumpForceRight);
    me["shootDist"] = shootDist;
    me["turretMode"] = turretMode;
}

void PlimClone::Inspect()
{
    ImGui::Checkbox("DebugMode_", &DebugMode_);
    ImGui::Checkbox("alwaysJumpStickyJelly", &alwaysJumpStickyJelly);
    ImGui::Checkbox("alwaysJump", &alwaysJump);
    ImGui::Checkbox("alwaysShoot", &alwaysShoot);
    ImGui::Checkbox("turretMode", &turretMode);
    const struct
    {
        const char* label;
        glm::vec3* force;
    } forces[] = {
        {"jumpForceJellyLeft", &jumpForceJellyLeft},
        {"jumpForceJellyRight", &jumpForceJellyRight},
        {"jumpForceLeft", &jumpForceLeft},
        {"jumpForceRight", &jumpForceRight},
    };
    for (const auto& entry : forces)
    {
        ImGui::Text("%s", entry.label);
        ImGui::DragFloat3(entry.label, &entry.force->x, 0.01f);
    }
    ImGui::Text("min MAX boundaries to JUMP \n(first two value normal jump,\nnext two jump with jelly)");
    // DragFloat4 needs four floats in a row, so the members go through an array and are written
    // back only on a change.
    float window[4] = {aNormalMin, bNormalMax, cJellyMin, dJellyMax};
    if (ImGui::DragFloat4("jumpMinMaxDistances", window, 0.01f))
    {
        aNormalMin = window[0];
        bNormalMax = window[1];
        cJellyMin = window[2];
        dJellyMax = window[3];
    }
    ImGui::DragFloat("shootDist", &shootDist, 0.01f, 0.0f, 0.0f, "%.3f");

    if (DebugMode_ && transform && GraphicsManager::debugRenderer)
        GraphicsManager::debugRenderer->DrawArc(glm::vec2(transform->localPosition), shootDist * RangeCircleScale,
                                                0.0f, FullCircle, RangeColour);
}
