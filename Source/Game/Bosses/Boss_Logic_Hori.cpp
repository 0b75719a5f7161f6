/*
 * Drives a boss that creeps along x and fires paired bullets in timed volleys. Update does nothing
 * until WakeHorizontalBoss sets the active flag; after that it moves the boss, fires while the
 * volley clock is inside the firing window, and advances the clock. The bullets leave from the
 * start points stored by the last ComputeAim call, so that call has to keep running beside Update.
 */
#include "Game/Bosses/Boss_Logic_Hori.h"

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

#include <cmath>

void Boss_Logic_Hori::Initialize()
{
    player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    body = EnemyPart<Engine::physics::RigidBody>(owner, "RigidBody");
    shooting = false;
    active = false;
    transform = owner ? owner->transform : nullptr;
    // The level's own value is overridden: every level starts the boss at this pace.
    mSpeed = CreepFactor;
    bulletRadius = BulletRadius;
}

void Boss_Logic_Hori::Shutdown()
{
    player = nullptr;
    playerTransform = nullptr;
}

float Boss_Logic_Hori::FiringWindow() const
{
    // A division of 0 or less would fire every frame for ever; 1 is the widest window.
    return maxBulletsTime / float(BulletDiv < 1 ? 1 : BulletDiv);
}

void Boss_Logic_Hori::Update()
{
    if (!active)
        return;

    // It only ever moves towards +x, however the hero stands.
    if (transform && playerTransform)
    {
        const float x = transform->localPosition.x;
        transform->SetPositionX(x + std::fabs(x - playerTransform->localPosition.x) * mSpeed);
    }

    // With the defaults the window is 0.5 / 12, about 0.042: the first volley fires at clock
    // values 0 to 0.04, five frames and ten bullets.
    if (volleyClock <= FiringWindow())
    {
        SpawnBullet(bulletStart1);
        SpawnBullet(bulletStart2);
        shooting = true;
    }
    else
        shooting = false;

    // The step is added after the reset, so later cycles begin at 0.01 rather than 0 and fire on
    // four frames.
    if (volleyClock >= maxBulletsTime)
        volleyClock = 0.0f;
    volleyClock += VolleyClockStep;
}

float Boss_Logic_Hori::ComputeAim()
{
    // Without both transforms the stored origin and start points keep their last values.
    if (!transform || !playerTransform)
        return 0.0f;
    const BossAim aim = ComputeBossAim(transform->localPosition, playerTransform->localPosition, bulletRadius);
    aimOrigin = aim.origin;
    bulletStart1 = aim.start1;
    bulletStart2 = aim.start2;
    return aim.degrees;
}

void Boss_Logic_Hori::SpawnBullet(glm::vec3 start)
{
    SpawnBossBullet(shotCount, start);
}

void Boss_Logic_Hori::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonInt(it, BulletDiv);
    Engine::ReadJsonFloat(it, mSpeed);
    Engine::ReadJsonFloat(it, maxBulletsTime);
}

void Boss_Logic_Hori::WriteJson(Json::Value& json)
{
    Json::Value& me = json["Boss_Logic_Hori"];
    me["BulletDiv"] = BulletDiv;
    me["mSpeed"] = mSpeed;
    me["maxBulletsTime"] = maxBulletsTime;
}

void Boss_Logic_Hori::Inspect()
{
    ImGui::DragFloat("Min Speed", &mSpeed, 0.0001f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat("Time of Recharge", &maxBulletsTime, 0.01f, 0.0f, 0.0f, "%.3f");
    // ImGui edits a float copy; the cast back drops any fraction, and FiringWindow treats a result
    // below 1 as 1.
    float div = float(BulletDiv);
    if (ImGui::DragFloat("Div Bullet", &div, 0.5f, 0.0f, 0.0f, "%.0f"))
        BulletDiv = int(div);
}

void Boss_Logic_Hori::OnEvent(Engine::Event* event)
{
    // Touches change nothing: contact with the boss is the hero's business.
    (void)event;
}

bool WakeHorizontalBoss()
{
    auto* boss = EnemyPart<Boss_Logic_Hori>(GameStateManager::FindObjectByName("bossIdle"), "Boss_Logic_Hori");
    if (!boss)
        return false;
    // Read before the flag is set, so a second call in a row returns false.
    const bool wasAsleep = !boss->active;
    boss->active = true;
    return wasAsleep;
}
