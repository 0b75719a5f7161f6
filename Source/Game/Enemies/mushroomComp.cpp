#include "Game/Enemies/mushroomComp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/DragIntSetting.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/EnemyVolume.h"
#include "Game/Player/EnemiesvsPlayer.h"
#include "Game/Player/GameSound.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_movement_comp.h"

#include <imgui.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>

std::vector<mushroomComp*> mushroomComp::live;

void mushroomComp::Initialize()
{
    if (owner)
        owner->SetTag("enemy");
    player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    movement = EnemyPart<player_movement_comp>(player, "player_movement_comp");
    playerLife = EnemyPart<player_life_system_comp>(player, "player_life_system_comp");
    playerBody = EnemyPart<Engine::physics::RigidBody>(player, "RigidBody");
    transform = owner ? owner->transform : nullptr;

    if (owner)
    {
        owner->AddComponent("SkeletonRenderable");
        if (auto* skeleton = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable"))
        {
            skeleton->SetSkinName("Mushroom");
            skeleton->AnimationName = "Idle";
        }
        owner->AddComponent("check_mushroom_actions");
    }
    jellyCounter = 0;
    if (!jellyClock.IsStarted())
        jellyClock.Start();
    if (!gasClock.IsStarted())
        gasClock.Start();
    if (!bounceClock.IsStarted())
        bounceClock.Start();
    bounceReady = true;
    slowdown = 0.0f;
    if (std::find(live.begin(), live.end(), this) == live.end())
        live.push_back(this);
}

void mushroomComp::Update()
{
    if (!transform || !playerTransform)
        return;
    const glm::vec3 here = transform->localPosition;
    const glm::vec3 hero = playerTransform->localPosition;
    volume = EnemySoundVolume(here.x - hero.x, volume);
    distance = glm::length(here - hero);

    // Above the maximum the jelly drops every frame instead of being cut off: with the defaults,
    // 110 falls to 100 within ten frames.
    if (jellyCounter > maxJellyCounter)
        jellyCounter -= jellyReduceCounter;
    // The clock is not restarted when jelly arrives, so after a long time without any, the first
    // point goes on the next Update and 10 points last about 2.25 seconds at 250. The max keeps a
    // negative setting from wrapping to a huge unsigned wait.
    if (jellyClock.ElapsedMs() > uint32_t(std::max(jellyMaxTime, 0)) && jellyCounter > 0)
    {
        --jellyCounter;
        jellyClock.Start();
    }
    if (bounceResetClock.ElapsedMs() > uint32_t(BounceResetMs))
        bounceReady = true;

    // Jelly switches off both areas; passing the zero through ApplySlowdown keeps the last
    // slow-down from staying on the hero.
    if (jellyCounter > 0)
    {
        slowdown = 0.0f;
        ApplySlowdown();
        return;
    }

    slowdown = 0.0f;
    if (firstAreaActive && movement && distance < float(attackdistance))
    {
        // At distance 10 half of MoveSpeed goes, at 0 all of it; SlowScale in the divisor also
        // rules out a division by zero.
        const float speed = movement->MoveSpeed;
        slowdown = std::copysign(std::fabs(speed) * SlowScale / (distance + SlowScale), speed);
    }
    ApplySlowdown();

    // Leaving the area disarms the gas but does not restart gasClock: a hero who returns late
    // finds it arming at once, yet still has 900 ms before it hurts.
    if (secondAreaActive && distance < float(secondAreaAttackdistance))
        UpdateAreaAttack();
    else
        gasArmed = false;
}

void mushroomComp::ApplySlowdown()
{
    if (!movement)
        return;
    // Starts from zero, so that the hero gets his full speed back when no mushroom slows him.
    // Sizes are compared without sign; 4 and 8 give 8, not 12.
    float strongest = 0.0f;
    for (const mushroomComp* mushroom : live)
        if (mushroom->movement == movement && std::fabs(mushroom->slowdown) > std::fabs(strongest))
            strongest = mushroom->slowdown;
    movement->speedReduction = strongest;
}

// One clock times both phases and restarts after each, so a full cycle takes a little over 2067
// ms. Arming and hurting both set gasRequest.
void mushroomComp::UpdateAreaAttack()
{
    const float elapsed = float(gasClock.ElapsedMs());
    if (elapsed > GasArmMs && !gasArmed)
        gasArmed = true;
    else if (elapsed > GasHurtMs && gasArmed)
    {
        RaiseHit(jellyCounter, true);
        gasArmed = false;
    }
    else
        return;
    gasRequest = true;
    gasClock.Start();
}

void mushroomComp::RaiseHit(int count, bool area)
{
    EnemiesvsPlayer hit;
    hit.kind = EnemiesvsPlayer::Mushroom;
    hit.count = count;
    hit.area = area;
    Engine::EventDispatcher::TriggerEvent(&hit);
}

void mushroomComp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    if (tag == "player")
    {
        if (jellyCounter == 0)
        {
            RaiseHit(0, false);
            return;
        }
        // The first contact starts the delay, and a contact more than 375 ms later bounces. A hero
        // who leaves at 100 ms and returns at 600 bounces at once; after 1000 ms Update has set
        // bounceReady again, so his return starts a new delay.
        if (bounceReady)
        {
            bounceClock.Start();
            bounceResetClock.Start();
            bounceReady = false;
        }
        if (bounceClock.ElapsedMs() > uint32_t(BounceDelayMs))
        {
            PlayGameSound("MushroomBounce", volume);
            RaiseHit(jellyCounter, false);
            bounceClock.Start();
            bounceReady = true;
        }
    }
    else if (tag == "sticky_bullet")
        jellyCounter += JellyPerHit;
    else if (tag == "kill" && owner)
        GameStateManager::DestroyObject(owner);
}

