/*
 * Runs the clone's wait and patrol, which hand over to each other through state requests and share
 * one path and one clock between clones.
 */
#include "Game/Enemies/Clone/CloneStates.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Game/Enemies/Clone/PatrolPath.h"
#include "Game/Enemies/Clone/PlimClone.h"

void RequestCloneState(StateMachine* machine, const char* name)
{
    if (machine)
        machine->ChangeState(machine->GetState(name));
}

void CloneIdle::Update()
{
    if (!cloneIdleClock.IsStarted())
        cloneIdleClock.Start();
    if (cloneIdleClock.ElapsedMs() <= WaitMs)
        return;
    RequestCloneState(machine, "Patrol");
    // Stopped so that the next Idle, in whichever clone, starts a fresh wait.
    cloneIdleClock.Stop();
}

void ClonePatrol::Update()
{
    if (!object || !object->transform)
        return;
    glm::vec3& position = object->transform->localPosition;
    PatrolPath& path = clonePatrolPath;
    // A lap runs left, back, right and back: from x = 2 it visits -3, 2, 7 and 2, which is 20
    // units or about 200 updates.
    if (!pathBuilt)
    {
        const float x = position.x;
        path.Clear();
        path.AddPoint(0.0f, {x, 0.0f});
        path.AddPoint(0.0f, {x - Reach, 0.0f});
        path.AddPoint(0.0f, {x, 0.0f});
        path.AddPoint(0.0f, {x + Reach, 0.0f});
        path.AddPoint(0.0f, {x, 0.0f});
        pathBuilt = true;
    }
    const glm::vec2 at = path.Sample();
    position = glm::vec3(at, 0.0f);

    const float length = path.Length();
    path.travelled = glm::clamp(path.travelled + StepPerFrame, 0.0f, length);
    if (path.travelled == length)
    {
        path.travelled = 0.0f;
        // An odd draw keeps the path for another lap; an even one makes the next patrol centre on
        // where the clone then stands.
        if (PlimClone::Random() % 2 == 0)
        {
            pathBuilt = false;
            RequestCloneState(machine, "Idle");
        }
    }
}
