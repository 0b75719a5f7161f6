/*
 * Shakes the camera by adding random offsets to its position on each update. A collision with the
 * target tag arms the clocks and records the area's box; Update then steps the shake and tests
 * whether the player has left that box. The mode decides what follows a finished shake, through
 * three flags: shaking marks a shake in progress, armed lets a new touch start one, and
 * canTrigger, once cleared, silences the area until Initialize runs again.
 */
#include "Game/Cameras/camera_shake_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/World/ComponentLookup.h"

#include "Engine/Core/GameRandom.h"

#include <imgui.h>
#include <json/json.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
    // Odd draws step backwards.
    float SignOf(int draw)
    {
        // 100 is even, so the remainder keeps the parity of the draw: 137 gives 37, which is odd,
        // and the step goes backwards.
        return (draw % 100) % 2 != 0 ? -1.0f : 1.0f;
    }

    // A negative time from a file or the editor counts as none, not as ages.
    uint32_t Milliseconds(int ms)
    {
        // Converted directly, -1000 would wrap to 4294966296, which is over 49 days.
        return ms > 0 ? uint32_t(ms) : 0u;
    }
}

// One pointer serves all areas, so replacing it changes the source for each of them.
int (*camera_shake_comp::random)() = &Engine::GameRandom;

int camera_shake_comp::ModeOfType(int type)
{
    switch (type)
    {
    case 1: return RepeatAndReuse;
    case 2: return OnceAndReuse;
    case 3: return RepeatNotReuse;
    default: return OnceNotReuse;
    }
}

void camera_shake_comp::Initialize()
{
    shaking = false;
    const auto* collider = ComponentOf<Engine::physics::BoxCollider>(owner, "BoxCollider");
    boxWidth = collider ? collider->Size.x : 0.0f;
    boxHeight = collider ? collider->Size.y : 0.0f;
    areaThreshold = boxWidth * boxHeight;
    Engine::GameObject* player = GameStateManager::FindObjectByName("player");
    Engine::GameObject* cameraObject = GameStateManager::FindObjectByName("CameraGO");
    playerTransform = player ? player->transform : nullptr;
    transform = owner ? owner->transform : nullptr;
    cameraTransform = cameraObject ? cameraObject->transform : nullptr;
    const auto* playerCollider = ComponentOf<Engine::physics::BoxCollider>(player, "BoxCollider");
    playerWidth = playerCollider ? playerCollider->Size.x : 0.0f;
    playerHeight = playerCollider ? playerCollider->Size.y : 0.0f;
    canTrigger = true;
    armed = true;
}

void camera_shake_comp::StartShake()
{
    shaking = true;
    // Worked out anew for each shake, so values changed in the editor apply from the next one. A
    // force of 2 gives an amplitude of 0.2.
    amplitude = shakeForce / ForceDivisor;
    duration = maxDuration * MsPerSecond;
    wait = max_time_between_shake_editor * MsPerSecond;
}

void camera_shake_comp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other || !armed || shaking || collision->other->tag != target)
        return;
    StartShake();
    if (!shakeClock.IsStarted())
        shakeClock.Start();
    if ((mode == RepeatAndReuse || mode == RepeatNotReuse) && !waitClock.IsStarted())
        waitClock.Start();
    // The box stays where the area was at the touch; LeaveTest does not follow an area that moves
    // afterwards.
    if (transform)
        box.Record(transform->localPosition.x, transform->localPosition.y, boxWidth, boxHeight);
}

void camera_shake_comp::Update()
{
    switch (mode)
    {
    case RepeatAndReuse:
        if (shaking)
        {
            ShakeStep();
            LeaveTest();
        }
        break;
    case OnceAndReuse:
        if (shaking && armed)
            ShakeStep();
        // Tested even when no shake is running: ShakeStep disarms the area when its one shake
        // ends, and only this test arms it again after the player leaves.
        LeaveTest();
        break;
    case RepeatNotReuse:
        if (canTrigger && shaking)
        {
            ShakeStep();
            // Leaving is final here: once canTrigger is false this branch is skipped, even though
            // shaking stays set.
            canTrigger = !LeaveTest();
        }
        break;
    default:
        // A later touch can set shaking again, but canTrigger stays false after the first shake
        // and keeps it from moving the camera.
        if (shaking && canTrigger)
            ShakeStep();
        break;
    }
}

