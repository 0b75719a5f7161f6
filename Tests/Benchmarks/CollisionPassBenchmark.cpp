// Time per collision pass with 100, 500 and 2,000 dynamic colliders against 500 static
// ones, with the broad phase and (for reference, at the smaller sizes) testing every
// pair; and, where Box2D is installed, a whole Box2D step of the same scene beside it.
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
#ifdef PLIM_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

#include <string>

namespace
{
    constexpr int StaticCount = 500;
    constexpr int PerRow = 200;

    glm::vec2 FloorBlockAt(int i) { return {2.0f * i, -0.5f}; }
    glm::vec2 BodyAt(int i) { return {5.0f * (i % PerRow), 0.5f + 3.0f * (i / PerRow)}; }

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
            Add("floor " + std::to_string(i), FloorBlockAt(i), {2, 1}, Engine::physics::Static, "BoxCollider");
        for (int i = 0; i < dynamicCount; ++i)
            Add("body " + std::to_string(i), BodyAt(i), {1, 1}, Engine::physics::Dynamic,
                i % 2 ? "CircleCollider" : "BoxCollider");
    }

    void TearDownLevel()
    {
        GameStateManager::Shutdown();
        Engine::ReleaseDeferred();
    }

    void RunPass(benchmark::State& state, bool broadPhase)
    {
        const int dynamicCount = static_cast<int>(state.range(0));
        BuildLevel(dynamicCount);
        CollisionSystem::broadPhase = broadPhase;
        for (auto _ : state)
            CollisionSystem::ResolveCollisions();
        CollisionSystem::broadPhase = true;
        state.counters["dynamic"] = dynamicCount;
        TearDownLevel();
    }

    void BM_CollisionPass(benchmark::State& state) { RunPass(state, true); }
    void BM_CollisionPassEveryPair(benchmark::State& state) { RunPass(state, false); }

#ifdef PLIM_HAVE_BOX2D
    // The same floor, crates and balls in Box2D, stepped as a game would at 60 Hz.
    void BM_Box2DStep(benchmark::State& state)
    {
        const int dynamicCount = static_cast<int>(state.range(0));
        b2World world(b2Vec2(0.0f, -10.0f));
        world.SetAllowSleeping(false);  // every body stays awake, as every collider does in our pass
        for (int i = 0; i < StaticCount; ++i)
        {
            b2BodyDef def;
            def.position.Set(FloorBlockAt(i).x, FloorBlockAt(i).y);
            b2PolygonShape box;
            box.SetAsBox(1.0f, 0.5f);
            world.CreateBody(&def)->CreateFixture(&box, 0.0f);
        }
        for (int i = 0; i < dynamicCount; ++i)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(BodyAt(i).x, BodyAt(i).y);
            b2Body* body = world.CreateBody(&def);
            if (i % 2)
            {
                b2CircleShape circle;
                circle.m_radius = 0.5f;
                body->CreateFixture(&circle, 1.0f);
            }
            else
            {
                b2PolygonShape box;
                box.SetAsBox(0.5f, 0.5f);
                body->CreateFixture(&box, 1.0f);
            }
        }
        for (auto _ : state)
            world.Step(1.0f / 60.0f, 8, 3);
        state.counters["dynamic"] = dynamicCount;
    }
#endif
}

BENCHMARK(BM_CollisionPass)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollisionPassEveryPair)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
#ifdef PLIM_HAVE_BOX2D
BENCHMARK(BM_Box2DStep)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK_MAIN();
