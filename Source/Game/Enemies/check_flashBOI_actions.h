#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"
#include "Game/Player/SkeletonTracks.h"

#include <memory>

namespace Engine
{
    class ATransformComp;
    class SkeletonRenderable;
}
class flashiBOI_comp;

// Plays the flashing enemy's skeleton animations and its flash sound: "Idle", "Flash"
// while it flashes (the sound once per flash, 1.5 s in), and "Damage" for at least
// 0.4 s after a bullet or jelly hit.
class check_flashBOI_actions : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void OnEvent(Engine::Event* event) override;

    void PlayIdle();
    void PlayFlash();

    static constexpr uint32_t HitHoldMs = 400;
    static constexpr uint32_t FlashSoundDelayMs = 1500;

    Engine::Held<Engine::SkeletonRenderable> skeleton = nullptr;
    Engine::Held<flashiBOI_comp> flashiBoi = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    float volume = 0.0f;
    Timer hitClock;
    Timer flashAnimationClock;
    Timer idleClock;
    bool flashSoundPending = true;
    std::unique_ptr<SkeletonTracks> tracks;
};
