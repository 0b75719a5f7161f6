// Boxes and circles dropped into a walled box under the real frame loop (no window):
// they fall, land on the ground and stay there.
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameTimer.h"
#include "Physics/PhysicsScene.h"
#include "Support/FakeClock.h"

#include <cmath>

using Engine::physics::Collider;
using Engine::physics::Dynamic;
using Engine::physics::Static;

namespace
{
    constexpr float Gravity = -9.8f;
    constexpr float GroundTop = 0.0f;

    class BodiesInABox : public PhysicsScene
    {
    protected:
        void SetUp() override
        {
            PhysicsScene::SetUp();
            FakeClock::Install();
            FrameTimer::started = false;
            FrameTimer::lastFrameMs = 0.0f;
            Application::running = true;
            Application::editorMode = false;

            Box("ground", {0, GroundTop - 1}, {20, 2}, Static, 0, "ground");
            Box("left wall", {-11, 5}, {2, 12}, Static, 0, "wall");
            Box("right wall", {11, 5}, {2, 12}, Static, 0, "wall");
        }
        void TearDown() override
        {
            PhysicsScene::TearDown();
            FakeClock::Uninstall();
        }

        // A falling body the way gameplay sets one up: dynamic, gravity on y, a little damping.
        static void Fall(Collider* c)
        {
            c->body->acceleration = {0, Gravity, 0};
            c->body->linearDamping = 0.99f;
        }

        // The fake clock moves only while the loop waits, so every frame is the 16 ms
        // budget, measured by the frame timer itself.
        static void RunFrames(int count)
        {
            for (int i = 0; i < count; ++i)
                Application::RunFrame();
        }

        static float Bottom(const Collider* c)
        {
            if (auto* box = dynamic_cast<const BoxCollider*>(c))
                return c->Centre().y - box->Size.y / 2;
            return c->Centre().y - static_cast<const CircleCollider*>(c)->Radius;
        }
    };
}

TEST_F(BodiesInABox, DroppedBoxesAndCirclesComeToRestOnTheGround)
{
    std::vector<Collider*> falling = {
        Box("crate", {-6, 4}, {1, 1}, Dynamic, 0.1f),
        Box("wide crate", {-3, 6}, {2, 1}, Dynamic, 0.1f),
        Circle("ball", {0, 5}, 0.5f, Dynamic, 0.1f),
        Circle("big ball", {3, 8}, 1.0f, Dynamic, 0.1f),
        Box("tall crate", {7, 3}, {1, 2}, Dynamic, 0.1f),
    };
    for (Collider* c : falling)
        Fall(c);

    // Four seconds: everything lands well within that.
    float lowest = 100.0f;
    for (int frame = 0; frame < 240; ++frame)
    {
        RunFrames(1);
        for (Collider* c : falling)
            lowest = std::min(lowest, Bottom(c));
    }
    // Not one frame ended with a body sunk into the ground by more than one step's fall.
    EXPECT_GT(lowest, GroundTop - 0.01f);
    ASSERT_EQ(FrameTimer::lastFrameMs, 16.0f) << "the world moved at the frame budget's pace";

    std::vector<glm::vec2> settled;
    for (Collider* c : falling)
    {
        EXPECT_NEAR(Bottom(c), GroundTop, 0.01f) << c->owner->name << " rests on the ground";
        settled.push_back(c->Centre());
    }
    // One more second: nothing creeps, bounces or drifts apart.
    RunFrames(60);
    for (size_t i = 0; i < falling.size(); ++i)
    {
        EXPECT_NEAR(falling[i]->Centre().x, settled[i].x, 0.01f) << falling[i]->owner->name;
        EXPECT_NEAR(falling[i]->Centre().y, settled[i].y, 0.01f) << falling[i]->owner->name;
        EXPECT_TRUE(std::isfinite(falling[i]->body->velocity.y));
    }
}

TEST_F(BodiesInABox, StackedCratesSettleWithoutSinkingIntoEachOther)
{
    BoxCollider* lower = Box("lower", {0, 0.6f}, {1, 1}, Dynamic, 0.1f);
    BoxCollider* upper = Box("upper", {0, 2.5f}, {1, 1}, Dynamic, 0.1f);
    Fall(lower);
    Fall(upper);

    RunFrames(240);
    EXPECT_NEAR(Bottom(lower), GroundTop, 0.02f);
    EXPECT_NEAR(Bottom(upper), GroundTop + 1.0f, 0.05f) << "the upper crate sits on the lower one";
    const glm::vec2 settled = upper->Centre();
    RunFrames(60);
    EXPECT_NEAR(upper->Centre().y, settled.y, 0.02f);
    EXPECT_NEAR(upper->Centre().x, settled.x, 0.01f);
}
