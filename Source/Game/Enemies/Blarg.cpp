/*
 * Steers a flying enemy: Update turns it, runs the handler of its current state, or the sinking
 * once its life has run out, and then handles the jelly. Patrol and attack share DoPatrol, which
 * decides on each call whether to dive, shoot or drift. A dive that hits leads to a wait and then
 * the flight home; one that strays too far leads straight home. OnEvent steers this through
 * fields: bullets set the stunned state, jelly raises the count that slows each step, and a touch
 * arms playerContact for Dive.
 */
#include "Game/Enemies/Blarg.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Enemies/EnemyBullet.h"
#include "Game/Enemies/DragIntSetting.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/EnemiesvsPlayer.h"

#include <imgui.h>
#include <json/json.h>

#include <cmath>

void Blarg::Initialize()
{
    if (!attackClock.IsStarted())
        attackClock.Start();
    transform = EnemyPart<Engine::ATransformComp>(owner, "ATransformComp");
    if (transform)
        home = transform->localPosition;

    owner->tag = "enemy";
    owner->AddComponent("life_comp");
    life = EnemyPart<life_comp>(owner, "life_comp");

    owner->AddComponent("SkeletonRenderable");
    // A sprite setting only: a skeleton starts no animation from it.
    if (auto* skeleton = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable"))
        skeleton->AnimationName = "Idle";
    owner->AddComponent("check_blarg_actions");

    player = GameStateManager::FindObjectByTag("player");
    playerTransform = player ? player->transform : nullptr;
    jellyCount = 0;
    if (!jellyClock.IsStarted())
        jellyClock.Start();
    state = Patrol;
    waitCounter = stunCounter = deathCounter = 0;
    waitLength = WaitLength;
    stunLength = StunLength;
    deathLength = DeathLength;
    returning = false;
    playerContact = false;
    homePending = true;

    // It sinks first and removes itself.
    if (life)
        life->destroyOnDeath = false;
}

void Blarg::Update()
{
    if (!transform)
        return;
    Face();
    // Death is tested before the state, so a bullet that sets Stunned cannot interrupt the
    // sinking.
    if (life && life->dead)
        Die();
    else
        switch (state)
        {
        case Patrol:
        case Attack:
            DoPatrol();
            break;
        case ReturnHome:
            DoReturnHome();
            break;
        case WaitAfterHit:
            DoWaitAfterHit();
            break;
        case Stunned:
            // With a length of 50 the 52nd frame ends the stun. Another bullet meanwhile does not
            // reset the counter, so it does not prolong the stun.
            if (stunCounter > stunLength)
            {
                stunCounter = 0;
                state = Patrol;
            }
            else
                ++stunCounter;
            break;
        default:
            break;
        }
    UpdateJelly();
}

// It looks at the hero while it patrols and away from it on the way home.
void Blarg::Face()
{
    // Attack, wait and stun keep the last facing.
    if (!playerTransform || (state != Patrol && state != ReturnHome))
        return;
    float& scaleX = transform->localScale.x;
    const bool heroRight = playerTransform->localPosition.x > transform->localPosition.x;
    const bool lookRight = state == Patrol ? heroRight : !heroRight;
    scaleX = lookRight ? -std::fabs(scaleX) : std::fabs(scaleX);
}

bool Blarg::AttackAllowed() const
{
    // Dive uses playerTransform without a test of its own and relies on this one, since it is
    // called only after AttackAllowed returned true.
    if (!playerTransform || float(attackClock.ElapsedMs()) <= attackFrequency)
        return false;
    const glm::vec2 toHero = glm::vec2(playerTransform->localPosition) - glm::vec2(transform->localPosition);
    return glm::length(toHero) < attackDistance;
}

void Blarg::DoPatrol()
{
    glm::vec3& position = transform->localPosition;
    // The first patrol frame replaces the home taken in Initialize, so if the object is moved in
    // between, its patrol moves with it.
    if (homePending)
    {
        home = position;
        homePending = false;
    }
    // A dive does not restart the clock while it lasts, so this stays true from frame to frame as
    // long as the hero is within attackDistance.
    if (AttackAllowed())
    {
        state = Attack;
        if (attackShoot)
            Shoot();
        else
            Dive();
        return;
    }
    if (returning)
        return;

    for (int axis = 0; axis < 2; ++axis)
    {
        // With home x 10 and a distance of 2, a drift to 12.125 is 2.125 away and turns the
        // direction. The step below then goes back to 12.0 in the same frame, which is within the
        // limit again.
        if (!(moveDistance[axis] > 0.0f))
            patrolDirection[axis] = 0.0f;
        else if (std::fabs(home[axis] - position[axis]) > moveDistance[axis])
            patrolDirection[axis] = -patrolDirection[axis];
    }
    // At speed 0.25 without jelly this is 0.125, half the 0.25 that Step(1) gives a dive. One
    // jelly makes them about 0.083 and 0.125. The offset also keeps the divisor above zero when
    // the count is 0.
    const float step = Step(2);
    position.x += step * patrolDirection.x;
    position.y += step * patrolDirection.y;
    state = Patrol;
}

void Blarg::MoveToward(glm::vec3 target, float step)
{
    glm::vec3& position = transform->localPosition;
    const glm::vec3 difference = target - position;
    const float length = glm::length(difference);
    // Exactly on the target there is no direction to move in.
    if (length > 0.0f)
    {
        // For a difference of (3, 4, 0) and a step of 0.25 the move is 0.15 on x and 0.2 on y. The
        // step is not shortened near the target, so it can pass it.
        const glm::vec3 direction = difference / length;
        position.x += step * direction.x;
        position.y += step * direction.y;
    }
    position.z = 0.0f;
}

void Blarg::Dive()
{
    MoveToward(playerTransform->localPosition, Step(1));
    if (playerContact)
    {
        EnemiesvsPlayer hit;
        hit.kind = EnemiesvsPlayer::Blarg;
        Engine::EventDispatcher::TriggerEvent(&hit);
        playerContact = false;
        state = WaitAfterHit;
    }
    // By default this is 30 units from home. It comes after the contact test, so when both apply
    // in one frame the enemy skips the wait and flies home.
    if (glm::length(transform->localPosition - home) > 2.0f * attackDistance)
    {
        returning = true;
        attackClock.Start();
        state = ReturnHome;
    }
}

void Blarg::Shoot()
{
    // With the clock restarted, the next frame falls back to patrol, which spaces the shots by
    // attackFrequency, 4 seconds by default.
    attackClock.Start();
    FireEnemyBullet(bulletCounter, transform->localPosition, nullptr);
}

// Home is reached on x and y: the flight forces z to 0, so a home drawn at another
// depth would otherwise never be reached.
void Blarg::DoReturnHome()
{
    MoveToward(home, Step(1));
    // The reach of 1 is wider than the default step of at most 0.25, so the flight does not jump
    // across it.
    if (glm::length(glm::vec2(home) - glm::vec2(transform->localPosition)) < HomeReach)
    {
        returning = false;
        state = Patrol;
    }
}

void Blarg::DoWaitAfterHit()
{
    if (waitCounter > waitLength)
    {
        waitCounter = 0;
        state = ReturnHome;
        returning = true;
        // Restarted as the flight home begins, so that flight counts towards the next attack
        // interval.
        attackClock.Start();
    }
    else
        ++waitCounter;
}

void Blarg::Die()
{
    glm::vec3& position = transform->localPosition;
    // Without jelly, 52 frames of 0.25 sink it 13 units before it is removed.
    position.y -= Step(1);
    position.z = 0.0f;
    if (deathCounter > deathLength)
    {
        deathCounter = 0;
        // Update still calls UpdateJelly on this enemy afterwards, so the object has to outlive
        // this call.
        GameStateManager::DestroyObject(owner);
    }
    else
        ++deathCounter;
}

void Blarg::UpdateJelly()
{
    EaseJellyHold(*this, increaseAttackTime, reduceAttackTime);
}

void Blarg::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    if (tag == "sticky_bullet")
        ++jellyCount;
    else if (tag == "powerful_bullet" || tag == "normal_bullet")
    {
        if (life)
            life->TakeDamage(tag == "powerful_bullet" ? powerful_bulletDamage : normal_bulletDamage);
        // This breaks off a dive, a wait or a flight home alike; after the stun the enemy goes on
        // in Patrol.
        state = Stunned;
    }
    else if (tag == "kill")
    {
        if (life)
            life->TakeDamage(KillDamage);
    }
    else if (tag == "player")
    {
        // Armed here; the next dive frame deals the hit.
        if (!playerContact && contactClock.ElapsedMs() > ContactSpacingMs)
        {
            // A touch outside a dive stays armed too, and the first frame of the next dive deals
            // it.
            playerContact = true;
            contactClock.Start();
        }
    }
}

