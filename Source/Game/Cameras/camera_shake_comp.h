#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"
#include "Game/Cameras/TriggerBox.h"

#include <string>

namespace Engine
{
    class ATransformComp;
}

// A trigger area that shakes "CameraGO" with random steps while an object with the
// target tag is inside. The follow camera pulls it back over the next frames.
class camera_shake_comp : public Engine::ILogic
{
public:
    // The four ways an area repeats, as `type` 1..4 names them in the editor.
    enum Mode
    {
        RepeatAndReuse = 0,
        OnceAndReuse = 1,
        RepeatNotReuse = 2,
        OnceNotReuse = 3,
    };

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void OnEvent(Engine::Event* event) override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;

    // Types 1, 2 and 3 give their own mode; anything else shakes once for good.
    static int ModeOfType(int type);
    // True when the target's test point is outside the recorded box (its edge counts
    // as inside); re-arms the area and, in mode 0, ends the shake.
    bool LeaveTest();

    // The step size is the force divided by this.
    static constexpr float ForceDivisor = 10.0f;
    static constexpr int MsPerSecond = 1000;
    // The largest value the random source returns.
    static constexpr float RandomMax = 32767.0f;
    static constexpr int TargetFieldBytes = 30;

    float shakeForce = 2.0f;
    int maxDuration = 0;
    int max_time_between_shake_editor = 0;
    std::string target = "player";
    int type = 1;
    int mode = RepeatAndReuse;
    float amplitude = 0.0f;
    int duration = 0;
    int wait = 0;
    bool shaking = false;
    // Both set by Initialize.
    bool armed = false;
    bool canTrigger = false;
    Timer shakeClock;
    Timer waitClock;
    Engine::Held<Engine::ATransformComp> cameraTransform = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    TriggerBox box;
    float areaThreshold = 0.0f;
    float playerWidth = 0.0f;
    float playerHeight = 0.0f;

    // The game's random numbers (0..32767); tests script their own.
    static int (*random)();

private:
    void StartShake();
    void ShakeStep();
};
