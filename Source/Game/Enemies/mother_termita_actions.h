#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

#include <memory>

namespace Engine
{
    class ATransformComp;
    class SkeletonRenderable;
}
class SkeletonTracks;
class enemy1_comp;
class life_comp;

// The spawning mother's looks and voice: one animation and one sound per state of
// her enemy1_comp, started when the state's animation is not already playing.
class mother_termita_actions : public Engine::ILogic
{
public:
    mother_termita_actions();
    ~mother_termita_actions() override;

    void Initialize() override;
    void Update() override;
    void Shutdown() override;

    struct Look
    {
        const char* animation;
        bool loop;
        const char* sound;
    };
    // By the mother's state: idle, hurt, giving birth, dead.
    static const Look Looks[4];

    Engine::Held<enemy1_comp> mother = nullptr;
    Engine::Held<Engine::SkeletonRenderable> renderable = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    int animationState = 0;
    float volume = 0.0f;

private:
    std::unique_ptr<SkeletonTracks> skeleton;
};
