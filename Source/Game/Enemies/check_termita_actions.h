#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <memory>

namespace Engine
{
    class ATransformComp;
    class SkeletonRenderable;
}
class AudioVoice;
class SkeletonTracks;
class child_enemy_comp;

// A child's looks and voice: it falls or walks by how its height changed over the last
// few frames, and shows its explosion. All children share one walk voice and one
// explosion voice, so a crowd does not drown the level.
class check_termita_actions : public Engine::ILogic
{
public:
    check_termita_actions();
    ~check_termita_actions() override;

    void Initialize() override;
    void Update() override;
    void Shutdown() override;

    static constexpr int SamplePeriod = 5;
    // A drop larger than this between samples counts as falling.
    static constexpr float FallThreshold = -0.1f;
    // Walking and falling show only this long after the child appeared.
    static constexpr uint32_t SettleMs = 1500;
    static constexpr uint32_t ExplosionSoundMs = 1000;
    static constexpr float ExplosionTimeScale = 2.0f;
    static constexpr float ExplosionVolumeScale = 0.5f;

    Engine::Held<Engine::SkeletonRenderable> renderable = nullptr;
    Engine::Held<child_enemy_comp> child = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    int sampleCounter = 0;
    int samplePeriod = SamplePeriod;
    float previousHeight = 0.0f;
    float heightChange = 0.0f;
    Timer clock;
    float volume = 0.0f;

    static AudioVoice* walkVoice;
    static AudioVoice* explosionVoice;

private:
    void SampleHeight(float y);
    void ShowExplosion();

    std::unique_ptr<SkeletonTracks> skeleton;
};
