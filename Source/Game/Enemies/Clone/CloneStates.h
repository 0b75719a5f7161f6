#pragma once
#include "Engine/Core/StateMachine.h"

// The clone's movement modes. "Dummy" leaves the clone to its body; "Idle" waits on
// the shared clock and then patrols; "Patrol" places the clone on the shared path.
class CloneIdle : public Engine::State
{
public:
    CloneIdle() : Engine::State("Idle") {}
    void Update() override;

    static constexpr uint32_t WaitMs = 2000;
};

class ClonePatrol : public Engine::State
{
public:
    explicit ClonePatrol(Engine::GameObject* patroller) : Engine::State("Patrol"), object(patroller) {}
    void Update() override;

    // The path's points lie this far either side of where the patrol began.
    static constexpr float Reach = 5.0f;
    static constexpr float StepPerFrame = 0.1f;

    Engine::GameObject* object = nullptr;
    bool pathBuilt = false;
};

class CloneDummy : public Engine::State
{
public:
    CloneDummy() : Engine::State("Dummy") {}
};

// Asks the machine for its state of that name at its next step.
void RequestCloneState(StateMachine* machine, const char* name);
