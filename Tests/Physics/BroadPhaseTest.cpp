// The broad phase changes nothing: on seeded random scenes (crates, balls, soft bodies,
// ghosts, statics, handlers that destroy objects, remove colliders and make new ones)
// the pass with it and the all-pairs pass give the same events in the same order and
// the same positions, velocities and soft-body points, bit for bit.
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/ILogic.h"
#include "Physics/FakeSoftBody.h"
#include "Physics/PhysicsScene.h"

#include <cstring>
#include <random>

using Engine::physics::Collider;
using Engine::physics::Dynamic;
using Engine::physics::Static;

namespace
{
    // What one run saw: every event as it was heard, then every body's state after
    // each pass, as raw bits.
    struct Record
    {
        std::vector<std::string> events;
        std::vector<uint32_t> state;
    };
    // Set only while RunPasses is running. Null makes every Meddler ignore its events, so nothing
    // is logged or changed outside the passes.
    Record* recording = nullptr;
    // Counts events over all Meddlers of a run, and the count alone picks what a handler does. One
    // event more, less or out of order therefore changes every later action, and the two runs
    // drift apart visibly.
    int heard = 0;
    int spawned = 0;

    // Comparing the raw bits is stricter than comparing floats: 0.0 and -0.0 differ, and a NaN
    // equals a NaN with the same bits.
    uint32_t Bits(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    }

    // Hears collisions, and now and then does what game handlers do.
    struct Meddler : Engine::ILogic
    {
        void OnEvent(Engine::Event* event) override
        {
            auto* collision = dynamic_cast<Engine::Collision*>(event);
            if (!collision || !recording)
                return;
            recording->events.push_back(owner->name + "<-" + collision->other->name);
            ++heard;
            // The first matching case wins. Event 77 divides by both 7 and 11: it destroys the
            // other object, but if that object is no longer live it falls through and removes the
            // owner's collider instead.
            if (heard % 7 == 0 && GameStateManager::IsLive(collision->other))
                GameStateManager::DestroyObject(collision->other);
            else if (heard % 11 == 0)
                owner->RemoveComponent(owner->FindComponent("BoxCollider") ? "BoxCollider" : "CircleCollider");
            else if (heard % 13 == 0 && owner->transform)
            {
                // Close enough to overlap the owner's centre. With the owner at (5, 2) the 0.8
                // wide box is centred on (5.4, 2.3) and covers x from 5.0 to 5.8, so the pass gets
                // a new contact while it is still running.
                const glm::vec2 at = glm::vec2(owner->transform->localPosition) + glm::vec2(0.4f, 0.3f);
                PhysicsScene_Spawn(at);
            }
            else if (heard % 17 == 0 && owner->transform)
                owner->transform->localPosition.x += 0.75f;  // a handler that moves its object
        }
        // Lets a handler make a box although the fixture is declared further down. It is called
        // without a null check, so SetUp has to fill it before any pass runs.
        static void (*PhysicsScene_Spawn)(glm::vec2 at);
    };
    void (*Meddler::PhysicsScene_Spawn)(glm::vec2) = nullptr;

    struct SceneConfig
    {
        unsigned seed;
        int dynamics;
        int statics;
        float width;     // of the area the bodies are dropped in
        float meddlers;  // the share of bodies whose handlers do things
        // The share of static-list blocks whose body game code then made dynamic: the
        // pass pushes them like dynamic ones.
        float loose = 0.0f;
    };

    class BroadPhase : public PhysicsScene, public ::testing::WithParamInterface<SceneConfig>
    {
    protected:
        void SetUp() override
        {
            PhysicsScene::SetUp();
            // Build adds these components by name, so they must be registered before it runs.
            ObjectFactory::Register<Meddler>("Meddler");
            ObjectFactory::Register<FakeSoftBody>("FakeSoftBody");
            Meddler::PhysicsScene_Spawn = &Spawn;
        }
        void TearDown() override
        {
            Meddler::PhysicsScene_Spawn = nullptr;
            recording = nullptr;
            // Run leaves the switch at whatever it used last; it is static, so it is put back for
            // the tests that follow.
            CollisionSystem::broadPhase = true;
            PhysicsScene::TearDown();
        }

        // Still filed as static, but the body moves when pushed.
        static void Loosen(Collider* collider, float inverseMass)
        {
            collider->body->state = Dynamic;
            collider->body->inverseMass = inverseMass;
        }

