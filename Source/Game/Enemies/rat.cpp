/*
 * Walks an object back and forth with a three-state machine. Initialize centres the two bounds on
 * the starting x, and each Update advances one frame: a run steps until its bound is passed, then
 * Pause counts frames and uses lastDirection to start the opposite run. Speed and pause length are
 * per frame, not per second. The movement needs only the transform; without a skeleton it goes on
 * unanimated.
 */
#include "Game/Enemies/rat.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Game/Player/SkeletonTracks.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>

rat::rat() = default;
rat::~rat() = default;

void rat::Initialize()
{
    skeleton = SkeletonTracks::Of(owner);
    if (skeleton)
        skeleton->Play("Idle");
    else
        std::printf("rat on %s has no SkeletonRenderable\n", owner ? owner->name.c_str() : "?");
    transform = owner ? owner->transform : nullptr;
    range = Range;
    speed = Speed;
    const float x = transform ? transform->localPosition.x : 0.0f;
    leftBound = x - range;
    rightBound = x + range;
    state = RunLeft;
    lastDirection = 0;
    pauseCounter = 0;
    pauseLength = PauseLength;
}

void rat::Show(const char* animation)
{
    if (skeleton)
        skeleton->Start(0, animation, true);
}

void rat::Update()
{
    if (!transform)
        return;
    glm::vec3& position = transform->localPosition;
    glm::vec3& scale = transform->localScale;
    // Lets a run start its animation and set its facing only on the change into it; a positive x
    // scale goes with running left.
    const bool running = skeleton && skeleton->Current() == "Run";
    switch (state)
    {
    case RunLeft:
        if (!running)
        {
            Show("Run");
            scale.x = std::fabs(scale.x);
        }
        // The bound is tested before the step, so the rat may stop up to one step, 0.4, beyond it.
        if (position.x < leftBound)
        {
            lastDirection = 0;
            state = Pause;
        }
        else
            position.x -= speed;
        break;
    case RunRight:
        if (!running)
        {
            Show("Run");
            scale.x = -std::fabs(scale.x);
        }
        if (position.x > rightBound)
        {
            lastDirection = 1;
            state = Pause;
        }
        else
            position.x += speed;
        break;
    case Pause:
        Show("Idle");
        // Tested before counting: with a length of 30, 31 frames raise the counter to 31 and the
        // 32nd leaves the pause.
        if (pauseCounter > pauseLength)
        {
            pauseCounter = 0;
            state = lastDirection == 0 ? RunRight : RunLeft;
        }
        else
            ++pauseCounter;
        break;
    default:
        break;
    }
}

void rat::Shutdown()
{
    skeleton.reset();
    transform = nullptr;
}

void rat::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonFloat(it, range);
    Engine::ReadJsonFloat(it, speed);
}

void rat::WriteJson(Json::Value& json)
{
    Json::Value& me = json["rat"];
    me["range"] = double(range);
    me["speed"] = double(speed);
}
