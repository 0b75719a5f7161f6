#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <memory>
#include <string>

namespace Engine
{
    class SkeletonRenderable;
}
class SkeletonTracks;
class mushroomComp;

// The mushroom's looks: its skin ("Mushroom", or "MushroomJelly" while jellied) and
// its animations: idle, the gas puff, the bounce and the flinch at a bullet.
class check_mushroom_actions : public Engine::ILogic
{
public:
    check_mushroom_actions();
    ~check_mushroom_actions() override;

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void OnEvent(Engine::Event* event) override;

    // The idle animation waits until the bounce and the flinch have played out.
    static constexpr uint32_t BounceHoldMs = 1050;
    static constexpr uint32_t DamageHoldMs = 2034;
    static constexpr uint32_t GasLengthMs = 1167;
    static constexpr float BounceTimeScale = 2.0f;

    void PlayBounce();
    void PlayGas();

    Engine::Held<Engine::SkeletonRenderable> renderable = nullptr;
    Engine::Held<mushroomComp> mushroom = nullptr;
    std::string appliedSkin;
    Timer bounceAnimationClock;
    Timer damageAnimationClock;
    Timer gasClock;

private:
    void ApplySkin(const char* skin);

    std::unique_ptr<SkeletonTracks> skeleton;
};
