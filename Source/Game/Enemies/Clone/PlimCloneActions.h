#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Game/Player/SkeletonTracks.h"

#include <memory>

class PlimClone;
class life_comp;
namespace Engine
{
    namespace physics
    {
        class RigidBody;
    }
}

// The clone's animations: "AntiIdle" on track 0, and the shot ("AntiShot" on track 1,
// "AntiAim" on track 2) for a short window each time the clone fires.
class PlimCloneActions : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;

    // The skeleton is given time to settle before the first shot animation.
    static constexpr int WarmUpUpdates = 100;
    static constexpr int ShotWindow = 40;
    static constexpr int FirstShotWindow = 45;

    Engine::Held<PlimClone> clone = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::Held<Engine::physics::RigidBody> body = nullptr;
    int warmUp = 0;
    bool firstStartPending = true;
    bool ready = true;
    bool playing = true;
    int frames = 0;
    int window = ShotWindow;

    std::unique_ptr<SkeletonTracks> tracks;

private:
    void StartShot(int length);
};
