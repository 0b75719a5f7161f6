#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

class player_movement_comp;

// Kept on the hero for its files; it notices contacts and does nothing with them.
class ground_detection_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;
    void OnEvent(Engine::Event* event) override;

    Engine::Held<player_movement_comp> movement = nullptr;
};
