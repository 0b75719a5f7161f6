#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    namespace physics
    {
        class BoxCollider;
    }
}
class life_comp;

// A ground enemy that watches along a horizontal ray for the hero. When the hero stands
// within range it crouches, aims, rolls at the hero, brakes, waits, rolls back home and
// stands up again. Touching the hero hurts it; bullets and jelly only count outside an
// attack run. Its animation driver shows the death and then removes the object.
class Armagedon : public Engine::ILogic
{
public:
    enum State
    {
        Search = 0,
        Crouch = 1,
        Roll = 2,
        Return = 3,
        Brake = 4,
        Wait = 5,
        Rise = 6,
    };

    void Initialize() override;
    void Update() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void OnEvent(Engine::Event* event) override;

    static constexpr int CrouchLength = 60;
    static constexpr int BrakeLength = 90;
    static constexpr int WaitLength = 60;
    static constexpr int RiseLength = 90;
    // Braking and rising move only during this share of their frames.
    static constexpr float MovingShare = 0.55f;
    // A roll ends this share of `attackDistance` from home.
    static constexpr float RollReach = 0.75f;
    // The return ends within speed * this of home on x.
    static constexpr float ReturnReach = 50.0f * 0.5f;
    static constexpr float SlowShare = 0.5f;
    static constexpr float SightRadius = 1.5f;
    static constexpr uint32_t ContactSpacingMs = 500;
    static constexpr int KillDamage = 1000;
    static constexpr float InverseMass = 0.02f;
    static constexpr float LinearDamping = 0.99f;
    static constexpr float AngularDamping = 0.8f;
    static constexpr float Gravity = -9.81f;

    // Settings (the level's "Armagedon" section).
    int attackDistance = 15;
    int attackFrequency = 1750;
    int attackRange = 10;
    float speed = 0.5f;
    int increaseSpawnTime = 100;
    int reduceSpawnTime = 500;
    int maxAttackTime = 4000;
    int minAttackTime = 2000;
    int jellyEffectCount = 5;
    int maxJellyCounter = 10;
    int jellyMaxTime = 1000;
    int jellyReduceCounter = 1;
    int normal_bulletDamage = 25;
    int powerful_bulletDamage = 50;
    // Saved and editable; the level states write it, nothing reads it.
    bool left = true;
    // Draws the collider, the search ray and the hero's circle.
    bool debug = false;

    // Run-time state.
    int state = Search;
    int jellyCount = 0;
    glm::vec3 home{0.0f};
    glm::vec3 startScale{1.0f};
    glm::vec3 toPlayer{0.0f};
    glm::vec3 rollDirection{0.0f};
    glm::vec2 rayOrigin{0.0f};
    glm::vec2 rayDirection{1.0f, 0.0f};
    // Read by the animation driver.
    bool rolling = false;
    bool standUp = false;
    // Set for a whole attack run: bullets and jelly pass through meanwhile.
    bool attackLatch = false;
    bool playerContact = false;
    int crouchCounter = 0;
    int brakeCounter = 0;
    int waitCounter = 0;
    int riseCounter = 0;
    int crouchLength = CrouchLength;
    int brakeLength = BrakeLength;
    int waitLength = WaitLength;
    int riseLength = RiseLength;
    Timer attackClock;
    Timer jellyClock;
    Timer contactClock;

    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::Held<Engine::physics::BoxCollider> collider = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;

    void DoSearch();
    void DoCrouch();
    void DoRoll();
    void DoReturnHome();
    void DoBrake();
    void DoRise();
    void UpdateJelly();

    // The collider's two shapes, from the scale taken at Initialize.
    void StandingShape();
    void RolledShape();

private:
    void Face();
    void DrawCollider() const;
    // One step along x toward home of `share` of the speed, never past home.
    void StepHome(float share);
};