        static void Spawn(glm::vec2 at)
        {
            // Events are logged by object name, so the number keeps spawned boxes apart in the
            // log.
            Box("spawn " + std::to_string(spawned++), at, {0.8f, 0.8f}, Dynamic, 0.5f);
        }

        static void Build(const SceneConfig& config)
        {
            std::mt19937 random(config.seed);
            auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
            auto chance = [&](float p) { return uniform(0, 1) < p; };

            Box("floor", {config.width / 2, -1}, {config.width + 4, 2}, Static, 0, "ground");
            for (int i = 0; i < config.statics; ++i)
            {
                BoxCollider* block = Box("block " + std::to_string(i), {uniform(0, config.width), uniform(0, 12)},
                                         {uniform(0.5f, 4), uniform(0.5f, 2)}, Static, 0, chance(0.5f) ? "wall" : "dummy");
                if (chance(0.2f))
                    block->owner->AddComponent("Meddler");
                if (config.loose > 0.0f && chance(config.loose))
                    Loosen(block, uniform(0.2f, 2));
            }
            for (int i = 0; i < config.dynamics; ++i)
            {
                const std::string name = "body " + std::to_string(i);
                const glm::vec2 at(uniform(0, config.width), uniform(0, 14));
                Collider* c = nullptr;
                if (chance(0.1f))
                {
                    // A soft body: its box stands for the points it holds.
                    Engine::GameObject* jelly = Object(name, at, {1.5f, 1.5f});
                    jelly->AddComponent("FakeSoftBody");
                    auto* soft = static_cast<FakeSoftBody*>(jelly->FindComponent("FakeSoftBody"));
                    std::vector<glm::vec2> points;
                    for (int p = 0; p < 6; ++p)
                        points.push_back(at + glm::vec2(uniform(-0.7f, 0.7f), uniform(-0.7f, 0.7f)));
                    soft->SetPoints(points);
                    AddBody(jelly, Dynamic, 1.0f);
                    jelly->AddComponent("BoxCollider");
                    c = jelly->GetComponent<BoxCollider>();
                }
                else if (chance(0.5f))
                    c = Box(name, at, {uniform(0.3f, 2), uniform(0.3f, 2)}, Dynamic, uniform(0.1f, 2));
                else
                    c = Circle(name, at, uniform(0.2f, 1), Dynamic, uniform(0.1f, 2));
                c->body->velocity = glm::vec3(uniform(-3, 3), uniform(-3, 3), 0);
                c->Restitution = uniform(0, 1);
                if (chance(0.1f))
                    c->Gosth = true;
                if (chance(config.meddlers))
                    c->owner->AddComponent("Meddler");
            }
        }

        // A few frames: bodies move by their velocity and fall, then the pass runs.
        static void RunPasses(Record& record, int passes)
        {
            recording = &record;
            heard = 0;
            for (int pass = 0; pass < passes; ++pass)
            {
                // Entries are tested for null and CanCollide before their body and transform are
                // used, since handlers remove colliders between one pass and the next.
                for (Collider* c : CollisionSystem::dynamicColliders)
                    if (c && c->CanCollide())
                    {
                        // Velocity changes first, so the move already uses the new speed. A body
                        // starting at rest and touching nothing reaches -6 after 12 passes and has
                        // fallen about 0.62.
                        c->body->velocity.y -= 0.5f;
                        c->transform->localPosition += c->body->velocity * 0.016f;
                    }
                CollisionSystem::ResolveCollisions();
                for (Engine::GameObject* object : GameStateManager::objects)
                {
                    if (!object->transform)
                        continue;
                    // The number of values depends on the object: two for the position, two more
                    // with a body and three per soft point, so a jelly with six points adds 22.
                    record.state.push_back(Bits(object->transform->localPosition.x));
                    record.state.push_back(Bits(object->transform->localPosition.y));
                    if (auto* body = object->GetComponent<RigidBody>())
                    {
                        record.state.push_back(Bits(body->velocity.x));
                        record.state.push_back(Bits(body->velocity.y));
                    }
                    if (auto* soft = static_cast<FakeSoftBody*>(object->FindComponent("FakeSoftBody")))
                        for (size_t p = 0; p < soft->points.size(); ++p)
                        {
                            record.state.push_back(Bits(soft->points[p].x));
                            record.state.push_back(Bits(soft->points[p].y));
                            record.state.push_back(soft->pinned[p]);
                        }
                }
                // Destroyed objects are only queued during the pass. They are cleared out here,
                // after the state was recorded and before the next pass.
                GameStateManager::ShutdownPendingObjects();
                Engine::ReleaseDeferred();
            }
            recording = nullptr;
        }

