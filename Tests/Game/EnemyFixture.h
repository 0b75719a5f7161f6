#pragma once
// Enemies on their own, headless: the real factory and collision listener, a plain
// hero object named and tagged "player", time from the fake clock, skeletons that
// record their calls, sound requests kept by name and the hero's damage events caught.
#include "Engine/Core/EventDispatcher.h"
#include "Game/Player/SkeletonTracks.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

namespace Engine
{
    class GameObject;
}
namespace Json
{
    class Value;
}

// Pieces of level files for the enemy tests.
namespace EnemyLevel
{
    Json::Value Vec3(glm::vec3 v);
    Json::Value Transform(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f));
    Json::Value Object(const std::string& name, const std::string& tag, const Json::Value& components);
    // A fresh folder for this test's files.
    std::string TempFolder();
    // Writes the objects as a level file in the folder; its path.
    std::string Write(const Json::Value& level, const std::string& file);
}

// The animation calls one enemy's driver makes, as "set 0 Idle loop" or "scale 0 1.5".
struct EnemySkeletonLog : SkeletonTracks
{
    ~EnemySkeletonLog() override;
    bool Loaded() const override { return true; }
    std::string Current() const override { return current; }
    void Set(int track, const std::string& name, bool loop) override;
    void Play(const std::string& name) override;
    void Clear(int track) override;
    void SetTimeScale(int track, float scale) override;
    void SetBoneRotation(const std::string& bone, float degrees) override;

    // As a freshly made skeleton renderable has it.
    std::string current = "Jump";
    std::vector<std::string> calls;
};

// Every EnemiesvsPlayer raised, by kind.
struct HeroHits : Engine::Listener
{
    void HandleEvent(Engine::Event* event) override;
    std::vector<int> kinds;
};

class EnemyFixture : public EngineFixture
{
protected:
    static constexpr uint32_t FrameMs = 16;

    void SetUp() override;
    void TearDown() override;

    // One frame: the clock moves, every live object updates, queued objects go.
    void Step(int frames = 1, uint32_t frameMs = FrameMs);
    // Frames until `done` holds (at most `limit`); the number of frames run.
    template <typename Condition>
    int StepUntil(Condition done, int limit = 2000)
    {
        int frames = 0;
        while (!done() && frames < limit)
        {
            Step();
            ++frames;
        }
        return frames;
    }
    // A touching pair as the collision pass raises it: the second hears first.
    void Collide(Engine::GameObject* first, Engine::GameObject* second);
    // The enemy touched by a fresh object with this tag (a bullet, a jelly, water).
    void HitBy(Engine::GameObject* enemy, const std::string& tag);
    // A plain object with a transform (and sprite) at `at`.
    Engine::GameObject* Thing(const std::string& name, const std::string& tag, glm::vec3 at = glm::vec3(0.0f));
    // An object with the given component added, at `at`.
    Engine::GameObject* Enemy(const std::string& component, glm::vec3 at = glm::vec3(0.0f));
    void PutHero(glm::vec3 at);
    bool IsLive(const Engine::GameObject* object) const;
    EnemySkeletonLog* SkeletonOf(Engine::GameObject* object);
    // Calls logged since the last look.
    std::vector<std::string> NewCalls(Engine::GameObject* object);
    // Sound requests since the last look.
    std::vector<std::string> NewSounds();
    // Real voices on a system that never mixes, so a sound plays until stopped; the
    // named effects are loaded from the game's sound folder.
    void StartAudio(const std::vector<std::string>& effects);

    Engine::GameObject* hero = nullptr;
    HeroHits hits;
    std::vector<std::string> sounds;

private:
    std::map<Engine::GameObject*, size_t> seenCalls;
    size_t seenSounds = 0;
    bool audioStarted = false;
};
