// A jelly against level geometry: the collision pass pushes its points out, pins them
// on "wall" and "ground", and game code lets them go again.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Engine/Physics/SoftBodies.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Engine::Blob;

namespace
{
    // Runs jellies and static boxes through the same sequence of physics calls frame after frame
    // and watches where the ring's points end up. The fixture owns the objects, and StaticBox and
    // DropJelly return plain pointers that last until TearDown. Small helpers then measure the
    // ring: how many points are pinned, how low it reaches and how far its edges have stretched.
    // The tests cover landing, the tags that pin, hanging on a wall until released, and two
    // jellies that overlap. The ground's top is 0.5 because the box is 1 high and centred on y =
    // 0.
    constexpr float GroundTop = 0.5f;

    // A 20-unit-wide static box whose top is at y = 0.5, and a jelly above it.
    class JellyAboveGround : public ::testing::Test
    {
    protected:
        // One test also calls this by hand between its passes, so it has to give a clean start
        // whatever ran before.
        void SetUp() override
        {
            ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
            PhysicsManager::RegisterBodyCreators();
            CollisionSystem::Initialize();
            RegisterBlobCreators();
            BlobList::blobs.clear();
            CollisionSystem::dynamicColliders.clear();
            CollisionSystem::staticColliders.clear();
        }
        void TearDown() override
        {
            // The objects are shut down in one pass before the vector destroys them, so none is
            // freed while another is still active.
            for (auto& object : objects)
                object->Shutdown();
            objects.clear();
            Engine::ReleaseDeferred();
            for (const char* type : {"ATransformComp", "RigidBody", "ForceRegistry", "BoxCollider", "CircleCollider",
                                     "Blob", "Jelly", "JellyNoRenderable"})
                ObjectFactory::RemoveCreator(type);
        }

        // Position and scale are set before the collider is added, because no size is given to it
        // directly: the box takes its extent from the scale.
        Engine::GameObject* StaticBox(const std::string& tag, glm::vec2 at, glm::vec2 size)
        {
            objects.push_back(std::make_unique<Engine::GameObject>(tag));
            Engine::GameObject* box = objects.back().get();
            box->SetTag(tag);
            box->AddComponent("ATransformComp");
            box->transform->localPosition = glm::vec3(at, 0);
            box->transform->localScale = glm::vec3(size, 1);
            box->AddComponent("RigidBody");
            box->AddComponent("BoxCollider");
            return box;
        }

        // The jelly is centred on the given point with radius 1. Dropped at y = 3, its lowest
        // points start at 3 - 0.95 = 2.05, about 1.5 above the ground. The caller does not own the
        // returned blob.
        Blob* DropJelly(glm::vec2 at)
        {
            objects.push_back(std::make_unique<Engine::GameObject>("jelly"));
            Engine::GameObject* jelly = objects.back().get();
            jelly->AddComponent("ATransformComp");
            jelly->transform->localPosition = glm::vec3(at, 0);
            jelly->AddComponent("JellyNoRenderable");
            return dynamic_cast<Blob*>(jelly->FindComponent("Blob"));
        }

        // The play-mode part of one frame: bodies, blobs, object updates, collisions.
        void Frame()
        {
            // The order matters. The blobs step first, the object updates then bring each box and
            // transform up to the new ring, and the collision pass comes last so that it tests
            // this frame's positions.
            PhysicsManager::PrepareBodies();
            PhysicsManager::Integrate(0.016f);
            UpdateBlobs();
            for (auto& object : objects)
                object->Update();
            CollisionSystem::ResolveCollisions();
        }

        static int PinnedCount(const Blob& blob)
        {
            int n = 0;
            for (const auto& p : blob.points)
                n += p->pinned;
            return n;
        }

        static float Lowest(const Blob& blob)
        {
            float low = 1e9f;
            for (const auto& p : blob.points)
                low = std::min(low, p->position.y);
            return low;
        }

        // Compares each side with that of a regular polygon of radius 1, 2 sin(pi / n). For ten
        // points that is 0.618, so a side of 0.74 counts as a stretch of about 0.2; sides that are
        // too short count as well.
        static float WorstEdgeStretch(const Blob& blob)
        {
            float worst = 0;
            const float edge = 2 * std::sin(3.14159265f / blob.points.size());
            for (size_t i = 0; i < blob.points.size(); ++i)
            {
                const float d = glm::distance(blob.points[i]->position,
                                              blob.points[(i + 1) % blob.points.size()]->position);
                worst = std::max(worst, std::abs(d - edge) / edge);
            }
            return worst;
        }

        std::vector<std::unique_ptr<Engine::GameObject>> objects;
    };
}

