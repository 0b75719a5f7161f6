// The collision pass: separation and bounce, ghosts, which lists meet, one event per
// touching pair delivered to both objects, the destroyed-object stop rule, colliders
// made by handlers, and soft-body points.
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/ILogic.h"
#include "Physics/FakeSoftBody.h"
#include "Physics/PhysicsScene.h"

#include <functional>

using Engine::physics::Collider;
using Engine::physics::Dynamic;
using Engine::physics::Kinematick;
using Engine::physics::Static;

namespace
{
    // A logic component that writes "receiver<-other" for every collision it is handed.
    struct Recorder : Engine::ILogic
    {
        void OnEvent(Engine::Event* event) override
        {
            auto* collision = dynamic_cast<Engine::Collision*>(event);
            ASSERT_NE(collision, nullptr);
            log.push_back(owner->name + "<-" + collision->other->name);
            if (onCollision)
                onCollision(collision->other);
        }
        static std::vector<std::string> log;
        static std::function<void(Engine::GameObject* other)> onCollision;
    };
    std::vector<std::string> Recorder::log;
    std::function<void(Engine::GameObject*)> Recorder::onCollision;

    struct SecondRecorder : Recorder
    {
    };

    class CollisionPass : public PhysicsScene
    {
    protected:
        void SetUp() override
        {
            PhysicsScene::SetUp();
            ObjectFactory::Register<Recorder>("Recorder");
            ObjectFactory::Register<SecondRecorder>("SecondRecorder");
            ObjectFactory::Register<FakeSoftBody>("FakeSoftBody");
            Recorder::log.clear();
            Recorder::onCollision = nullptr;
        }
        void TearDown() override
        {
            Recorder::onCollision = nullptr;
            PhysicsScene::TearDown();
        }

        static void Listen(Collider* c) { c->owner->AddComponent("Recorder"); }

        // A body-less hand-made pair for the response tests.
        static float OverlapX(const BoxCollider* a, const BoxCollider* b)
        {
            return (a->Size.x + b->Size.x) / 2 - std::fabs(PositionOf(a).x - PositionOf(b).x);
        }
    };
}

TEST_F(CollisionPass, SeparationSharesTheOverlapByInverseMass)
{
    struct Case
    {
        const char* what;
        float ix, iy;
        int stateY;
        bool ghostX, ghostY;
        glm::vec2 expectX, expectY;
    };
    // X at the origin, Y to its right; normal (1, 0), penetration 0.4.
    const Case cases[] = {
        {"equal shares", 1, 1, Dynamic, false, false, {-0.2f, 0}, {1.2f, 0}},
        {"one in four", 1, 3, Dynamic, false, false, {-0.1f, 0}, {1.3f, 0}},
        {"against a static body X takes it all", 1, 0, Static, false, false, {-0.4f, 0}, {1, 0}},
        {"a static Y never moves, whatever its mass", 1, 1, Static, false, false, {-0.2f, 0}, {1, 0}},
        {"no mass on either side: nothing moves", 0, 0, Dynamic, false, false, {0, 0}, {1, 0}},
        {"ghost X stays", 1, 1, Dynamic, true, false, {0, 0}, {1.2f, 0}},
        {"ghost Y stays", 1, 1, Dynamic, false, true, {-0.2f, 0}, {1, 0}},
    };
    for (const Case& c : cases)
    {
        BoxCollider* x = Box(std::string("x ") + c.what, {0, 0}, {1, 1}, Dynamic, c.ix);
        BoxCollider* y = Box(std::string("y ") + c.what, {1, 0}, {1, 1}, c.stateY, c.iy);
        y->body->inverseMass = c.iy;
        x->Gosth = c.ghostX;
        y->Gosth = c.ghostY;
        Contact contact;
        contact.normal = {1, 0};
        contact.penetration = 0.4f;
        CollisionSystem::SeparateBodies(*x, *y, contact);
        EXPECT_NEAR(PositionOf(x).x, c.expectX.x, 1e-6f) << c.what;
        EXPECT_NEAR(PositionOf(y).x, c.expectY.x, 1e-6f) << c.what;
        EXPECT_EQ(PositionOf(x).y, 0.0f) << c.what;
    }
}

