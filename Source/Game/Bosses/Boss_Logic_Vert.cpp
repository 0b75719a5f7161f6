/*
 * Runs a boss that climbs between two walls as a state machine on millisecond timers. Initialize
 * gathers both walls' markers, and Update then holds everything back until the hero is near and a
 * further wait has passed. From there a leap ends in a rest on its wall, and the rest leads to the
 * other wall or to a final leap at the hero. A landing arms the volley and restarts its timer, and
 * Update fires from the start points that ComputeAim last stored.
 */
#include "Game/Bosses/Boss_Logic_Vert.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Bosses/BossAim.h"
#include "Game/Bosses/Boss_Shoot.h"
#include "Game/Enemies/EnemyLookup.h"

#include <imgui.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>

// Appends without clearing, and stores copies of the positions: a marker that moves later does not
// move its entry. Objects without a transform are skipped.
void CollectTaggedPositions(std::vector<glm::vec2>& list, const std::string& tag)
{
    std::vector<Engine::GameObject*> found;
    GameStateManager::FindObjectsByTag(found, tag);
    for (Engine::GameObject* object : found)
        if (auto* t = EnemyPart<Engine::ATransformComp>(object, "ATransformComp"))
            list.push_back(glm::vec2(t->localPosition));
}

namespace
{
    void SortByHeight(std::vector<glm::vec2>& points)
    {
        // The wall indices only count upwards, so ascending y is what makes the boss climb.
        // Markers of equal height keep the order they were found in.
        std::stable_sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.y < b.y; });
    }
}

void Boss_Logic_Vert::Initialize()
{
    player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    body = EnemyPart<Engine::physics::RigidBody>(owner, "RigidBody");
    transform = EnemyPart<Engine::ATransformComp>(owner, "ATransformComp");
    // Cleared first because the collector appends; a second Initialize would otherwise list each
    // marker twice.
    leftPoints.clear();
    rightPoints.clear();
    CollectTaggedPositions(leftPoints, "l");
    CollectTaggedPositions(rightPoints, "r");
    SortByHeight(leftPoints);
    SortByHeight(rightPoints);
    state = Waiting;
    initPending = true;
    moving = false;
    leftIndex = rightIndex = 0;
    // A wall without markers is used up from the start, so no leap reads past its list.
    leftExhausted = leftPoints.empty();
    rightExhausted = rightPoints.empty();
    shooting = false;
    shootArmed = false;
    bulletRadius = BulletRadius;
}

void Boss_Logic_Vert::Shutdown()
{
    player = nullptr;
    playerTransform = nullptr;
}

void Boss_Logic_Vert::Update()
{
    if (initPending)
    {
        // Counted from the hero's arrival, not from the level load: a climb started at
        // the load would be over, or would have leapt at a far-off hero, long before
        // the hero reaches the shaft.
        if (!HeroNear())
            return;
        state = Waiting;
        waitTimer.Start();
        initPending = false;
    }
    // The moving flag makes this a one-time start: without it, each later frame would begin the
    // first leap again.
    if (float(waitTimer.ElapsedMs()) > waitTimeToStartMoving && !moving)
    {
        moving = true;
        state = startToTheLeft ? LeapLeft : LeapRight;
        jumpTimer.Start();
        // No shots come from this start, as shootArmed stays false until the first landing
        // restarts the timer.
        shootTimer.Start();
    }
    if (!moving)
        return;

    // Runs before the firing test so that a landing in this frame opens its volley at once.
    UpdateJumps();

    if (float(shootTimer.ElapsedMs()) < shootingTime && shootArmed)
    {
        // One pair leaves per frame while the window is open, so the number of bullets in a volley
        // depends on the frame rate.
        SpawnBullet(bulletStart1);
        SpawnBullet(bulletStart2);
        shooting = true;
    }
    else
        shooting = false;
}

bool Boss_Logic_Vert::HeroNear() const
{
    // Height is ignored and the limit is exclusive: with the boss at x 100, a hero at 80.5 wakes
    // it and one at 80 does not. A missing transform counts as not near.
    return transform && playerTransform &&
           std::fabs(playerTransform->localPosition.x - transform->localPosition.x) < WakeRange;
}

void Boss_Logic_Vert::LeapStep(glm::vec2 target)
{
    if (!transform)
        return;
    // The fraction applies to the distance still left, not to the whole leap: 500 ms into a 2000
    // ms leap, this frame covers a quarter of the remainder. The callers check that the elapsed
    // time is below jumpingTimer, which also keeps the divisor above 0.
    const float t = float(jumpTimer.ElapsedMs()) / jumpingTimer;
    glm::vec3& at = transform->localPosition;
    at.x += (target.x - at.x) * t;
    at.y += (target.y - heightOffset - at.y) * t;
}

