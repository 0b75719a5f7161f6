#pragma once
// A spawning mother beside the hero, headless: the enemy fixture plus the mother's
// object as a level gives it (a static body and a box), and every EnemiesvsPlayer
// with its fields and the time it came.
#include "EnemyFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/Enemies/child_enemy_comp.h"
#include "Game/Enemies/enemy1_comp.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/EnemiesvsPlayer.h"
#include "Support/FakeClock.h"

#include <string>
#include <vector>

struct CaughtHit
{
    int kind;
    glm::vec3 direction;
    uint32_t at;
};

struct CaughtHits : Engine::Listener
{
    void HandleEvent(Engine::Event* event) override
    {
        if (auto* hit = dynamic_cast<EnemiesvsPlayer*>(event))
            hits.push_back({hit->kind, hit->direction, FakeClock::Now()});
    }
    std::vector<CaughtHit> hits;
};

class SpawnerFixture : public EnemyFixture
{
protected:
    static constexpr glm::vec3 MotherBox{4.0f, 3.0f, 0.0f};

    void SetUp() override
    {
        EnemyFixture::SetUp();
        Engine::EventDispatcher::Subscribe<EnemiesvsPlayer>(&caught);
    }

    void TearDown() override
    {
        Engine::EventDispatcher::Unsubscribe<EnemiesvsPlayer>(&caught);
        EnemyFixture::TearDown();
        // The children's page textures were listed without a window; a windowed test
        // run in the same program must load its own.
        Engine::TextureLoader::Clear();
    }

    // The mother on a static body, with her box unless `withBox` is false.
    Engine::GameObject* Mother(glm::vec3 at = glm::vec3(0.0f), bool withBox = true, const std::string& name = "mother")
    {
        Engine::GameObject* object = Thing(name, "enemy", at);
        object->AddComponent("RigidBody");
        if (withBox)
        {
            object->AddComponent("BoxCollider");
            object->GetComponent<Engine::physics::BoxCollider>()->Size = MotherBox;
        }
        object->AddComponent("enemy1_comp");
        return object;
    }

    static enemy1_comp* MotherOf(Engine::GameObject* object)
    {
        return dynamic_cast<enemy1_comp*>(object->FindComponent("enemy1_comp"));
    }

    static child_enemy_comp* ChildOf(Engine::GameObject* object)
    {
        return object ? dynamic_cast<child_enemy_comp*>(object->FindComponent("child_enemy_comp")) : nullptr;
    }

    static life_comp* LifeOf(Engine::GameObject* object)
    {
        return dynamic_cast<life_comp*>(object->FindComponent("life_comp"));
    }

    // The live children, in the order they were born.
    static std::vector<Engine::GameObject*> Children()
    {
        std::vector<Engine::GameObject*> found;
        for (Engine::GameObject* object : GameStateManager::objects)
            if (object->name.rfind(enemy1_comp::ChildNamePrefix, 0) == 0)
                found.push_back(object);
        return found;
    }

    CaughtHits caught;
};
