#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

#include <glm/glm.hpp>
#include <string>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    class SkeletonRenderable;
}

// A control hint projected above a small pedestal: it opens when the hero comes within
// `Range` along x, idles while the hero stays, and closes again when the hero walks
// off. The hint shown depends on `Mode` and, for the movement and jelly hints, on
// whether a game controller is connected when the level starts.
class Hologram : public Engine::ILogic
{
public:
    enum State
    {
        Closing = 0,
        Idle = 1,
        Opening = 2,
        Closed = 3,
    };

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;

    // The open, close and idle names of the current mode, for the controller's presence now.
    void SetAnimationNames();

    static constexpr int ModeCount = 6;
    static constexpr int TransitionFrames = 40;
    static constexpr float IdleTimeScale = 0.3f;

    int Mode = 0;
    float Range = 5.0f;
    int state = Closing;
    int openingCounter = 0;
    int closingCounter = 0;
    int openLength = TransitionFrames;
    int closeLength = TransitionFrames;
    std::string openName;
    std::string closeName;
    std::string idleName;
    std::string closedName = "Idle Static";
    int editedMode = 0;
    Engine::Held<Engine::SkeletonRenderable> skeleton = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    glm::vec3 offset{0.0f};

private:
    void AnimationStep();
    // Sets the animation on track 0 unless it already plays there.
    void Show(const std::string& name, bool loop);
};