TEST_F(JellyAboveGround, LandsWobblesAndComesToRestInShape)
{
    StaticBox("ground", {0, 0}, {20, 1});
    Blob* blob = DropJelly({0, 3});
    int landedAt = -1;
    float flattest = 10, tallestAfterSquash = 0;
    for (int frame = 0; frame < 240; ++frame)
    {
        Frame();
        const float height = blob->AABB_TopRight.y - blob->AABB_BotLeft.y;
        // Entered once, in the first frame that pins a point; -1 until then stands for a jelly
        // still in the air.
        if (landedAt < 0 && PinnedCount(*blob) > 0)
        {
            landedAt = frame;
            for (const auto& p : blob->points)
                if (p->pinned)
                {
                    EXPECT_NEAR(p->position.y, GroundTop, 0.02f) << "pinned where it touched";
                }
        }
        // Tracks the rebound for 30 frames after landing. A height within 0.01 of the lowest so
        // far restarts the maximum, so heights from before the squash do not count: 1.9, 1.8, 1.85
        // leaves flattest at 1.8 and tallestAfterSquash at 1.85.
        if (landedAt >= 0 && frame < landedAt + 30)
        {
            flattest = std::min(flattest, height);
            if (height < flattest + 0.01f)
                tallestAfterSquash = 0; // still squashing
            tallestAfterSquash = std::max(tallestAfterSquash, height);
        }
        EXPECT_GT(Lowest(*blob), GroundTop - 0.02f) << "frame " << frame << ": the ring sank into the ground";
        EXPECT_LT(WorstEdgeStretch(*blob), 0.2f) << "frame " << frame;
    }
    // 1.5 units of free fall take about 33 frames.
    EXPECT_GT(landedAt, 25);
    EXPECT_LT(landedAt, 45);
    // The wobble: the impact squashes the ring, its links spring it back up.
    EXPECT_LT(flattest, 1.85f);
    // The undisturbed ring is 1.90 tall, so this asks for a return to about its full height after
    // dipping below 1.85.
    EXPECT_GT(tallestAfterSquash, 1.9f);
    EXPECT_GE(PinnedCount(*blob), 1);
    EXPECT_LT(PinnedCount(*blob), 10) << "only the points that touched";

    // At rest: still round, still stuck, and the object stands at the ring's centre.
    const glm::vec2 size = blob->AABB_TopRight - blob->AABB_BotLeft;
    EXPECT_NEAR(size.x, 2.0f, 0.3f);
    EXPECT_NEAR(size.y, 1.9f, 0.3f);
    const glm::vec2 settled = blob->AABB_Center;
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_LT(glm::distance(blob->AABB_Center, settled), 0.1f) << "half a second later it has hardly moved";
    // An exact comparison works because the object update copies the centre into the transform.
    // The jelly was added last, so it is objects.back().
    EXPECT_EQ(glm::vec2(objects.back()->transform->localPosition), blob->AABB_Center);
}

TEST_F(JellyAboveGround, PinsOnlyOnWallAndGround)
{
    struct Case
    {
        const char* tag;
        bool pins;
    };
    for (const Case c : {Case{"ground", true}, Case{"wall", true}, Case{"enemy", false}, Case{"dummy", false}})
    {
        SCOPED_TRACE(c.tag);
        // Gives each tag a fresh world. GoogleTest has already called SetUp for the first pass and
        // calls TearDown once more after the last, so the pairs stay balanced.
        TearDown();
        SetUp();
        StaticBox(c.tag, {0, 0}, {20, 1});
        Blob* blob = DropJelly({0, 3});
        // Landing takes fewer than 45 frames, so 90 leave time for a pin to show if the tag causes
        // one.
        for (int frame = 0; frame < 90; ++frame)
            Frame();
        EXPECT_EQ(PinnedCount(*blob) > 0, c.pins);
        EXPECT_GT(Lowest(*blob), GroundTop - 0.1f) << "every tag pushes the points out";
    }
}

TEST_F(JellyAboveGround, StuckToAWallItHangsUntilReleased)
{
    // A wall to the right; the jelly is thrown into it sideways.
    StaticBox("wall", {3, 0}, {2, 20});
    Blob* blob = DropJelly({0, 5});
    blob->Shoot = true;
    // The 9.8 upwards cancels the default gravity, so the jelly flies level. The wall's face is at
    // x = 2 and the ring's edge starts at x = 1, one unit away.
    blob->extraForce = {100.0f, 9.8f};
    blob->maxTimer = 1.0f;
    for (int frame = 0; frame < 60 && PinnedCount(*blob) == 0; ++frame)
        Frame();
    ASSERT_GT(PinnedCount(*blob), 0) << "it reached the wall";
    // With the push off, gravity acts alone. Some two seconds of free fall would drop the jelly
    // far below y = 3, so staying above it means the pins hold.
    blob->Shoot = false;
    for (int frame = 0; frame < 120; ++frame)
        Frame();
    const float stuckY = blob->AABB_Center.y;
    EXPECT_GT(stuckY, 3.0f) << "pinned points hold it against gravity";

    // The release of the game's jelly: unpinned, from rest; it slides off and falls.
    for (const auto& p : blob->points)
    {
        p->pinned = false;
        // A Verlet point's velocity is the gap between its two positions; closing the gap keeps
        // movement built up against the wall from throwing it off.
        p->previousPosition = p->position;
    }
    // The wall was added first. It stays in the vector and TearDown shuts it down again, so
    // Shutdown has to accept a second call.
    objects.front()->Shutdown(); // the wall goes, so nothing pins it again
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    EXPECT_EQ(PinnedCount(*blob), 0);
    EXPECT_LT(blob->AABB_Center.y, stuckY - 3.0f);
}

TEST_F(JellyAboveGround, TwoJelliesTouchingOnlyRaiseTheEvent)
{
    Blob* a = DropJelly({0, 0});
    Blob* b = DropJelly({1.5f, 0});
    // Without gravity the rings stand still, so any later movement would come from the collision
    // pass. With centres 1.5 apart and radii of 1 they overlap by half a unit.
    for (auto* blob : {a, b})
        blob->gravity = glm::vec2(0.0f);
    Frame(); // the boxes take the rings' size
    std::vector<glm::vec2> before;
    for (auto* blob : {a, b})
        for (const auto& p : blob->points)
            before.push_back(p->position);
    // The positions were saved after the full frame, so this single pass is the one thing that
    // could change them.
    CollisionSystem::ResolveCollisions();
    size_t i = 0;
    for (auto* blob : {a, b})
        for (const auto& p : blob->points)
            EXPECT_EQ(p->position, before[i++]);
}
