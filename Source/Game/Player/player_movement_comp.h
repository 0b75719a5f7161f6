#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    class Sprite;
    namespace physics
    {
        class BoxCollider;
        class RigidBody;
    }
}
class check_player_actions_comp;
class player_life_system_comp;
class player_recharge_comp;

// The bullet and jelly tunables. One copy for the whole program: whichever hero file
// is read last sets them.
struct PlayerTuning
{
    static float NormalBulletScaleY;
    static float NormalBulletRadius;
    static float NormalBulletScaleX;
    static float NormalBulletSpeed;
    static float Coll_jelly_size_x;
    static float JellyBulletOffSetX;
    static float Coll_jelly_size_y;
    static float JellyBulletOffSetY;
    static float BouncinessPlayer;
    static float JellyBulletSpeed;
    static float JellyBulletScaleY;
    static float JellyBulletScaleX;

    // Back to the values the program starts with.
    static void ResetTuning();
};

// Walking, jumping, facing and the level's trigger objects for the hero. Every rule is
// per frame: no speed is scaled by the frame time.
class player_movement_comp : public Engine::ILogic, public PlayerTuning
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void OnEvent(Engine::Event* event) override;

    // +1 when the hero aims right of itself (or exactly at it), -1 left; with a
    // controller the right stick's direction, 0 while it is centred.
    int GetAimDirection() const;

    // A "ground" contact lands the hero only after this many airborne frames.
    static constexpr int LandingFrames = 10;
    // The jump sets the vertical velocity to JumpForce times this.
    static constexpr float JumpScale = 1.5f;
    // Sampled moves smaller than this count as standing still.
    static constexpr float SampleThreshold = 0.1f;
    static constexpr int SamplePeriod = 5;
    static constexpr float JellySoundVolume = 0.1f;
    static constexpr float BossSoundVolume = 0.5f;
    static constexpr int JellyAchieveStock = 30;

    float MoveSpeed = 0.3f;
    float JumpForce = 10.0f;
    bool cutsceneWalk = false;
    float lastSampleX = 0.0f;
    float sampleX = 0.0f;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::Sprite> skeleton = nullptr;
    Engine::Held<Engine::physics::RigidBody> body = nullptr;
    float speedReduction = 0.0f;
    bool grounded = true;
    int airborneFrames = 0;
    float facing = -1.0f;
    bool moving = false;
    bool jumpUsed = false;
    bool falling = false;
    Engine::Held<player_recharge_comp> recharge = nullptr;
    Engine::Held<Engine::physics::BoxCollider> collider = nullptr;
    glm::vec3 colliderOffset{0.0f};
    int fallSampleCounter = 0;
    int fallSamplePeriod = SamplePeriod;
    float lastSampleY = 0.0f;
    float sampleY = 0.0f;
    float deltaY = 0.0f;
    Engine::Held<check_player_actions_comp> animation = nullptr;
    Engine::Held<player_life_system_comp> life = nullptr;
    bool movedX = false;
    int moveSampleCounter = 0;
    int moveSamplePeriod = SamplePeriod;

private:
    // Siblings added after this one are found on first use.
    void ResolveSiblings();
    void SampleHorizontal();
    void SampleVertical();
    void HandleInput();
    void Walk();
    bool JumpRequested() const;
    void Jump();
    void MirrorToAim();
    // False when the jelly is above the feet line: no bounce.
    bool OnJelly(Engine::GameObject* jelly);
    void PrepareParticleTriggers();
    void ShowParticles(Engine::GameObject* trigger);
};