void Boss_Logic_Vert::LeapToWall(const std::vector<glm::vec2>& points, int& index, bool& exhausted, int restState)
{
    const bool hasPoint = index < int(points.size());
    // The index names the marker being leapt to and grows on landing. Time alone ends the leap;
    // the boss is not snapped to the marker.
    if (hasPoint && float(jumpTimer.ElapsedMs()) < jumpingTimer)
    {
        LeapStep(points[size_t(index)]);
        return;
    }
    state = restState;
    if (!hasPoint)
    {
        // Nowhere to go on this wall: no landing, no volley.
        exhausted = true;
        wallTimer.Start();
        return;
    }
    ++index;
    wallTimer.Start();
    shootTimer.Start();
    shootArmed = true;
    // Landing on the last marker closes this wall at once: with two markers, the second landing
    // makes the index 2, and the rest on the other wall no longer leads back here.
    if (index == int(points.size()))
        exhausted = true;
}

void Boss_Logic_Vert::RestOnWall(bool otherExhausted, int leapState)
{
    // Adding heightOffset undoes the shift made in LeapStep, so the hero is compared with the
    // marker's height. A hero found below before the rest ends draws the leap at once.
    if (transform && playerTransform && transform->localPosition.y + heightOffset > playerTransform->localPosition.y)
    {
        state = LeapAtHero;
        jumpTimer.Start();
    }
    // The end of the rest wins over a leap at the hero decided this frame.
    if (float(wallTimer.ElapsedMs()) > wallTime && !otherExhausted)
    {
        state = leapState;
        jumpTimer.Start();
    }
}

void Boss_Logic_Vert::UpdateJumps()
{
    switch (state)
    {
    case LeapLeft:
        LeapToWall(leftPoints, leftIndex, leftExhausted, OnLeft);
        break;
    case LeapRight:
        LeapToWall(rightPoints, rightIndex, rightExhausted, OnRight);
        break;
    case OnLeft:
        RestOnWall(rightExhausted, LeapRight);
        break;
    case OnRight:
        RestOnWall(leftExhausted, LeapLeft);
        break;
    // The hero's position is read anew each frame, so the leap follows a moving target.
    case LeapAtHero:
        // After this leap the boss stays where it landed for the rest of the level.
        if (playerTransform && float(jumpTimer.ElapsedMs()) < jumpingTimer)
            LeapStep(glm::vec2(playerTransform->localPosition));
        break;
    default:
        break;
    }
}

float Boss_Logic_Vert::ComputeAim()
{
    if (!transform || !playerTransform)
        return 0.0f;
    const BossAim aim = ComputeBossAim(transform->localPosition, playerTransform->localPosition, bulletRadius);
    bulletStart1 = aim.start1;
    bulletStart2 = aim.start2;
    return aim.degrees;
}

void Boss_Logic_Vert::SpawnBullet(glm::vec3 start)
{
    SpawnBossBullet(shotCount, start);
}

void Boss_Logic_Vert::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonFloat(it, jumpingTimer);
    Engine::ReadJsonFloat(it, shootingTime);
    Engine::ReadJsonBool(it, startToTheLeft);
    Engine::ReadJsonFloat(it, waitTimeToStartMoving);
    Engine::ReadJsonFloat(it, wallTime);
}

void Boss_Logic_Vert::WriteJson(Json::Value& json)
{
    Json::Value& me = json["Boss_Logic_Vert"];
    me["jumpingTimer"] = jumpingTimer;
    me["shootingTime"] = shootingTime;
    me["startToTheLeft"] = startToTheLeft;
    me["waitTimeToStartMoving"] = waitTimeToStartMoving;
    me["wallTime"] = wallTime;
}

void Boss_Logic_Vert::Inspect()
{
    ImGui::Checkbox("Start To The Left", &startToTheLeft);
    ImGui::DragFloat("waitTimeToStartMoving", &waitTimeToStartMoving, 0.1f, 0.0f, 0.0f, "%.3f");
    // At 0 or less, each wall leap lands on its first frame without moving the boss, yet still
    // uses up a marker.
    ImGui::DragFloat("jumpingTimer", &jumpingTimer, 0.1f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat("WallTime", &wallTime, 0.1f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat("shootingTime", &shootingTime, 0.1f, 0.0f, 0.0f, "%.3f");
}

void Boss_Logic_Vert::OnEvent(Engine::Event* event)
{
    // A touch of the hero changes nothing here: contact with a boss is the hero's business.
    (void)event;
}
