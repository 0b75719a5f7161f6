// Time per collision pass with 100, 500 and 2,000 dynamic colliders against 500 static
// ones. The pass has no broad phase, so the cost grows with n(n - 1)/2 + 500n pair
// tests per iteration; the "pairs" counter shows that number.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Physics/Colliders/Collider.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/PhysicsManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
    constexpr int StaticCount = 500;

    void Add(const std::string& name, glm::vec2 position, glm::vec2 scale, int state, const char* shape)
    {
        Engine::GameObject* object = GameStateManager::NewObjectRecord();
        object->name = name;
        object->AddComponent("ATransformComp");
        object->transform->localPosition = glm::vec3(position, 0.0f);
        object->transform->localScale = glm::vec3(scale, 1.0f);
        object->AddComponent("RigidBody");
        auto* body = object->GetComponent<Engine::physics::RigidBody>();
        body->state = state;
        body->inverseMass = state == Engine::physics::Dynamic ? 0.1f : 0.0f;
        object->AddComponent(shape);
        GameStateManager::objects.push_back(object);
    }

    // A floor of static blocks and, above it, rows of crates and balls; the lowest row
    // rests on the floor, so some pairs touch and most are far apart, as in a level.
    void BuildLevel(int dynamicCount)
    {
        ObjectFactory::Register<Engine::GameObject>("GameObject");
        ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
        PhysicsManager::RegisterBodyCreators();
        CollisionSystem::Initialize();
        for (int i = 0; i < StaticCount; ++i)
            Add("floor " + std::to_string(i), {2.0f * i, -0.5f}, {2, 1}, Engine::physics::Static, "BoxCollider");
        const int perRow = 200;
        for (int i = 0; i < dynamicCount; ++i)
        {
            const glm::vec2 at(5.0f * (i % perRow), 0.5f + 3.0f * (i / perRow));
            Add("body " + std::to_string(i), at, {1, 1}, Engine::physics::Dynamic,
                i % 2 ? "CircleCollider" : "BoxCollider");
        }
    }

    void TearDownLevel()
    {
        GameStateManager::Shutdown();
        Engine::ReleaseDeferred();
    }

    void BM_CollisionPass(benchmark::State& state)
    {
        const int dynamicCount = static_cast<int>(state.range(0));
        BuildLevel(dynamicCount);
        for (auto _ : state)
            CollisionSystem::ResolveCollisions();
        const double n = dynamicCount;
        state.counters["pairs"] = n * (n - 1) / 2 + n * StaticCount;
        state.counters["dynamic"] = n;
        TearDownLevel();
    }
}

BENCHMARK(BM_CollisionPass)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
