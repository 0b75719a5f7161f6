#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class Sprite;
}

// Marks a checkpoint: its flag animation waits on its first frame until the hero's
// life component activates it (the hero then records the respawn point and lets the
// animation play once).
class checkpoint_logic_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;

    // Seconds per frame of the flag animation.
    static constexpr float FrameDelay = 0.06f;

    bool activated = false;
    Engine::Held<Engine::Sprite> sprite = nullptr;
};
