#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    class Sprite;
    namespace physics
    {
        class BoxCollider;
    }
}

// A short run of story pictures, shown once when the hero first walks in: each fades
// in, stays, fades out, and the next column of the sprite sheet follows. The pictures
// follow the hero along x; after the last one the object removes itself.
class lore_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void OnEvent(Engine::Event* event) override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;

    // Fade-in per frame; a picture with another after it fades out twice as fast.
    static constexpr float AlphaStep = 0.008f;
    static constexpr float IntermediateFadeFactor = 2.0f;

    int max_timer = 2000;
    int number_of_imgs = 1;
    int currentPicture = 1;
    // Set by Initialize, with the armed and pending flags.
    float alphaStep = 0.0f;
    bool armed = false;
    bool showing = false;
    bool fadingIn = false;
    bool fadeOutRequested = false;
    bool fadingOut = false;
    bool lastPicture = false;
    bool hidePending = false;
    bool sheetSetupPending = false;
    Timer pictureClock;
    Engine::Held<Engine::Sprite> sprite = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    glm::vec2 playerColliderSize{0.0f};
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::physics::BoxCollider> collider = nullptr;
    Engine::Held<Engine::ATransformComp> cameraTransform = nullptr;
    float pictureX = 0.0f;
    float pictureY = 0.0f;

private:
    void SetUpSheet();
    void Show();
    void FadeOut();
    void NextPicture();
    // x with the hero, y where the picture was triggered; children move along.
    void Place();
};
