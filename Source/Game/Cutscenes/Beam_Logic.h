#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class ATransformComp;
    class Camera;
    class GameObject;
    class SkeletonRenderable;
}

// The final tractor beam. Invisible until the hero touches it; then it shows its
// looping "Beam", takes the controls away, pans the camera and, after the exit phase,
// asks for the credits (every frame from then on, until the level changes).
class Beam_Logic : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;
    void OnEvent(Engine::Event* event) override;

    // Frames after the level start in which the beam does nothing.
    static constexpr int StartDelayFrames = 10;
    static constexpr float ClockStep = 0.01f;
    static constexpr float PanLength = 2.35f;
    static constexpr float ExitLength = 1.3f;
    static constexpr float BeamAlpha = 0.77f;
    static constexpr float PanScale = 80.0f;
    static constexpr float DriftX = 0.6f;
    // The camera sinks this far per pan frame; the follow keeps pulling it back up.
    static constexpr float PanDropY = 35.0f;

    bool triggered = false;
    Engine::Held<Engine::SkeletonRenderable> skeleton = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::GameObject* cameraObject = nullptr;
    Engine::Held<Engine::ATransformComp> cameraTransform = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::Camera> camera = nullptr;
    bool startDelay = false;
    int startCounter = 0;
    float panClock = 0.0f;
    float panLength = 0.0f;
    float exitClock = 0.0f;
    float exitLength = 0.0f;
};