        Record Run(bool withBroadPhase, const SceneConfig& config)
        {
            CollisionSystem::broadPhase = withBroadPhase;
            // Restarts the numbering so that both runs give their spawned boxes the same names.
            spawned = 0;
            Build(config);
            Record record;
            RunPasses(record, 12);
            GameStateManager::Shutdown();
            Engine::ReleaseDeferred();
            // A mark left set would silence the events and bounces of the next run's first
            // iteration, and the comparison would fail for a reason unrelated to the broad phase.
            GameStateManager::objectListChanged = false;
            return record;
        }
    };
}

TEST_P(BroadPhase, GivesTheSameEventsAndPositionsAsTestingEveryPair)
{
    const SceneConfig config = GetParam();
    const Record reference = Run(false, config);
    const Record broad = Run(true, config);
    // Two empty logs would also be equal, so a scene without contacts must not pass.
    ASSERT_GT(reference.events.size(), 10u) << "the scene should have contacts";
    EXPECT_EQ(broad.events, reference.events);
    // A different length means different objects or components survived, and comparing values one
    // by one would say nothing more.
    ASSERT_EQ(broad.state.size(), reference.state.size());
    EXPECT_TRUE(broad.state == reference.state) << "some position, velocity or point differs";
}

INSTANTIATE_TEST_SUITE_P(SeededScenes, BroadPhase,
                         ::testing::Values(SceneConfig{1, 40, 10, 20, 0.3f}, SceneConfig{2, 120, 30, 40, 0.3f},
                                           SceneConfig{3, 300, 60, 60, 0.05f}, SceneConfig{4, 80, 5, 8, 0.02f},
                                           SceneConfig{5, 200, 100, 120, 0.3f}, SceneConfig{6, 60, 20, 15, 0.0f},
                                           SceneConfig{7, 250, 40, 30, 0.02f}, SceneConfig{8, 150, 0, 50, 0.1f},
                                           SceneConfig{9, 400, 20, 25, 0.0f}, SceneConfig{10, 120, 60, 20, 0.0f, 0.5f},
                                           SceneConfig{11, 200, 80, 30, 0.1f, 0.3f},
                                           SceneConfig{12, 60, 40, 10, 0.0f, 1.0f}));

// A heavy box pushes a static-list block whose body was made dynamic into a light box
// that lay clear of where the block stood when the pass began.
TEST_F(BroadPhase, AStaticListColliderPushedDuringThePassIsFoundWhereItWent)
{
    const auto run = [this](bool withBroadPhase) {
        CollisionSystem::broadPhase = withBroadPhase;
        // The block alone sets the static grid's cell (about 2 units): the light box,
        // even with the query's slack, lies in the next cell, out of reach of the
        // block's bounds at the start.
        Collider* heavy = Box("heavy", {0.5f, 0.0f}, {2.0f, 1.0f}, Dynamic, 0.01f);
        Collider* block = Box("block", {1.4f, 0.0f}, {1.0f, 1.0f}, Static);
        Loosen(block, 1.0f);
        Collider* light = Box("light", {2.9f, 0.0f}, {1.0f, 1.0f}, Dynamic, 1.0f);
        std::vector<float> seen;
        for (int pass = 0; pass < 3; ++pass)
        {
            CollisionSystem::ResolveCollisions();
            for (const Collider* c : {heavy, block, light})
                seen.push_back(PositionOf(c).x);
        }
        GameStateManager::Shutdown();
        Engine::ReleaseDeferred();
        return seen;
    };
    const std::vector<float> reference = run(false);
    const std::vector<float> broad = run(true);
    ASSERT_EQ(broad.size(), reference.size());
    EXPECT_GT(reference[2], 2.9f) << "every pair: the block reaches the light box and moves it";
    for (size_t i = 0; i < reference.size(); ++i)
        EXPECT_EQ(Bits(broad[i]), Bits(reference[i])) << "value " << i << ": " << broad[i] << " vs " << reference[i];
}
