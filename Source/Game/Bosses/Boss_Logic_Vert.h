#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    namespace physics
    {
        class RigidBody;
    }
}

// The second boss climbs a shaft: it leaps between the level's wall markers (tagged
// "l" and "r"), lowest first and side after side, rests briefly on each, fires pairs
// of bullets after every landing and leaps at the hero once the hero is below it.
// It stays asleep until the hero comes within WakeRange on x; from then on the
// phases run on the millisecond clock.
class Boss_Logic_Vert : public Engine::ILogic
{
public:
    enum State
    {
        OnLeft = 0,
        LeapLeft = 1,
        OnRight = 2,
        LeapRight = 3,
        LeapAtHero = 4,
        Waiting = 5,
    };

    static constexpr float HeightOffset = 12.5f;
    static constexpr float BulletRadius = 9.0f;
    static constexpr float WakeRange = 20.0f;

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void OnEvent(Engine::Event* event) override;

    // One frame of the current phase's movement.
    void UpdateJumps();
    // Covers the elapsed fraction of the leap's way to (target x, target y - heightOffset).
    void LeapStep(glm::vec2 target);
    // Aims at the hero (see the first boss); degrees, 0 while there is no hero.
    float ComputeAim();
    void SpawnBullet(glm::vec3 start);
    // The hero is within WakeRange on x.
    bool HeroNear() const;

    // Settings (the level's "Boss_Logic_Vert" section).
    float jumpingTimer = 2000.0f;
    float shootingTime = 200.0f;
    bool startToTheLeft = false;
    float waitTimeToStartMoving = 500.0f;
    float wallTime = 200.0f;

    // Run-time state.
    bool initPending = false;
    int state = Waiting;
    bool moving = false;
    std::vector<glm::vec2> leftPoints;
    std::vector<glm::vec2> rightPoints;
    int leftIndex = 0;
    int rightIndex = 0;
    bool leftExhausted = false;
    bool rightExhausted = false;
    bool shooting = false;
    bool shootArmed = false;
    float heightOffset = HeightOffset;
    float bulletRadius = 0.0f;
    int shotCount = 0;
    glm::vec3 bulletStart1{0.0f};
    glm::vec3 bulletStart2{0.0f};
    Timer waitTimer;
    Timer jumpTimer;
    Timer wallTimer;
    Timer shootTimer;

    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::physics::RigidBody> body = nullptr;

private:
    // A leap to the next point of one wall, then the rest on it.
    void LeapToWall(const std::vector<glm::vec2>& points, int& index, bool& exhausted, int restState);
    // On a wall point: at the hero when it is below, on to the other wall when the rest is over.
    void RestOnWall(bool otherExhausted, int leapState);
};

// Appends the (x, y) of every live object with the tag, in the live list's order.
void CollectTaggedPositions(std::vector<glm::vec2>& list, const std::string& tag);
