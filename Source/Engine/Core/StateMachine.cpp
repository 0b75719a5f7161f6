#include "Engine/Core/StateMachine.h"

bool StateMachine::AddState(Engine::State* state)
{
    if (!state)
        return false;
    if (GetState(state->name))
    {
        // The caller handed it over; nobody else will free it.
        delete state;
        return false;
    }
    state->machine = this;
    state->owner = owner;
    states.emplace_back(state);
    return true;
}

Engine::State* StateMachine::GetState(const std::string& name) const
{
    for (const auto& state : states)
        if (state->name == name)
            return state.get();
    return nullptr;
}

void StateMachine::SetInitialState()
{
    Engine::State* dummy = GetState(InitialStateName);
    if (!dummy)
        return;
    initialState = currentState = nextState = dummy;
    dummy->InternalEnter();
}

void StateMachine::ChangeState(const Engine::State* state)
{
    // A look-alike from outside would run without machine or owner: ours runs instead.
    if (Engine::State* own = state ? GetState(state->name) : nullptr)
        nextState = own;
}

void StateMachine::DeleteStates()
{
    currentState = nextState = initialState = nullptr;
    states.clear();
}