void camera_shake_comp::ShakeStep()
{
    if (shakeClock.ElapsedMs() < Milliseconds(duration))
    {
        // Drawn into locals to fix the order, signs first and then sizes, and drawn even without a
        // camera, so each step uses up four numbers. A size draw of 0 to 32767 scales to 1 to 2,
        // so an amplitude of 0.2 moves each axis by 0.2 to 0.4.
        const int r1 = random();
        const int r2 = random();
        const int r3 = random();
        const int r4 = random();
        if (cameraTransform)
        {
            cameraTransform->localPosition.x += (float(r3) / RandomMax + 1.0f) * SignOf(r1) * amplitude;
            cameraTransform->localPosition.y += (float(r4) / RandomMax + 1.0f) * SignOf(r2) * amplitude;
        }
        return;
    }
    if (shakeClock.IsStarted())
        shakeClock.Stop();
    switch (mode)
    {
    case OnceNotReuse:
        canTrigger = false;
        shaking = false;
        break;
    case OnceAndReuse:
        armed = false;
        shaking = false;
        break;
    default:
        // The repeating modes start the next shake once the wait is over.
        if (waitClock.ElapsedMs() > Milliseconds(wait))
        {
            // The wait clock starts along with the shake, so the wait is counted from the start of
            // a shake and not from its end: a 2 second shake with a 5 second wait leaves about 3
            // seconds of rest.
            waitClock.Start();
            StartShake();
            shakeClock.Start();
        }
        break;
    }
}

bool camera_shake_comp::LeaveTest()
{
    if (!playerTransform)
        return false;
    // The hero's full width, as the area always measured it.
    const float px = playerTransform->localPosition.x + playerWidth;
    const float py = playerTransform->localPosition.y + playerHeight / 2;
    // Between two opposite sides the distances add up to the full side, so half the sum equals the
    // box area; beyond a side it grows. For a 10 by 4 box centred on the origin, the point (0, 0)
    // gives 80 / 2 = 40, which is inside, while (8, 0) gives 104 / 2 = 52, which is outside.
    const float sum = std::fabs((py - box.top) * boxWidth) + std::fabs((py - box.bottom) * boxWidth) +
                      std::fabs((px - box.left) * boxHeight) + std::fabs((px - box.right) * boxHeight);
    if (!(areaThreshold < sum * 0.5f))
        return false;
    // Only this mode cuts a shake short. In mode OnceAndReuse a shake that has begun runs for its
    // full time.
    if (mode == RepeatAndReuse)
    {
        if (shakeClock.IsStarted())
            shakeClock.Stop();
        if (waitClock.IsStarted())
            waitClock.Stop();
        shaking = false;
    }
    armed = true;
    return true;
}

void camera_shake_comp::Shutdown()
{
    cameraTransform = nullptr;
    transform = nullptr;
    playerTransform = nullptr;
}

void camera_shake_comp::ReadJson(Engine::JsonCursor& it)
{
    // The reads pass no member names, so their order alone pairs values with fields. It is the
    // sorted order in which JsonCpp keeps an object's members; a new member must be read at its
    // sorted place.
    Engine::ReadJsonInt(it, maxDuration);
    Engine::ReadJsonInt(it, max_time_between_shake_editor);
    Engine::ReadJsonFloat(it, shakeForce);
    Engine::ReadJsonString(it, target);
    Engine::ReadJsonInt(it, type);
    mode = ModeOfType(type);
}

void camera_shake_comp::WriteJson(Json::Value& json)
{
    Json::Value& me = json["camera_shake_comp"];
    me["maxDuration"] = maxDuration;
    me["max_time_between_shake_editor"] = max_time_between_shake_editor;
    me["shakeForce"] = double(shakeForce);
    me["target"] = target;
    me["type"] = type;
}

void camera_shake_comp::Inspect()
{
    ImGui::DragFloat("force", &shakeForce, 0.5f, 0.0f, 0.0f, "%.3f");
    float seconds = float(maxDuration);
    if (ImGui::DragFloat("time ", &seconds, 0.5f, 0.0f, 0.0f, "%.0f"))
        maxDuration = int(seconds);
    float between = float(max_time_between_shake_editor);
    if (ImGui::DragFloat("wait time", &between, 0.5f, 0.0f, 0.0f, "%.0f"))
        max_time_between_shake_editor = int(between);
    char text[TargetFieldBytes];
    // strncpy adds no terminator when the tag fills the 29 characters, so the last byte is set by
    // hand.
    std::strncpy(text, target.c_str(), sizeof text - 1);
    text[sizeof text - 1] = '\0';
    // Written back only when edited, so a longer tag from a file is not cut.
    if (ImGui::InputText("target", text, sizeof text))
        target = text;
    float typeValue = float(type);
    if (ImGui::DragFloat("mode ", &typeValue, 1.0f, 0.0f, 0.0f, "%.0f"))
        type = int(typeValue);
    ImGui::Text(" 1 = Repeat and reuse");
    ImGui::Text(" 2 = Once and reuse");
    ImGui::Text(" 3 = Repeat and NOT reuse");
    ImGui::Text(" 4 = Once and NOT reuse");
    mode = ModeOfType(type);
}
