#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Game/Levels/PlayableLevel.h"

// Level 1-1. Its level file is "1_1_Level": the forest with its lore stones. The event
// bases are kept for gameplay events; none is handled yet.
class Level_0 : public PlayableLevel, public Engine::EventHandler, public Engine::Listener
{
public:
    Level_0() : PlayableLevel("1_1_Level") {}

    void Initialize() override;
    void Update() override;
    void HandleEvent(Engine::Event* event) override { EventHandler::HandleEvent(event); }

private:
    // The rolling guard "dozorBoio" starts with its left flag cleared.
    static void ReleaseRollingGuard();
};
