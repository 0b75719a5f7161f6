#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

#include <memory>

namespace Engine
{
    class ATransformComp;
}
class SkeletonTracks;

// A harmless prop: runs back and forth between two points either side of where it
// starts and pauses at each end.
class rat : public Engine::ILogic
{
public:
    rat();
    ~rat() override;

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;

    enum State
    {
        RunLeft = 0,
        RunRight = 1,
        Pause = 2,
    };

    // Initialize puts these back whatever the level file held.
    static constexpr float Range = 10.0f;
    static constexpr float Speed = 0.4f;
    static constexpr int PauseLength = 30;

    float range = Range;
    float speed = Speed;
    float leftBound = 0.0f;
    float rightBound = 0.0f;
    int state = RunLeft;
    // 0 left, 1 right: the run that ended last.
    int lastDirection = 0;
    int pauseCounter = 0;
    int pauseLength = PauseLength;
    Engine::Held<Engine::ATransformComp> transform = nullptr;

private:
    // Once the first animation is playing, later ones replace it on track 0.
    void Show(const char* animation);

    std::unique_ptr<SkeletonTracks> skeleton;
};
