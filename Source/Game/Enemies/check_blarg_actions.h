#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Game/Player/SkeletonTracks.h"

#include <memory>

namespace Engine
{
    class ATransformComp;
    class SkeletonRenderable;
}
class AudioVoice;
class Blarg;
class life_comp;

// Plays the flying enemy's skeleton animations and sounds from its state: idle (also
// while flying home), diving, attacking, hurt and dying.
class check_blarg_actions : public Engine::ILogic
{
public:
    enum AnimationState
    {
        Idle = 0,
        Descending = 1,
        Attack = 3,
        Damage = 4,
        Death = 5,
    };

    void Initialize() override;
    void Update() override;
    void Shutdown() override;

    // The state whose animation shows: death over everything, flying home looks idle.
    static int ChooseAnimationState(int blargState, bool dead);

    Engine::Held<Blarg> blarg = nullptr;
    Engine::Held<Engine::SkeletonRenderable> skeleton = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    int animationState = Idle;
    float volume = 0.0f;
    std::unique_ptr<SkeletonTracks> tracks;

    // The idle hum is one voice for every flying enemy, so a flock does not drown the level.
    static AudioVoice* idleVoice;
};
