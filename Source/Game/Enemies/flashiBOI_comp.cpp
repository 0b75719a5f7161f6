/*
 * Times a flash and, around it, pushes the system mouse pointer in circles. Update first lets
 * JellyStep adjust the pause, then works through a chain of clocks: startClock allows a flash,
 * flashClock measures it, cursorWindowClock decides how long PushCursor is called, and circleClock
 * gives the angle. Jelly hits arrive through OnEvent and reach the timing only through jellyCount
 * and flashPlayerTimer.
 */
#include "Game/Enemies/flashiBOI_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Enemies/DragIntSetting.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/life_comp.h"
#include "Platform/System/Cursor.h"

#include <json/json.h>

#include <cmath>

// Kept as pointers so they can be swapped; PushCursor moves nothing if either is null.
bool (*flashiBOI_comp::getCursor)(int&, int&) = &System::GetCursorPosition;
void (*flashiBOI_comp::setCursor)(int, int) = &System::SetCursorPosition;

void flashiBOI_comp::Initialize()
{
    owner->tag = "enemy";
    player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    transform = EnemyPart<Engine::ATransformComp>(owner, "ATransformComp");
    owner->AddComponent("life_comp");
    life = EnemyPart<life_comp>(owner, "life_comp");

    owner->RemoveComponent("Sprite");
    owner->AddComponent("SkeletonRenderable");
    skeleton = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable");
    owner->AddComponent("check_flashBOI_actions");

    if (!startClock.IsStarted())
        startClock.Start();
    if (!jellyClock.IsStarted())
        jellyClock.Start();
    flashing = false;
}

void flashiBOI_comp::Shutdown()
{
    player = nullptr;
    playerTransform = nullptr;
    transform = nullptr;
}

void flashiBOI_comp::Update()
{
    JellyStep();

    // The start clock is never restarted: a longer pause only delays the first flashes.
    if (int64_t(startClock.ElapsedMs()) > flashPlayerTimer && !flashing && transform && playerTransform)
    {
        // Full distance, not just x: an offset of (3, 4, 0) is 5 units and lies within an
        // Attackdistance of 6.
        distance = glm::length(transform->localPosition - playerTransform->localPosition);
        if (distance <= float(Attackdistance))
        {
            circleClock.Start();
            flashing = true;
            flashClock.Start();
        }
    }
    // Read after the flash may have started: a reading taken earlier would still hold the previous
    // flash's time and end the new one at once.
    const uint32_t intoFlash = flashClock.ElapsedMs();
    if (float(intoFlash) > FlashLengthMs && flashing)
    {
        flashing = false;
        // A second spell of pushing begins as the flash ends, lasting to about 3267 + 1500 = 4767
        // ms.
        cursorWindowClock.Start();
    }
    // Each update inside the window restarts the clock, so the first spell runs to about 1800 +
    // 1500 = 3300 ms, just past the flash's end.
    if (intoFlash > CursorWindowOpenMs && intoFlash < CursorWindowCloseMs)
        cursorWindowClock.Start();
    if (cursorWindowClock.ElapsedMs() < CursorPushMs)
        PushCursor();
}

void flashiBOI_comp::PushCursor()
{
    const float angle = float(circleClock.ElapsedMs()) * CircleAngleScale;
    int x = 0, y = 0;
    // The offset is added to the pointer's present place, not to a fixed centre, so the player's
    // own movement is kept.
    if (getCursor && getCursor(x, y) && setCursor)
        setCursor(int(float(x) + CircleRadiusPixels * std::cos(angle)), int(float(y) + CircleRadiusPixels * std::sin(angle)));
    if (circleClock.ElapsedMs() > CircleRestartMs)
        circleClock.Start();
}