TEST_F(CollisionPass, BounceImpulseTable)
{
    struct Case
    {
        const char* what;
        float ix, iy;
        float ex, ey;
        glm::vec3 vx, vy;
        glm::vec3 expectX, expectY;
    };
    // Normal (0, -1): X falls onto Y below it.
    const Case cases[] = {
        // Against a weightless body X bounces with -e times its approach speed.
        {"onto static ground, e 0.5", 1, 0, 0.5f, 0.5f, {0, -4, 0}, {0, 0, 0}, {0, 2, 0}, {0, 0, 0}},
        {"onto static ground, e 0", 1, 0, 0, 0.8f, {1, -4, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
        // Equal inverse masses, restitution 0, approach 4: each changes by a quarter.
        {"equal masses", 1, 1, 0, 0, {0, -4, 0}, {0, 0, 0}, {0, -3, 0}, {0, -1, 0}},
        {"the smaller restitution counts", 1, 0, 1.0f, 0.25f, {0, -4, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
        {"separating: nothing", 1, 1, 0, 0, {0, 3, 0}, {0, 0, 0}, {0, 3, 0}, {0, 0, 0}},
        {"resting: nothing", 1, 1, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        BoxCollider* x = Box(std::string("x ") + c.what, {0, 1}, {1, 1}, Dynamic, c.ix);
        BoxCollider* y = Box(std::string("y ") + c.what, {0, 0}, {1, 1}, Dynamic, c.iy);
        x->body->inverseMass = c.ix;
        y->body->inverseMass = c.iy;
        x->Restitution = c.ex;
        y->Restitution = c.ey;
        x->body->velocity = c.vx;
        y->body->velocity = c.vy;
        Contact contact;
        contact.normal = {0, -1};
        CollisionSystem::ApplyCollisionImpulse(*x, *y, contact);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(x->body->velocity[i], c.expectX[i], 1e-5f) << c.what;
            EXPECT_NEAR(y->body->velocity[i], c.expectY[i], 1e-5f) << c.what;
        }
    }
}

TEST_F(CollisionPass, OneEventPerPairInTheFirstIterationSecondObjectFirst)
{
    BoxCollider* a = Box("A", {0, 0}, {2, 2}, Dynamic);
    BoxCollider* b = Box("B", {1.5f, 0}, {2, 2}, Dynamic);
    BoxCollider* ground = Box("ground", {0, -1.5f}, {10, 2}, Static);
    Listen(a);
    a->owner->AddComponent("SecondRecorder");
    Listen(b);
    Listen(ground);

    CollisionSystem::ResolveCollisions();
    // A was filed first, so it is the first of its pairs; B's turn against the ground
    // follows A's. The second object hears first, in component order.
    const std::vector<std::string> expected = {
        "B<-A", "A<-B", "A<-B",                // A with B
        "ground<-A", "A<-ground", "A<-ground", // A with the ground
        "ground<-B", "B<-ground",              // B with the ground
    };
    EXPECT_EQ(Recorder::log, expected);
    EXPECT_LE(OverlapX(a, b), 1e-5f);

    Recorder::log.clear();
    CollisionSystem::ResolveCollisions();
    EXPECT_EQ(Recorder::log.size(), expected.size()) << "touching pairs raise the event again next frame";
}

TEST_F(CollisionPass, LaterIterationsKeepSeparatingWithoutEvents)
{
    // Three boxes in a row, each overlapping the next: pushing one pair apart drives
    // the middle box into the third, so one iteration is not enough.
    auto run = [&](unsigned iterations, const std::string& suffix) {
        BoxCollider* a = Box("a" + suffix, {0, 0}, {2, 2}, Dynamic);
        BoxCollider* b = Box("b" + suffix, {1.5f, 0}, {2, 2}, Dynamic);
        BoxCollider* c = Box("c" + suffix, {3.0f, 0}, {2, 2}, Dynamic);
        Listen(a);
        Recorder::log.clear();
        CollisionSystem::iterationCount = iterations;
        CollisionSystem::ResolveCollisions();
        const float left = std::max(OverlapX(a, b), OverlapX(b, c));
        for (Collider* each : {static_cast<Collider*>(a), static_cast<Collider*>(b), static_cast<Collider*>(c)})
            each->owner->RemoveComponent("BoxCollider");
        return left;
    };
    const float afterOne = run(1, " once");
    const size_t eventsAfterOne = Recorder::log.size();
    const float afterFive = run(CollisionSystem::Iterations, " five times");
    EXPECT_GT(afterOne, 0.1f);
    EXPECT_LT(afterFive, afterOne / 4);
    EXPECT_EQ(Recorder::log.size(), eventsAfterOne) << "only the first iteration raises events";
}

TEST_F(CollisionPass, GhostRule)
{
    struct Case
    {
        const char* what;
        bool ghostFirst, ghostSecond;
        bool firstMoves, secondMoves, velocitiesChange;
    };
    const Case cases[] = {
        {"ghost second: event only", false, true, false, false, false},
        {"ghost first: it stays, the other moves and both bounce", true, false, false, true, true},
        {"no ghost", false, false, true, true, true},
    };
    for (const Case& c : cases)
    {
        BoxCollider* first = Box(std::string("first ") + c.what, {0, 0}, {2, 2}, Dynamic);
        BoxCollider* second = Box(std::string("second ") + c.what, {1.5f, 0}, {2, 2}, Dynamic);
        first->Gosth = c.ghostFirst;
        second->Gosth = c.ghostSecond;
        first->body->velocity = {1, 0, 0};
        Listen(first);
        Recorder::log.clear();

        CollisionSystem::ResolveCollisions();
        EXPECT_EQ(Recorder::log.size(), 1u) << c.what;
        EXPECT_EQ(PositionOf(first) != glm::vec2(0, 0), c.firstMoves) << c.what;
        EXPECT_EQ(PositionOf(second) != glm::vec2(1.5f, 0), c.secondMoves) << c.what;
        EXPECT_EQ(first->body->velocity != glm::vec3(1, 0, 0), c.velocitiesChange) << c.what;
        EXPECT_EQ(second->body->velocity != glm::vec3(0, 0, 0), c.velocitiesChange) << c.what;
        first->owner->RemoveComponent("BoxCollider");
        second->owner->RemoveComponent("BoxCollider");
    }
}

TEST_F(CollisionPass, OnlyDynamicCollidersMeetAndKinematicOnesMeetNothing)
{
    BoxCollider* wall = Box("wall", {0, 0}, {2, 2}, Static);
    BoxCollider* otherWall = Box("other wall", {1, 0}, {2, 2}, Static);
    BoxCollider* ghostly = Box("kinematic", {0.5f, 0}, {2, 2}, Kinematick);
    Listen(wall);
    Listen(ghostly);

    CollisionSystem::ResolveCollisions();
    EXPECT_TRUE(Recorder::log.empty());
    EXPECT_EQ(PositionOf(wall), glm::vec2(0, 0));
    EXPECT_EQ(PositionOf(otherWall), glm::vec2(1, 0));
    EXPECT_EQ(PositionOf(ghostly), glm::vec2(0.5f, 0));

    // Made dynamic, the same box meets both walls.
    SetRigidBodyType(ghostly->body, "Dynamic", ghostly);
    CollisionSystem::ResolveCollisions();
    EXPECT_EQ(Recorder::log.size(), 3u); // wall hears, kinematic hears twice
}

TEST_F(CollisionPass, ObjectDestroyedBeforeThePassAllowsOneEventAndNoBounce)
{
    BoxCollider* a = Box("A", {0, 0}, {2, 2}, Dynamic);
    BoxCollider* b = Box("B", {1.5f, 0}, {2, 2}, Dynamic);
    BoxCollider* c = Box("C", {0, 1.5f}, {2, 2}, Dynamic);
    Box("floor", {0, -1.5f}, {10, 2}, Static);
    Listen(a);
    a->body->velocity = {2, -2, 0};
    b->body->velocity = {-2, 0, 0};

    GameStateManager::objectListChanged = true; // something died earlier this frame
    CollisionSystem::ResolveCollisions();
    EXPECT_FALSE(GameStateManager::objectListChanged);
    // The first hit of the first collider is raised, but the delivery stops at once
    // (the mark is still set while it runs) and nothing after it is raised or bounced.
    EXPECT_TRUE(Recorder::log.empty());
    EXPECT_EQ(a->body->velocity, glm::vec3(2, -2, 0));
    EXPECT_EQ(b->body->velocity, glm::vec3(-2, 0, 0));
    EXPECT_EQ(c->body->velocity, glm::vec3(0, 0, 0));
    // The later iterations still separate.
    EXPECT_LE(OverlapX(a, b), 1e-5f);
}

TEST_F(CollisionPass, HandlerThatDestroysStopsThatIterationsEventsAndBounces)
{
    BoxCollider* a = Box("A", {0, 0}, {2, 2}, Dynamic);
    BoxCollider* b = Box("B", {1.5f, 0}, {2, 2}, Dynamic);
    BoxCollider* c = Box("C", {10, 0}, {2, 2}, Dynamic);
    BoxCollider* d = Box("D", {11.5f, 0}, {2, 2}, Dynamic);
    for (Collider* each : {static_cast<Collider*>(a), static_cast<Collider*>(b), static_cast<Collider*>(c),
                           static_cast<Collider*>(d)})
        Listen(each);
    c->body->velocity = {3, 0, 0};
    bool destroyed = false;
    Recorder::onCollision = [&](Engine::GameObject* other) {
        if (!destroyed)
        {
            destroyed = true;
            GameStateManager::DestroyObject(other); // B's handler destroys A, say a bullet
        }
    };

    CollisionSystem::ResolveCollisions();
    // B heard A and destroyed it; A heard nothing, and C-D got no event this frame.
    EXPECT_EQ(Recorder::log, (std::vector<std::string>{"B<-A"}));
    EXPECT_EQ(c->body->velocity, glm::vec3(3, 0, 0)) << "no bounce after the stop";
    EXPECT_LE(OverlapX(c, d), 1e-5f) << "but later iterations still separate";
    EXPECT_FALSE(GameStateManager::objectListChanged);

    // Next frame everything that touches is heard again (A is queued, not yet gone).
    Recorder::log.clear();
    CollisionSystem::ResolveCollisions();
    EXPECT_EQ(Recorder::log.size(), 4u);
}

TEST_F(CollisionPass, CollidersMadeByHandlersAreMetLaterInTheSamePass)
{
    BoxCollider* a = Box("A", {0, 0}, {2, 2}, Dynamic);
    Box("target", {1.5f, 0}, {2, 2}, Static);
    Listen(a);
    std::vector<BoxCollider*> spawned;
    Recorder::onCollision = [&](Engine::GameObject* other) {
        if (!spawned.empty())
            return;
        // Enough new colliders that the list has to grow under the pass.
        for (int i = 0; i < 64; ++i)
            spawned.push_back(Box("spawn " + std::to_string(i), {100.0f + 3 * i, 0}, {1, 1}, Dynamic));
        spawned.push_back(Box("touching spawn", {-1.5f, 0}, {2, 2}, Dynamic));
        Listen(spawned.back());
    };

    CollisionSystem::ResolveCollisions();
    ASSERT_EQ(spawned.size(), 65u);
    // The spawn touching A comes after A in the list: A met it in a later iteration,
    // with no event (only the first iteration raises them) but with separation.
    EXPECT_EQ(Recorder::log, (std::vector<std::string>{"A<-target"}));
    EXPECT_NE(PositionOf(spawned.back()), glm::vec2(-1.5f, 0));

    Recorder::log.clear();
    CollisionSystem::ResolveCollisions();
    EXPECT_EQ(std::count(Recorder::log.begin(), Recorder::log.end(), "touching spawn<-A"), 1);
}

TEST_F(CollisionPass, CollidersRemovedByHandlersLeaveTheListsAfterThePass)
{
    BoxCollider* a = Box("A", {0, 0}, {2, 2}, Dynamic);
    BoxCollider* b = Box("B", {1.5f, 0}, {2, 2}, Dynamic);
    BoxCollider* c = Box("C", {-1.5f, 0}, {2, 2}, Dynamic);
    Listen(a);
    Recorder::onCollision = [&](Engine::GameObject* other) { b->owner->RemoveComponent("BoxCollider"); };

    CollisionSystem::ResolveCollisions();
    EXPECT_EQ(CollisionSystem::dynamicColliders, (std::vector<Collider*>{a, c}));
    EXPECT_EQ(PositionOf(b), glm::vec2(1.5f, 0)) << "a removed collider is not pushed";
}

TEST_F(CollisionPass, SoftBodyPointsArePushedOutOfTheGroundAndPinned)
{
    Engine::GameObject* jelly = Object("jelly", {0, 0.5f}, {2, 2});
    jelly->AddComponent("FakeSoftBody");
    auto* soft = dynamic_cast<FakeSoftBody*>(jelly->FindComponent("FakeSoftBody"));
    soft->SetPoints({{0, -0.2f}, {0.5f, 1.0f}, {-0.5f, -0.1f}});
    AddBody(jelly, Dynamic, 1);
    jelly->AddComponent("BoxCollider");
    auto* jellyBox = jelly->GetComponent<BoxCollider>();
    EXPECT_TRUE(jellyBox->isBlob);
    BoxCollider* ground = Box("ground", {0, -1}, {10, 2}, Static, 0, "ground");
    Listen(ground);

    CollisionSystem::ResolveCollisions();
    EXPECT_EQ(Recorder::log, (std::vector<std::string>{"ground<-jelly"}));
    // Points inside are pushed up to the ground's top and pinned; the one above is untouched.
    EXPECT_NEAR(soft->points[0].y, 0.0f, 1e-5f);
    EXPECT_NEAR(soft->points[2].y, 0.0f, 1e-5f);
    EXPECT_EQ(soft->points[1], glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(soft->pinned, (std::vector<bool>{true, false, true}));
    EXPECT_GT(soft->satisfied[0], 0);
    EXPECT_EQ(soft->satisfied[1], 0);
    // The jelly's own object and the ground stay where they were.
    EXPECT_EQ(PositionOf(jellyBox), glm::vec2(0, 0.5f));
    EXPECT_EQ(PositionOf(ground), glm::vec2(0, -1));

    // Once the soft body is gone its collider moves nothing.
    soft->SetPoints({{0, -0.5f}});
    jelly->RemoveComponent("FakeSoftBody");
    CollisionSystem::ResolveCollisions();
    EXPECT_EQ(PositionOf(jellyBox), glm::vec2(0, 0.5f));
}

TEST_F(CollisionPass, TwoSoftBodiesTouchingOnlyHearEachOther)
{
    std::vector<FakeSoftBody*> softs;
    std::vector<BoxCollider*> boxes;
    for (float x : {0.0f, 1.5f})
    {
        Engine::GameObject* jelly = Object("jelly at " + std::to_string(x), {x, 0}, {2, 2});
        jelly->AddComponent("FakeSoftBody");
        softs.push_back(dynamic_cast<FakeSoftBody*>(jelly->FindComponent("FakeSoftBody")));
        softs.back()->SetPoints({{x, 0}});
        AddBody(jelly, Dynamic, 1);
        jelly->AddComponent("BoxCollider");
        boxes.push_back(jelly->GetComponent<BoxCollider>());
        Listen(boxes.back());
    }
    CollisionSystem::ResolveCollisions();
    EXPECT_EQ(Recorder::log.size(), 2u);
    EXPECT_EQ(softs[0]->points[0], glm::vec2(0, 0));
    EXPECT_EQ(softs[1]->points[0], glm::vec2(1.5f, 0));
    EXPECT_EQ(PositionOf(boxes[1]), glm::vec2(1.5f, 0));
}