void Blarg::ReadJson(Engine::JsonCursor& it)
{
    // As the calls carry no names, they must keep the alphabetical order of the members written by
    // WriteJson.
    Engine::ReadJsonFloat(it, attackDistance);
    Engine::ReadJsonFloat(it, attackFrequency);
    Engine::ReadJsonBool(it, attackShoot);
    Engine::ReadJsonInt(it, increaseAttackTime);
    Engine::ReadJsonInt(it, jellyEffectCount);
    Engine::ReadJsonInt(it, jellyMaxTime);
    Engine::ReadJsonInt(it, jellyReduceCounter);
    Engine::ReadJsonInt(it, maxAttackTime);
    Engine::ReadJsonInt(it, maxJellyCounter);
    Engine::ReadJsonInt(it, minAttackTime);
    Engine::ReadJsonVec3(it, moveDistance);
    Engine::ReadJsonInt(it, normal_bulletDamage);
    Engine::ReadJsonInt(it, powerful_bulletDamage);
    Engine::ReadJsonInt(it, reduceAttackTime);
}

void Blarg::WriteJson(Json::Value& json)
{
    Json::Value& me = json["Blarg"];
    me["attackDistance"] = attackDistance;
    me["attackFrequency"] = attackFrequency;
    me["attackShoot"] = attackShoot;
    me["increaseAttackTime"] = increaseAttackTime;
    me["jellyEffectCount"] = jellyEffectCount;
    me["jellyMaxTime"] = jellyMaxTime;
    me["jellyReduceCounter"] = jellyReduceCounter;
    me["maxAttackTime"] = maxAttackTime;
    me["maxJellyCounter"] = maxJellyCounter;
    me["minAttackTime"] = minAttackTime;
    me["moveDistance"] = Engine::JsonVec3(moveDistance);
    me["normal_bulletDamage"] = normal_bulletDamage;
    me["powerful_bulletDamage"] = powerful_bulletDamage;
    me["reduceAttackTime"] = reduceAttackTime;
}

void Blarg::Inspect()
{
    ImGui::DragFloat("attackDistance", &attackDistance, 0.01f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat("attackFrequency", &attackFrequency, 0.01f, 0.0f, 0.0f, "%.3f");
    // Edits two adjacent floats, x and y; the patrol does not use z.
    ImGui::DragFloat2("moveDistance", &moveDistance.x, 0.01f);
    ImGui::DragFloat("speed", &speed, 0.01f, 0.0f, 0.0f, "%.3f");
    DragIntSetting("increaseAttackTime", increaseAttackTime);
    DragIntSetting("reduceAttackTime", reduceAttackTime);
    DragIntSetting("jellyEffectCount", jellyEffectCount);
    DragIntSetting("jellyMaxTime", jellyMaxTime);
    DragIntSetting("jellyReduceCounter", jellyReduceCounter);
    DragIntSetting("maxAttackTime", maxAttackTime);
    DragIntSetting("minAttackTime", minAttackTime);
    DragIntSetting("maxJellyCounter", maxJellyCounter);
    DragIntSetting("normal_bulletDamage", normal_bulletDamage);
    DragIntSetting("powerful_bulletDamage", powerful_bulletDamage);
    ImGui::Checkbox("attackShoot", &attackShoot);
}
