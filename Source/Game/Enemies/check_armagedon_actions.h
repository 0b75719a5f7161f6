#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"
#include "Game/Player/SkeletonTracks.h"

#include <memory>
#include <string>

namespace Engine
{
    class ATransformComp;
    class SkeletonRenderable;
}
class Armagedon;
class AudioVoice;
class life_comp;

// Plays the rolling enemy's skeleton animations and sounds, one frame behind its state:
// each frame shows the animation chosen in the frame before. It also ends the enemy:
// after the death animation it removes the object.
class check_armagedon_actions : public Engine::ILogic
{
public:
    enum AnimationState
    {
        Idle = 0,
        RollAnimation = 1,
        Lift = 2,
        Kill = 3,
        Jump = 4,
        Damage = 5,
    };

    void Initialize() override;
    void Update() override;
    void Shutdown() override;

    // Death over hurt over the enemy's own state.
    static int ChooseAnimationState(int armagedonState, bool dead, bool hit);
    static const char* AnimationName(int animationState);

    static constexpr uint32_t DeathDelayMs = 1767;
    static constexpr uint32_t DamageDelayMs = 500;
    static constexpr float TimeScale = 1.5f;

    Engine::Held<Armagedon> armagedon = nullptr;
    Engine::Held<Engine::SkeletonRenderable> skeleton = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    // The first frame shows "Lift".
    int animationState = Lift;
    float volume = 0.0f;
    // The idle growl sounds once each time the enemy settles into idle.
    bool idleSound = true;
    Timer deathClock;
    Timer damageClock;
    uint32_t deathDelay = DeathDelayMs;
    uint32_t damageDelay = DamageDelayMs;
    std::unique_ptr<SkeletonTracks> tracks;

    // The roll rumble is one voice for every rolling enemy.
    static AudioVoice* rollVoice;

private:
    // Sets the state's animation unless it is already current; true when it was set.
    bool SetAnew(int state);
    void Play(int state);
};
