// Named states, the initial "Dummy" state and change requests.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/StateMachine.h"

#include <gtest/gtest.h>

namespace
{
    // File-wide, so it outlives the machines and can still take the entries written while they are
    // destroyed.
    std::vector<std::string> log;

    // Records its hooks and its destruction.
    struct Recording : Engine::State
    {
        using Engine::State::State;
        // Runs before the base part is destroyed, so the name can still be read here.
        ~Recording() override { log.push_back("delete " + name); }
        void Enter() override { log.push_back("enter " + name); }
        void Exit() override { log.push_back("exit " + name); }
        void Update() override { log.push_back("update " + name); }
    };

    // The log is shared by all tests, so each starts by clearing what the previous one's
    // destructors wrote. The owner is a fixture member and outlives a machine local to the test
    // body.
    class Machine : public ::testing::Test
    {
    protected:
        void SetUp() override { log.clear(); }
        Engine::GameObject owner{"Enemy"};
    };
}

TEST_F(Machine, AddStateTakesNewNamesAndDeletesWhatItRefuses)
{
    StateMachine machine(&owner);
    EXPECT_FALSE(machine.AddState(nullptr));
    EXPECT_TRUE(machine.AddState(new Recording("Idle")));
    EXPECT_TRUE(machine.AddState(new Recording("Patrol")));
    auto* firstIdle = machine.GetState("Idle");

    // The machine takes the pointer over even when it refuses it, so a caller must not use or
    // delete the state after a failed add.
    EXPECT_FALSE(machine.AddState(new Recording("Idle")));
    EXPECT_EQ(log, std::vector<std::string>{"delete Idle"}); // the refused one, not ours
    ASSERT_EQ(machine.states.size(), 2u);
    EXPECT_EQ(machine.GetState("Idle"), firstIdle);
    EXPECT_EQ(machine.GetState("Nope"), nullptr);
    // Adding a state also links it to its machine and that machine's owner.
    for (const auto& state : machine.states)
    {
        EXPECT_EQ(state->machine, &machine);
        EXPECT_EQ(state->owner, &owner);
    }
}

TEST_F(Machine, InitialStateIsDummyEnteredOnce)
{
    StateMachine machine(&owner);
    machine.AddState(new Recording("Idle"));
    machine.SetInitialState(); // no "Dummy" yet: nothing
    EXPECT_EQ(machine.currentState, nullptr);
    EXPECT_TRUE(log.empty());

    machine.AddState(new Recording("Dummy"));
    machine.SetInitialState();
    Engine::State* dummy = machine.GetState("Dummy");
    EXPECT_EQ(machine.initialState, dummy);
    EXPECT_EQ(machine.currentState, dummy);
    // The next state equals the current one, so no change is pending after the start.
    EXPECT_EQ(machine.nextState, dummy);
    EXPECT_EQ(log, std::vector<std::string>{"enter Dummy"});
}

TEST_F(Machine, ChangeStateRecordsTheMachinesOwnStateOfThatName)
{
    StateMachine machine(&owner);
    machine.AddState(new Recording("Dummy"));
    machine.AddState(new Recording("Patrol"));
    machine.SetInitialState();
    Engine::State* patrol = machine.GetState("Patrol");

    machine.ChangeState(patrol);
    EXPECT_EQ(machine.nextState, patrol);
    EXPECT_EQ(machine.currentState, machine.GetState("Dummy")); // the owner switches

    // Requests are matched by name. The machine records its own "Dummy", not the address of this
    // local object, which it does not own.
    Recording lookAlike("Dummy");
    machine.ChangeState(&lookAlike);
    EXPECT_EQ(machine.nextState, machine.GetState("Dummy"));

    // An unknown name and a null pointer both leave the earlier request standing.
    Recording stranger("Chase");
    machine.ChangeState(&stranger);
    machine.ChangeState(nullptr);
    EXPECT_EQ(machine.nextState, machine.GetState("Dummy"));
}

TEST_F(Machine, InternalHooksRunThePlainOnesAndTheMachineFreesItsStates)
{
    {
        // The inner scope destroys the machine before the log is compared, which is how "delete
        // Idle" comes to be its last entry.
        StateMachine machine(&owner);
        machine.AddState(new Recording("Idle"));
        Engine::State* idle = machine.GetState("Idle");
        idle->InternalEnter();
        idle->InternalUpdate();
        idle->InternalExit();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "update Idle", "exit Idle", "delete Idle"}));

    StateMachine machine(&owner);
    machine.AddState(new Recording("Dummy"));
    machine.SetInitialState();
    // Freeing the states must also clear the pointers to them, or they would dangle while the
    // machine lives on.
    machine.DeleteStates();
    EXPECT_TRUE(machine.states.empty());
    EXPECT_EQ(machine.currentState, nullptr);
    EXPECT_EQ(machine.nextState, nullptr);
}
