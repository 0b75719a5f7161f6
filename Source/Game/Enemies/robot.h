#pragma once
#include "Engine/Core/ILogic.h"

#include <memory>

class SkeletonTracks;

// A harmless prop that stands idle and jumps on a fixed rhythm.
class robot : public Engine::ILogic
{
public:
    robot();
    ~robot() override;

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;

    // Frames: the first idle phase lasts one frame, every later one this long.
    static constexpr int IdleLength = 400;
    static constexpr int JumpLength = 180;

    bool jumping = false;
    int idleCounter = 0;
    int idleLength = 0;
    int jumpCounter = 0;
    int jumpLength = JumpLength;

private:
    void Show(const char* animation);

    std::unique_ptr<SkeletonTracks> skeleton;
};
