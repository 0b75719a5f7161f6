#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

namespace Engine
{
    class ATransformComp;
    class GameObject;
    class SkeletonRenderable;
}
class life_comp;

// A stationary enemy that flashes when the hero comes near: its skeleton plays "Flash",
// and from 1.6 s into the flash until about 1.5 s after it the system mouse pointer is
// pushed round in small circles, which spoils the hero's aim. Jellies stuck on it
// lengthen the pause between flashes. It never hurts the hero itself.
class flashiBOI_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void OnEvent(Engine::Event* event) override;

    void JellyStep();
    // One frame of the pointer's circling.
    void PushCursor();

    static constexpr float FlashLengthMs = 3266.7f;
    // The pointer circling starts in this window of the flash (both ends excluded)...
    static constexpr uint32_t CursorWindowOpenMs = 1600;
    static constexpr uint32_t CursorWindowCloseMs = 1800;
    // ...and lasts this long after the window last opened.
    static constexpr uint32_t CursorPushMs = 1500;
    static constexpr uint32_t CircleRestartMs = 2000;
    static constexpr float CircleRadiusPixels = 10.0f;
    // Turns the circle clock's milliseconds into the angle (taken as radians).
    static constexpr float CircleAngleScale = 180.0f / 3.1415927f;
    static constexpr int KillDamage = 100;

    // Settings (the level's "flashiBOI_comp" section).
    int Attackdistance = 6;
    int flashPlayerTimer = 1000;
    int increaseSpawnTime = 100;
    int reduceSpawnTime = 500;
    int maxFlashTime = 4000;
    int minFlashTime = 2000;
    int jellyEffectCount = 5;
    int maxJellyCounter = 5;
    int jellyMaxTime = 2000;
    int jellyReduceCounter = 1;
    int normal_bulletDamage = 0;
    int powerful_bulletDamage = 100;

    // Run-time state.
    int jellyCount = 0;
    bool flashing = false;
    float distance = 0.0f;
    Timer startClock;
    Timer jellyClock;
    Timer circleClock;
    Timer cursorWindowClock;
    Timer flashClock;

    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::Held<Engine::SkeletonRenderable> skeleton = nullptr;

    // The pointer the flash pushes (desktop pixels); tests put recording ones here.
    static bool (*getCursor)(int& x, int& y);
    static void (*setCursor)(int x, int y);
};
