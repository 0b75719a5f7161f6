#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class ATransformComp;
    class Camera;
    class GameObject;
}
class player_facing;

// Sits on "CameraGO": eases the camera towards a point ahead of and above "player"
// every frame, and zooms the current camera out and back when a dramatic area asks.
// It has no file section: the level states add it.
class camera_move_comp : public Engine::ILogic, public Engine::EventHandler, public Engine::Listener
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void HandleEvent(Engine::Event* event) override { EventHandler::HandleEvent(event); }
    void OnPlayerFacing(player_facing* event);

    // Where the camera aims relative to the player, and how fast it closes the gap.
    static constexpr float DefaultLookAhead = 4.0f;
    static constexpr float DefaultYOffset = 6.0f;
    static constexpr float FollowFactor = 0.1f;
    // The visible width a zoom-back returns to, and the change per zoom frame.
    static constexpr float BaseScale = 65.0f;
    static constexpr float ZoomStep = 1.1f;

    // Clearing one skips that axis for the next follow step only.
    bool xFollow = true;
    bool yFollow = true;
    // The master switch; the hero's cutscene triggers clear and set it.
    bool following = true;
    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    float lookAhead = DefaultLookAhead;
    float yOffset = DefaultYOffset;
    // Set by Initialize, as is the scale the zoom-back returns to.
    float facing = 0.0f;
    Engine::Held<Engine::Camera> camera = nullptr;
    float baseScale = 0.0f;
    bool zoomOutRequested = false;
    float zoomValue = 0.0f;
    bool zoomBackRequested = false;

private:
    void Follow();
    void Zoom();
    void WireLevelTriggers();

    bool subscribed = false;
};