void mushroomComp::Shutdown()
{
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // A mushroom that leaves while slowing the hero takes its slow-down with it, unless
    // the hero is leaving too.
    if (movement && GameStateManager::IsLive(player))
    {
        slowdown = 0.0f;
        ApplySlowdown();
    }
    player = nullptr;
    playerTransform = nullptr;
    movement = nullptr;
    playerLife = nullptr;
    playerBody = nullptr;
    transform = nullptr;
}

// The calls pass only the cursor and no key, so their order matters: it is alphabetical by name,
// as JsonCpp keeps the members that WriteJson sets.
void mushroomComp::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonInt(it, attackdistance);
    Engine::ReadJsonBool(it, firstAreaActive);
    Engine::ReadJsonInt(it, jellyMaxTime);
    Engine::ReadJsonInt(it, jellyReduceCounter);
    Engine::ReadJsonInt(it, maxJellyCounter);
    Engine::ReadJsonBool(it, secondAreaActive);
    Engine::ReadJsonInt(it, secondAreaAttackdistance);
}

void mushroomComp::WriteJson(Json::Value& json)
{
    Json::Value& me = json["mushroomComp"];
    me["attackdistance"] = attackdistance;
    me["firstAreaActive"] = firstAreaActive;
    me["jellyMaxTime"] = jellyMaxTime;
    me["jellyReduceCounter"] = jellyReduceCounter;
    me["maxJellyCounter"] = maxJellyCounter;
    me["secondAreaActive"] = secondAreaActive;
    me["secondAreaAttackdistance"] = secondAreaAttackdistance;
}

void mushroomComp::Inspect()
{
    DragIntSetting("attackdistance", attackdistance);
    DragIntSetting("jellyMaxTime", jellyMaxTime);
    DragIntSetting("jellyReduceCounter", jellyReduceCounter);
    DragIntSetting("maxJellyCounter", maxJellyCounter);
    DragIntSetting("secondAreaAttackdistance", secondAreaAttackdistance);
    ImGui::Checkbox("firstAreaActive", &firstAreaActive);
    ImGui::Checkbox("secondAreaActive", &secondAreaActive);
}
