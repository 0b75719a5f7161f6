#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class ATransformComp;
    class Camera;
    class GameObject;
    class Sprite;
    namespace physics
    {
        class BoxCollider;
        class RigidBody;
    }
}
class player_movement_comp;

// The tutorial's ending, started when the hero touches this trigger: the hero walks
// up to the ship, its door opens, the hero walks in, the door closes, and ship and
// hero fly off to the right while the camera zooms out. The level's exit trigger on
// that path then changes the level. "shipDoor", "shipBack" and "shipFront" ride on
// "ship" (their transforms are composed with the ship's from then on).
class CinematicEndingTutorial : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;
    void OnEvent(Engine::Event* event) override;

    // Where the phases end, relative to the ship's x.
    static constexpr float DoorReach = -4.5f;
    static constexpr float InsideReach = 2.0f;
    static constexpr float DoorStep = 0.1f;
    static constexpr float DoorOpenWidth = 0.1f;
    static constexpr float DoorClosedWidth = 6.83f;
    static constexpr float FlightSpeed = 0.5f;
    static constexpr float FinalFlightSpeed = 0.75f;
    // Past this world x the ship speeds up and starts to dwindle.
    static constexpr float FinalStretchX = 610.0f;
    static constexpr float ZoomStep = 1.0f;
    static constexpr float ZoomLimit = 100.0f;
    // In the final stretch the ship shrinks towards its centre, down to this scale.
    static constexpr float ShrinkStep = 0.004f;
    static constexpr float SmallestScale = 0.25f;

    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    Engine::Held<player_movement_comp> playerMovement = nullptr;
    Engine::Held<Engine::physics::RigidBody> playerBody = nullptr;
    Engine::Held<Engine::physics::BoxCollider> playerCollider = nullptr;
    Engine::Held<Engine::Sprite> playerSprite = nullptr;
    Engine::GameObject* ship = nullptr;
    Engine::Held<Engine::ATransformComp> shipTransform = nullptr;
    Engine::GameObject* shipDoor = nullptr;
    Engine::Held<Engine::ATransformComp> doorTransform = nullptr;
    Engine::GameObject* shipBack = nullptr;
    Engine::Held<Engine::ATransformComp> backTransform = nullptr;
    Engine::GameObject* shipFront = nullptr;
    Engine::Held<Engine::ATransformComp> frontTransform = nullptr;
    Engine::GameObject* planet = nullptr;
    Engine::Held<Engine::ATransformComp> planetTransform = nullptr;
    Engine::Held<Engine::Camera> camera = nullptr;

    bool walkToDoor = false;
    bool doorOpening = false;
    bool walkIn = false;
    bool doorClosing = false;
    bool flyAway = false;
    bool finalStretch = false;
    // Set by the first touch: later touches must not restart the walk while the door moves.
    bool started = false;
    float flightSpeed = FlightSpeed;

private:
    void WalkStep();
    void SetCutsceneWalk(bool on);
    void FlyStep();
    void Dwindle();
};
