#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Game/Levels/PlayableLevel.h"

// The tutorial. Its level file is "TutorialLevel": the hero learns to run, jump and
// shoot, earns the jelly at the "jellyAchieve" trigger and leaves in the ship. The
// event bases are kept for gameplay events; none is handled yet.
class Level_Tutorial : public PlayableLevel, public Engine::EventHandler, public Engine::Listener
{
public:
    Level_Tutorial() : PlayableLevel("TutorialLevel") {}

    void Initialize() override;
    void Update() override;
    void HandleEvent(Engine::Event* event) override { EventHandler::HandleEvent(event); }

    // No jelly until the hero reaches the "jellyAchieve" trigger.
    static constexpr int NoJelly = -1;
};
