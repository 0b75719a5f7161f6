#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    class SkeletonRenderable;
}

// A plant that opens its bloom when the hero comes within `range` along x and closes
// it again when the hero walks off.
class focus : public Engine::ILogic
{
public:
    enum State
    {
        Closing = 0,
        Open = 1,
        Shaking = 2,  // shown by its animation; nothing leads here yet
        Opening = 3,
        Closed = 4,
    };

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;

    static constexpr int TransitionFrames = 40;

    float range = 5.0f;
    int state = Closed;
    int openingCounter = 0;
    int closingCounter = 0;
    int openLength = TransitionFrames;
    int closeLength = TransitionFrames;
    Engine::Held<Engine::SkeletonRenderable> skeleton = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    glm::vec3 offset{0.0f};

private:
    void AnimationStep();
    void Show(const char* name);
};
