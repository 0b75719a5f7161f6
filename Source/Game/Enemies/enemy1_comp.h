#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"
#include "Game/Enemies/MotherOfChildren.h"

namespace Engine
{
    class ATransformComp;
    class GameObject;
}
class life_comp;

// The spawning mother. She sits still and, while the hero is within range on x, gives
// birth to children (child_enemy_comp) at an interval that jelly hits lengthen. She
// keeps count of her living children and gives no birth while the count is above
// `maxChilds`. mother_termita_actions shows her state.
class enemy1_comp : public Engine::ILogic, public MotherOfChildren
{
public:
    enum State
    {
        Idle = 0,
        Hurt = 1,
        GivingBirth = 2,
        Dead = 3,
    };

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void OnEvent(Engine::Event* event) override;

    void ChildDied() override { --childCount; }

    // Makes one child beside her and counts it.
    void SpawnChild();

    static constexpr float StartSpawnTime = 3000.0f;
    // The birth pose starts this long before a birth is due.
    static constexpr float BirthWarningMs = 500.0f;
    static constexpr float Range = 20.0f;
    static constexpr int BirthLength = 45;
    static constexpr int HurtLength = 40;
    static constexpr int DeathLength = 110;
    static constexpr uint32_t ContactSpacingMs = 250;
    // A child's body: light, pulled down hard, quickly slowed.
    static constexpr float ChildInverseMass = 0.02f;
    static constexpr float ChildGravityScale = 5.0f;
    static constexpr float WorldGravity = -9.81f;
    static constexpr float ChildLinearDamping = 0.99f;
    static constexpr float ChildAngularDamping = 0.8f;
    static constexpr const char* ChildNamePrefix = "enemy1_child ";
    static constexpr const char* ChildFolder = "Resources/Textures/spine_resourses/termita_spine";
    static constexpr const char* ChildAtlas = "Resources/Textures/spine_resourses/termita_spine/Ambroskid.atlas";
    static constexpr const char* ChildSkeleton = "Resources/Textures/spine_resourses/termita_spine/Ambroskid.json";

    // Settings (the level's "enemy1_comp" section).
    int maxChilds = 7;
    int minSpawnTime = 3000;
    int maxSpawnTime = 6000;
    int increaseSpawnTime = 250;
    int jellyReduceSpawnTime = 500;
    int jellyEffectCount = 5;
    int maxJellyCounter = 10;
    int jellyMaxTime = 2000;
    int jellyReduceCounter = 1;
    int normal_bulletDamage = 5;
    int powerful_bulletDamage = 25;

    // Run-time state.
    int state = Idle;
    int childCount = 0;
    int childNameCounter = 0;
    int jellyCount = 0;
    float spawnTime = StartSpawnTime;
    float range = Range;
    int birthCounter = 0;
    int birthLength = BirthLength;
    int hurtCounter = 0;
    int hurtLength = HurtLength;
    int deathCounter = 0;
    int deathLength = DeathLength;
    Timer birthClock;
    Timer jellyClock;
    Timer contactClock;

    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;

private:
    void UpdateJellyEffect();
    void UpdateDeath();
    bool CanGiveBirth() const { return childCount <= maxChilds; }
};
