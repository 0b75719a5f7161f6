#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
}
class life_comp;

// A flying enemy. It drifts back and forth around its home point; when the hero comes
// near and its attack clock allows, it dives at the hero or fires an aimed bullet;
// after a dive that hit it waits, then flies home. Bullets stun it, jelly slows it and
// lengthens its attack interval; when its life runs out it sinks and disappears. It
// moves by writing its own position; the level gives its object a collider.
class Blarg : public Engine::ILogic
{
public:
    enum State
    {
        Patrol = 0,
        Attack = 1,
        ReturnHome = 2,
        WaitAfterHit = 3,
        Stunned = 4,
    };

    void Initialize() override;
    void Update() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void OnEvent(Engine::Event* event) override;

    static constexpr int WaitLength = 30;
    static constexpr int StunLength = 50;
    static constexpr int DeathLength = 50;
    // A contact arms the dive's hit at most this often.
    static constexpr uint32_t ContactSpacingMs = 1000;
    // How near home counts as home again.
    static constexpr float HomeReach = 1.0f;
    static constexpr int KillDamage = 1000;

    // Settings (the level's "Blarg" section, except `speed`).
    float attackDistance = 15.0f;
    float attackFrequency = 4000.0f;
    bool attackShoot = false;
    glm::vec3 moveDistance{2.0f, 0.0f, 0.0f};
    float speed = 0.25f;
    int increaseAttackTime = 100;
    int reduceAttackTime = 500;
    int maxAttackTime = 4000;
    int minAttackTime = 2000;
    int jellyEffectCount = 5;
    int maxJellyCounter = 5;
    int jellyMaxTime = 2000;
    int jellyReduceCounter = 1;
    int normal_bulletDamage = 10;
    int powerful_bulletDamage = 100;

    // Run-time state.
    int state = Patrol;
    int jellyCount = 0;
    glm::vec3 home{0.0f};
    glm::vec2 patrolDirection{1.0f, 1.0f};
    bool homePending = true;
    bool returning = false;
    bool playerContact = false;
    int waitCounter = 0;
    int stunCounter = 0;
    int deathCounter = 0;
    int waitLength = WaitLength;
    int stunLength = StunLength;
    int deathLength = DeathLength;
    int bulletCounter = 0;
    Timer attackClock;
    Timer jellyClock;
    Timer contactClock;

    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;

    void DoPatrol();
    void Dive();
    void Shoot();
    void DoReturnHome();
    void DoWaitAfterHit();
    void Die();
    void UpdateJelly();

private:
    void Face();
    bool AttackAllowed() const;
    // Moves toward `target` along the normalised 3-D difference (x and y), z to 0.
    void MoveToward(glm::vec3 target, float step);
    float Step(int divisorOffset) const { return speed / float(jellyCount + divisorOffset); }
};