// The count may reach -1: it only decides whether the pause grows.
void flashiBOI_comp::JellyStep()
{
    if (jellyCount > jellyEffectCount)
    {
        // With both limits at 5, a sixth jelly adds 100 once and is dropped in the same update, so
        // each further hit lengthens the pause by one step.
        if (flashPlayerTimer < maxFlashTime)
            flashPlayerTimer += increaseSpawnTime;
        if (jellyCount > maxJellyCounter)
            jellyCount -= 1;
    }
    if (int64_t(jellyClock.ElapsedMs()) > jellyMaxTime)
    {
        if (jellyCount >= 0)
            jellyCount -= jellyReduceCounter;
        if (flashPlayerTimer > minFlashTime)
            flashPlayerTimer -= reduceSpawnTime;
        // Restarted even with no jellies left, so a pause above its minimum keeps shrinking every
        // jellyMaxTime.
        jellyClock.Start();
    }
}

void flashiBOI_comp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    // Counted before the life check, so jellies affect the pause even when there is no life_comp.
    if (tag == "sticky_bullet")
        ++jellyCount;
    else if (!life)
        return;
    else if (tag == "powerful_bullet")
        life->TakeDamage(powerful_bulletDamage);
    else if (tag == "normal_bullet")
        life->TakeDamage(normal_bulletDamage);
    else if (tag == "kill")
        life->TakeDamage(KillDamage);
}

// Read by position, without keys, in JsonCpp's sorted member order, where the capital A of
// Attackdistance comes before the lower-case names.
void flashiBOI_comp::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonInt(it, Attackdistance);
    Engine::ReadJsonInt(it, flashPlayerTimer);
    Engine::ReadJsonInt(it, increaseSpawnTime);
    Engine::ReadJsonInt(it, jellyEffectCount);
    Engine::ReadJsonInt(it, jellyMaxTime);
    Engine::ReadJsonInt(it, jellyReduceCounter);
    Engine::ReadJsonInt(it, maxFlashTime);
    Engine::ReadJsonInt(it, maxJellyCounter);
    Engine::ReadJsonInt(it, minFlashTime);
    Engine::ReadJsonInt(it, normal_bulletDamage);
    Engine::ReadJsonInt(it, powerful_bulletDamage);
    Engine::ReadJsonInt(it, reduceSpawnTime);
}

void flashiBOI_comp::WriteJson(Json::Value& json)
{
    Json::Value& me = json["flashiBOI_comp"];
    me["Attackdistance"] = Attackdistance;
    // JellyStep moves this value during play, so a save stores the pause as it stands at that
    // moment.
    me["flashPlayerTimer"] = flashPlayerTimer;
    me["increaseSpawnTime"] = increaseSpawnTime;
    me["jellyEffectCount"] = jellyEffectCount;
    me["jellyMaxTime"] = jellyMaxTime;
    me["jellyReduceCounter"] = jellyReduceCounter;
    me["maxFlashTime"] = maxFlashTime;
    me["maxJellyCounter"] = maxJellyCounter;
    me["minFlashTime"] = minFlashTime;
    me["normal_bulletDamage"] = normal_bulletDamage;
    me["powerful_bulletDamage"] = powerful_bulletDamage;
    me["reduceSpawnTime"] = reduceSpawnTime;
}

void flashiBOI_comp::Inspect()
{
    DragIntSetting("attackDistance", Attackdistance);
    DragIntSetting("flashPlayerTimer", flashPlayerTimer);
    DragIntSetting("increaseSpawnTime", increaseSpawnTime);
    DragIntSetting("reduceSpawnTime", reduceSpawnTime);
    DragIntSetting("jellyEffectCount", jellyEffectCount);
    DragIntSetting("jellyMaxTime", jellyMaxTime);
    DragIntSetting("jellyReduceCounter", jellyReduceCounter);
    DragIntSetting("maxFlashTime", maxFlashTime);
    DragIntSetting("minFlashTime", minFlashTime);
    DragIntSetting("maxJellyCounter", maxJellyCounter);
    DragIntSetting("normal_bulletDamage", normal_bulletDamage);
    DragIntSetting("powerful_bulletDamage", powerful_bulletDamage);
}
