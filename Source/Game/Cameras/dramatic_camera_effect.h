#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Game/Cameras/TriggerBox.h"

namespace Engine
{
    class ATransformComp;
    class GameObject;
    namespace physics
    {
        class BoxCollider;
    }
}
class camera_move_comp;

// A trigger area: while the player is inside, the follow camera aims elsewhere and
// zooms out; once the player has clearly left, the follow goes back to its defaults
// and zooms back in.
class dramatic_camera_effect : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void OnEvent(Engine::Event* event) override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;

    // True when the test point lies clearly outside the recorded box.
    bool PlayerHasLeft(float px, float py) const;

    // The sum of the four triangle areas must pass the box area by this factor.
    static constexpr float LeaveMargin = 1.2f;
    // Added to the box area on entry, so that rounding cannot count as leaving.
    static constexpr float AreaSlack = 3.0f;

    float displacementY = -5.0f;
    float displacementX = 0.0f;
    float zoom_value = -10.0f;
    bool active = false;
    bool applyDisplacement = true;
    bool applyZoom = true;
    Engine::GameObject* cameraObject = nullptr;
    Engine::Held<camera_move_comp> follow = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> cameraTransform = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::physics::BoxCollider> collider = nullptr;
    Engine::Held<Engine::physics::BoxCollider> playerCollider = nullptr;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    TriggerBox box;
    float playerHeight = 0.0f;
    float areaThreshold = 0.0f;
};
