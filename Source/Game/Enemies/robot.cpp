/*
 * Switches a skeleton between IdleRough and Jump by counting Update calls; jumping says which
 * counter runs, and each counter is reset as its phase ends.
 */
#include "Game/Enemies/robot.h"

#include "Engine/Core/GameObject.h"
#include "Game/Player/SkeletonTracks.h"

#include <json/json.h>

#include <cstdio>

robot::robot() = default;
robot::~robot() = default;

void robot::Initialize()
{
    skeleton = SkeletonTracks::Of(owner);
    if (skeleton)
        skeleton->Play("IdleRough");
    else
        std::printf("robot on %s has no SkeletonRenderable\n", owner ? owner->name.c_str() : "?");
    jumping = false;
    idleCounter = 0;
    jumpCounter = 0;
    idleLength = 0;
    jumpLength = JumpLength;
}

// Later animations replace the first on track 0, so the tracks do not pile up.
void robot::Show(const char* animation)
{
    if (skeleton)
        skeleton->Start(0, animation, true);
}

void robot::Update()
{
    if (!jumping)
    {
        if (idleCounter > idleLength)
        {
            idleCounter = 0;
            jumping = true;
            // The short first phase set in Initialize gives way to the full length here.
            idleLength = IdleLength;
        }
        else
            ++idleCounter;
        if (!jumping)
        {
            Show("IdleRough");
            return;
        }
    }
    // Reached in the same frame that ends the idle phase, so no frame is lost between the two.
    // With a length of 180 Jump shows for 182 frames, since the counter must pass the length
    // before the phase ends.
    Show("Jump");
    if (jumpCounter > jumpLength)
    {
        jumpCounter = 0;
        jumping = false;
    }
    else
        ++jumpCounter;
}

void robot::Shutdown()
{
    skeleton.reset();
}

void robot::WriteJson(Json::Value& json)
{
    json["robot"] = 0;
}
