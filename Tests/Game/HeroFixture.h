#pragma once
// A hero on its own, headless: the real hero components on an object named "player",
// input written straight into the input manager, time from the fake clock, contacts
// raised through the real collision listener, and a skeleton that records its calls.
#include "Game/Player/SkeletonTracks.h"
#include "Support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine
{
    class GameObject;
}
class check_player_actions_comp;
class player_life_system_comp;
class player_movement_comp;
class player_recharge_comp;
class player_shoot_comp;
class playervsEnemiesEventHandler;
namespace Engine::physics
{
    class BoxCollider;
    class RigidBody;
}

// Every call the drivers make on a skeleton, as text ("set 0 Idle loop", "clear 2",
// "scale 1 0", "bone AimingBone 180", "play contact").
struct RecordingTracks : SkeletonTracks
{
    bool Loaded() const override { return true; }
    std::string Current() const override { return current; }
    void Set(int track, const std::string& name, bool loop) override;
    void Play(const std::string& name) override;
    void Clear(int track) override;
    void SetTimeScale(int track, float scale) override;
    void SetBoneRotation(const std::string& bone, float degrees) override;

    std::string current = "Jump";
    std::vector<std::string> calls;
    // The animation last set on each track ("" once cleared).
    std::string track[3];
    float timeScale[3] = {1, 1, 1};
};

class HeroFixture : public EngineFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: the clock moves, every live object updates, the queued objects go,
    // and this frame's presses are forgotten.
    void Step(int frames = 1, uint32_t frameMs = 16);
    // A touching pair as the collision pass raises it: the second hears first.
    void Collide(Engine::GameObject* first, Engine::GameObject* second);
    // A plain object with a transform at (x, y) and a tag, e.g. a wall.
    Engine::GameObject* Thing(const std::string& name, const std::string& tag, glm::vec2 at = {0, 0});
    // The mouse over this point of the world (no camera: one pixel is one unit).
    void PointAt(float worldX, float worldY);
    void Hold(SDL_Scancode key, bool down = true);
    void Press(SDL_Scancode key);
    // A game controller counts as open while this is set.
    void PlugController(bool on = true);

    // The animation driver starts again; it makes a new skeleton, which `skeleton` then is.
    void RestartActions();
    bool IsLive(const Engine::GameObject* object) const;
    int CountLive(const std::string& namePrefix) const;

    Engine::GameObject* hero = nullptr;
    player_movement_comp* movement = nullptr;
    player_shoot_comp* shoot = nullptr;
    player_life_system_comp* life = nullptr;
    player_recharge_comp* recharge = nullptr;
    check_player_actions_comp* actions = nullptr;
    playervsEnemiesEventHandler* handler = nullptr;
    Engine::physics::RigidBody* body = nullptr;
    Engine::physics::BoxCollider* collider = nullptr;
    // The hero's skeleton (made when the driver initialised).
    RecordingTracks* skeleton = nullptr;
    std::vector<std::string> sounds;

    static constexpr glm::vec3 HeroSize{2.0f, 3.0f, 0.0f};
    static constexpr glm::vec3 HeroOffset{0.5f, 1.0f, 0.0f};
};
