#pragma once
#include <memory>
#include <string>
#include <vector>

class StateMachine;

namespace Engine
{
    class GameObject;

    // One named behaviour of a machine. The Internal* hooks are what the owner calls;
    // by default they run the plain ones.
    class State
    {
    public:
        explicit State(const std::string& stateName) : name(stateName) {}
        virtual ~State() = default;

        virtual void Enter() {}
        virtual void Exit() {}
        virtual void Update() {}
        virtual void InternalEnter() { Enter(); }
        virtual void InternalExit() { Exit(); }
        virtual void InternalUpdate() { Update(); }

        std::string name;
        StateMachine* machine = nullptr;
        GameObject* owner = nullptr;
    };
}

// Named states of one game component. The machine only records the current and the
// next state; the owning component performs exit, switch and enter in its update.
// Owns its states, so it cannot be copied.
class StateMachine
{
public:
    StateMachine() = default;
    explicit StateMachine(Engine::GameObject* ownerObject) : owner(ownerObject) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;
    ~StateMachine() { DeleteStates(); }

    // Takes ownership. A state whose name is taken is refused and deleted; returns
    // whether the state was kept.
    bool AddState(Engine::State* state);
    Engine::State* GetState(const std::string& name) const;
    // "Dummy" becomes the initial, current and next state and is entered.
    void SetInitialState();
    // The next state becomes the machine's own state of that name (none known: no change).
    void ChangeState(const Engine::State* state);
    void DeleteStates();

    std::vector<std::unique_ptr<Engine::State>> states;
    Engine::GameObject* owner = nullptr;
    Engine::State* currentState = nullptr;
    Engine::State* nextState = nullptr;
    Engine::State* initialState = nullptr;

    static constexpr const char* InitialStateName = "Dummy";
};
