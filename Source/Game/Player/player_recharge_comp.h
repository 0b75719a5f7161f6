#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class GameObject;
}
class AudioVoice;
class player_shoot_comp;

// The recharge stance: while S is held (or on each press of pad B) the hero stands
// still, cannot shoot and plays its recharge animation and sound.
class player_recharge_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;

    static constexpr int RechargeFrames = 30;
    static constexpr float SoundVolume = 0.1f;

    int counterToRecharge = 0;
    int max_counterToRecharge = RechargeFrames;
    bool activateRecharge = false;
    Engine::Held<player_shoot_comp> shoot = nullptr;
    Engine::GameObject* player = nullptr;

    // The last recharge sound, shared by every hero so that it never plays twice at once.
    static AudioVoice* lastRechargeVoice;

private:
    void CheckRechargeInput();
};
