// The Verlet world of the blob test rooms: rings, touch modes, dragging and walls,
// stepped without a window (no camera: the mouse world position is set directly).
#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/VerletWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr float Pi = 3.14159265f;
    // A touch mode that does nothing, so the flags a test sets stay as they are.
    constexpr int NoTouchMode = 9;

    // The world, the input and the camera are shared by the whole program, so one test's rings,
    // flags or held button would reach the next. Reset runs before and after each test to keep
    // them apart.
    class VerletWorldTest : public ::testing::Test
    {
    protected:
        void SetUp() override { Reset(); }
        void TearDown() override { Reset(); }

        static void Reset()
        {
            VerletWorld::Clear();
            VerletWorld::dragging = false;
            // Merge is the starting mode, so a test whose groups come close and must stay separate
            // has to choose another mode first.
            VerletWorld::touchMode = VerletWorld::Merge;
            VerletWorld::resetVelocities = false;
            VerletWorld::gravityOff = false;
            VerletWorld::mouseWorldPosition = glm::vec2(0.0f);
            InputManager::mouseButtons = 0;
            InputManager::inputLocked = false;
            GraphicsManager::currentCamera = nullptr;
        }

        // Hands out the live list, so a reference taken before a step shows what the step did to
        // the group.
        static VerletWorld::PointList& Group(int key) { return VerletWorld::groups[key]; }

        // The link number is not checked; a caller must first assert that the point has more than
        // `link` constraints.
        static CVerletPoint* Other(const CVerletPoint* point, size_t link)
        {
            return point->constraints[link]->mp_other_verlet;
        }

        // Two 20-point rings of radius 4 whose nearest points are `gap` apart on the x axis:
        // point 0 of group 0 at (4, 0), point 10 of group 1 at (4 + gap, 0).
        static void TwoRingsApart(float gap)
        {
            // Counts on an empty world, where the two rings take keys 0 and 1. With a gap of 0.5
            // the second centre is at x = 8.5, and its point 10, half a turn round, is at 8.5 - 4
            // = 4.5.
            VerletWorld::CreateRing(20, 0.0f, 0.0f, 4.0f);
            VerletWorld::CreateRing(20, 8.0f + gap, 0.0f, 4.0f);
        }

        // The length of p's rigid link to `other`; -1 without one.
        static float LinkLength(const CVerletPoint* p, const CVerletPoint* other)
        {
            // Two points may be joined by links of different kinds. The cast passes over springs,
            // and the first rigid link found gives the answer.
            for (auto& link : p->constraints)
                if (link->mp_other_verlet == other)
                    if (auto* rigid = dynamic_cast<Engine::CRigidConstraint*>(link.get()))
                        return rigid->length;
            return -1.0f;
        }

        // Searches like LinkLength but accepts only springs, so a rigid link to the same point
        // still gives nullptr. The pointer is good only while p keeps that link.
        static const Engine::CSemiRigidConstraint* SpringTo(const CVerletPoint* p, const CVerletPoint* other)
        {
            for (auto& link : p->constraints)
                if (link->mp_other_verlet == other)
                    if (auto* spring = dynamic_cast<Engine::CSemiRigidConstraint*>(link.get()))
                        return spring;
            return nullptr;
        }

        // Counts each link at the point that holds it, so a pair joined in both directions adds 2.
        static size_t LinkCount()
        {
            size_t count = 0;
            for (auto& [key, points] : VerletWorld::groups)
                for (auto& point : points)
                    count += point->constraints.size();
            return count;
        }
    };
}

TEST_F(VerletWorldTest, RingOfFortyLiesOnItsCircleLinkedToItsNextThreeNeighbours)
{
    VerletWorld::CreateRing(40, 0.0f, 0.0f, 8.0f);
    ASSERT_EQ(VerletWorld::groups.size(), 1u);
    const auto& ring = Group(0);
    ASSERT_EQ(ring.size(), 40u);
    const float a = 2.0f * Pi / 40.0f;
    // Points k places apart on a circle of radius r are joined by a chord of 2 r sin(k a / 2).
    // Here a is 9 degrees, which gives about 1.255, 2.503 and 3.735.
    const float lengths[] = {2 * 8 * std::sin(a / 2), 2 * 8 * std::sin(a), 2 * 8 * std::sin(3 * a / 2)};
    for (size_t i = 0; i < 40; ++i)
    {
        const CVerletPoint* p = ring[i].get();
        EXPECT_NEAR(glm::length(p->position), 8.0f, 1e-4f) << i;
        EXPECT_NEAR(p->position.x, 8.0f * std::cos(i * a), 1e-4f) << i;
        EXPECT_NEAR(p->position.y, 8.0f * std::sin(i * a), 1e-4f) << i;
        // Verlet motion takes its velocity from the difference of these two positions, so equal
        // ones mean the ring starts at rest.
        EXPECT_EQ(p->previousPosition, p->position);
        EXPECT_EQ(p->mass, 1.0f);
        EXPECT_FALSE(p->pinned);
        // Its three links forward and the three its neighbours behind made towards it.
        ASSERT_EQ(p->constraints.size(), 6u) << i;
        for (int k = 1; k <= 3; ++k)
            for (int side : {+1, -1})
            {
                // Adding 40 before the remainder lets the backward steps wrap: for i = 0 and three
                // places back, 37 % 40 is point 37.
                const CVerletPoint* neighbour = ring[(i + 40 + side * k) % 40].get();
                const float length = LinkLength(p, neighbour);
                EXPECT_NEAR(length, lengths[k - 1], 1e-5f) << i << " neighbour " << side * k;
            }
    }
}

TEST_F(VerletWorldTest, RingCountsAreCutToAThousandAndNothingBelowOne)
{
    struct Case { int asked; size_t made; size_t groups; };
    // Zero and negative counts must not even leave an empty group behind, while 1000 and 1500 lie
    // on and beyond the upper limit.
    const Case cases[] = {{0, 0, 0}, {-5, 0, 0}, {1, 1, 1}, {3, 3, 1}, {1000, 1000, 1}, {1500, 1000, 1}};
    for (const Case& c : cases)
    {
        VerletWorld::Clear();
        VerletWorld::CreateRing(c.asked, 0.0f, 0.0f, 5.0f);
        EXPECT_EQ(VerletWorld::groups.size(), c.groups) << c.asked;
        // Refused counts have no group 0 to look at, so only the number of groups is checked for
        // them.
        if (c.groups)
            EXPECT_EQ(Group(0).size(), c.made) << c.asked;
    }
    // A lone point is never linked to itself.
    VerletWorld::Clear();
    VerletWorld::CreateRing(1, 0.0f, 0.0f, 5.0f);
    EXPECT_TRUE(Group(0)[0]->constraints.empty());
}

TEST_F(VerletWorldTest, CentredRingHasAHeavyCentreSpokesAndNoSecondNeighbourLink)
{
    // The centre is (1, 2), the ring lies at the middle radius of 5, and 0.5 is the stiffness. In
    // the spokes checked below the 2 arrives unchanged, while 5 and 8 arrive doubled, as 10 and
    // 16.
    VerletWorld::CreateRingWithCenter(1.0f, 2.0f, 2.0f, 5.0f, 8.0f, 0.5f);
    const auto& blob = Group(0);
    ASSERT_EQ(blob.size(), 41u);
    // The centre comes first in the list, so ring point i is at index 1 + i and the remainder is
    // taken before the 1 is added.
    const CVerletPoint* centre = blob[0].get();
    EXPECT_EQ(centre->position, glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(centre->mass, 40.0f);
    EXPECT_EQ(centre->constraints.size(), 40u);
    for (size_t i = 0; i < 40; ++i)
    {
        const CVerletPoint* p = blob[1 + i].get();
        EXPECT_NEAR(glm::length(p->position - centre->position), 5.0f, 1e-4f);
        const float a = Pi / 20.0f;
        EXPECT_NEAR(LinkLength(p, blob[1 + (i + 1) % 40].get()), 2 * 5 * std::sin(a / 2), 1e-5f);
        EXPECT_NEAR(LinkLength(p, blob[1 + (i + 3) % 40].get()), 2 * 5 * std::sin(3 * a / 2), 1e-5f);
        // LinkLength returns the literal -1 when it finds nothing, so an exact comparison is right
        // here.
        EXPECT_EQ(LinkLength(p, blob[1 + (i + 2) % 40].get()), -1.0f) << "no second-neighbour link";
        // Forward, back, three forward, three back, the spoke.
        EXPECT_EQ(p->constraints.size(), 5u);
        const Engine::CSemiRigidConstraint* spoke = SpringTo(p, centre);
        ASSERT_NE(spoke, nullptr);
        EXPECT_EQ(spoke->minimum, 2.0f);
        EXPECT_EQ(spoke->rest, 10.0f);
        EXPECT_EQ(spoke->maximum, 16.0f);
        EXPECT_EQ(spoke->stiffness, 0.5f);
    }
}

TEST_F(VerletWorldTest, RemovedGroupsStayEmptySoNewRingsTakeTheNextKey)
{
    VerletWorld::CreateRing(5, 0, 0, 2);
    VerletWorld::CreateRing(5, 10, 0, 2);
    VerletWorld::RemoveGroup(0);
    EXPECT_TRUE(Group(0).empty());
    VerletWorld::CreateRing(5, 0, 10, 2);
    // The emptied group 0 still counts: the third ring gets key 2 instead of filling the gap, and
    // keys already in use keep their meaning.
    ASSERT_EQ(VerletWorld::groups.size(), 3u);
    EXPECT_EQ(Group(2).size(), 5u);
    VerletWorld::RemoveGroup(7); // unknown: nothing happens
    EXPECT_EQ(VerletWorld::groups.size(), 3u);
    VerletWorld::Clear();
    EXPECT_TRUE(VerletWorld::groups.empty());
}

TEST_F(VerletWorldTest, MergeModeReplacesTwoTouchingRingsWithOneBigRingAtTheTouchingPoint)
{
    TwoRingsApart(3.0f);
    VerletWorld::Step();
    EXPECT_EQ(VerletWorld::groups.size(), 2u) << "apart: nothing merges";
    EXPECT_FALSE(VerletWorld::resetVelocities);

    VerletWorld::Clear();
    // The Clear above makes these rings groups 0 and 1 again. Their nearest points are now close
    // enough to touch, which they were not at a gap of 3.
    TwoRingsApart(0.5f);
    // Copied before the step, because merging empties group 0 and its points go with it.
    const glm::vec2 touching = Group(0)[0]->position;
    VerletWorld::Step();
    ASSERT_EQ(VerletWorld::groups.size(), 3u);
    EXPECT_TRUE(Group(0).empty());
    EXPECT_TRUE(Group(1).empty());
    const auto& merged = Group(2);
    ASSERT_EQ(merged.size(), 40u);
    EXPECT_TRUE(VerletWorld::resetVelocities);
    glm::vec2 centre(0.0f);
    for (auto& p : merged)
    {
        centre += p->position / 40.0f;
        // Reset as each point is relaxed; links relaxed after it may still nudge it a hair.
        EXPECT_LT(glm::length(p->previousPosition - p->position), 1e-3f) << "velocities reset in the merging step";
    }
    // The points are spread evenly, so their mean is the ring's centre. The tolerance of 0.01
    // tells group 0's point at (4, 0) from the midpoint of the touching pair at (4.25, 0).
    EXPECT_NEAR(centre.x, touching.x, 0.01f);
    EXPECT_NEAR(centre.y, touching.y, 0.01f);
    for (auto& p : merged)
        EXPECT_NEAR(glm::length(p->position - centre), 8.0f, 0.05f);

    // The next step without a touch clears the reset again.
    VerletWorld::Step();
    // Only one group still has points, so no pair can touch and the flag must not outlive the
    // merging step.
    EXPECT_FALSE(VerletWorld::resetVelocities);
}

TEST_F(VerletWorldTest, WeldModesAddLinksOnEveryTouchingStep)
{
    struct Case { int mode; size_t linksPerStep; };
    // A weld is a link each way, hence 2. Joining the middles adds another pair, hence 4.
    for (const Case& c : {Case{VerletWorld::Weld, 2}, Case{VerletWorld::WeldAndLinkMiddles, 4}})
    {
        VerletWorld::Clear();
        TwoRingsApart(0.5f);
        VerletWorld::touchMode = c.mode;
        const size_t before = LinkCount();
        // Both points are held by address, since linking the middles reorders the lists and index
        // 10 may then be a different point.
        CVerletPoint* p = Group(0)[0].get();
        CVerletPoint* q = Group(1)[10].get();
        VerletWorld::Step();
        EXPECT_EQ(LinkCount(), before + c.linksPerStep) << c.mode;
        // Six links come from the ring itself; the seventh, at index 6, is the weld.
        ASSERT_EQ(p->constraints.size(), 7u);
        EXPECT_EQ(Other(p, 6), q);
        // A rigid length of 0 draws the two welded points together onto one spot.
        EXPECT_EQ(dynamic_cast<Engine::CRigidConstraint*>(p->constraints[6].get())->length, 0.0f);
        VerletWorld::Step();
        // Existing welds are not looked for, so a lasting touch adds a fresh set of links on each
        // step.
        EXPECT_EQ(LinkCount(), before + 2 * c.linksPerStep) << c.mode << ": still touching";
        EXPECT_EQ(VerletWorld::groups.size(), 2u);
    }
}

TEST_F(VerletWorldTest, LinkMiddlesTurnsBothRingsToStartAtTheTouchAndJoinsTheirMiddles)
{
    TwoRingsApart(0.5f);
    VerletWorld::touchMode = VerletWorld::WeldAndLinkMiddles;
    // The touching point q is at (4.5, 0) and farQ opposite it at (12.5, 0). After the turn they
    // must have changed places in the list.
    CVerletPoint* q = Group(1)[10].get();
    CVerletPoint* farQ = Group(1)[0].get(); // 10 places after q
    CVerletPoint* farP = Group(0)[10].get();
    // Called alone instead of through Step, so no relaxing moves the points and the new link's
    // length can be compared with their present distance.
    VerletWorld::HandleTouches();
    EXPECT_EQ(Group(1)[0].get(), q);
    EXPECT_EQ(Group(1)[10].get(), farQ);
    ASSERT_FALSE(farP->constraints.empty());
    // The newest link is at the back. It joins (-4, 0) to (12.5, 0), so its length is 16.5 and the
    // rings are held as they stand, not pulled together.
    EXPECT_EQ(farP->constraints.back()->mp_other_verlet, farQ);
    EXPECT_NEAR(dynamic_cast<Engine::CRigidConstraint*>(farP->constraints.back().get())->length,
                glm::length(farP->position - farQ->position), 1e-5f);
}

TEST_F(VerletWorldTest, LinkMiddlesWithATooSmallSecondGroupOnlyWelds)
{
    VerletWorld::CreateRing(20, 0.0f, 0.0f, 4.0f);
    // Lies 0.5 from the ring's point 0, so it touches, but a group of one has no opposite point to
    // join. Only the weld's two links may appear, one of them on this point.
    CVerletPoint* lone = VerletWorld::NewPoint({4.5f, 0.0f}, 1);
    VerletWorld::touchMode = VerletWorld::WeldAndLinkMiddles;
    const size_t before = LinkCount();
    VerletWorld::HandleTouches();
    EXPECT_EQ(LinkCount(), before + 2);
    EXPECT_EQ(lone->constraints.size(), 1u);
}

TEST_F(VerletWorldTest, FreezeModeStopsGravityOnlyWhileGroupsTouch)
{
    // Single points in different groups are enough for a touch; no ring is needed.
    CVerletPoint* a = VerletWorld::NewPoint({0.0f, 0.0f}, 0);
    CVerletPoint* b = VerletWorld::NewPoint({0.5f, 0.0f}, 1);
    VerletWorld::touchMode = VerletWorld::FreezeGravity;
    VerletWorld::Step();
    EXPECT_TRUE(VerletWorld::gravityOff);
    EXPECT_EQ(a->force, glm::vec2(0.0f));
    EXPECT_EQ(a->position, glm::vec2(0.0f));

    // Both positions are moved together. Changing only the current one would leave a velocity of
    // 9.5 per step and send b flying.
    b->position = b->previousPosition = glm::vec2(10.0f, 0.0f);
    VerletWorld::Step();
    EXPECT_FALSE(VerletWorld::gravityOff);
    // The y axis points up and the gravity constant is negative, so the freed point must end below
    // 0.
    EXPECT_EQ(a->force, glm::vec2(0.0f, VerletWorld::Gravity));
    EXPECT_LT(a->position.y, 0.0f);
}

TEST_F(VerletWorldTest, ClearFlagsModeAndUnknownModesNeverLinkOrMerge)
{
    struct Case { int mode; bool flagsAfter; };
    for (const Case& c : {Case{VerletWorld::ClearFlags, false}, Case{7, true}, Case{-1, true}})
    {
        VerletWorld::Clear();
        TwoRingsApart(0.5f);
        VerletWorld::touchMode = c.mode;
        // Both flags start as true, so a mode that clears them can be told from one that leaves
        // them alone.
        VerletWorld::resetVelocities = VerletWorld::gravityOff = true;
        const size_t before = LinkCount();
        VerletWorld::Step();
        EXPECT_EQ(VerletWorld::resetVelocities, c.flagsAfter) << c.mode;
        EXPECT_EQ(VerletWorld::gravityOff, c.flagsAfter) << c.mode;
        EXPECT_EQ(LinkCount(), before) << c.mode;
        EXPECT_EQ(VerletWorld::groups.size(), 2u) << c.mode;
    }
}

TEST_F(VerletWorldTest, PointsAreHeldInsideTheWalls)
{
    struct Case { glm::vec2 from; glm::vec2 velocity; glm::vec2 expected; };
    // Walls stand at x = 31 and -31, floor and ceiling at y = -17 and 17. Some points start
    // outside, two are carried out by their speed, and the last must be brought back on both axes
    // at once.
    const Case cases[] = {
        {{40.0f, 0.0f}, {0, 0}, {31.0f, 0.0f}},     {{-40.0f, 5.0f}, {0, 0}, {-31.0f, 5.0f}},
        {{0.0f, 30.0f}, {0, 0}, {0.0f, 17.0f}},     {{30.9f, 0.0f}, {1, 0}, {31.0f, 0.0f}},
        {{0.0f, -16.9f}, {0, -1}, {0.0f, -17.0f}},  {{-50.0f, -50.0f}, {0, 0}, {-31.0f, -17.0f}},
    };
    VerletWorld::gravityOff = true;
    VerletWorld::touchMode = NoTouchMode;
    for (const Case& c : cases)
    {
        VerletWorld::Clear();
        CVerletPoint* p = VerletWorld::NewPoint(c.from, 0);
        // Sets the speed through the previous position: from 30.9 with velocity 1 it becomes 29.9,
        // and the coming step would carry the point past 31.
        p->previousPosition = c.from - c.velocity;
        VerletWorld::Step();
        EXPECT_NEAR(p->position.x, c.expected.x, 1e-4f) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(p->position.y, c.expected.y, 1e-4f) << c.from.x << "," << c.from.y;
    }
}

TEST_F(VerletWorldTest, FreePointFallsAndRestsOnTheFloor)
{
    CVerletPoint* p = VerletWorld::NewPoint({3.0f, 10.0f}, 0);
    float lastY = p->position.y;
    VerletWorld::Step();
    EXPECT_LT(p->position.y, lastY);
    for (int frame = 0; frame < 600; ++frame)
    {
        VerletWorld::Step();
        // Checked after every step and without tolerance: the point must be back on the floor
        // before Step returns, not one frame later.
        EXPECT_GE(p->position.y, VerletWorld::MinY);
    }
    EXPECT_FLOAT_EQ(p->position.y, VerletWorld::MinY);
    EXPECT_FLOAT_EQ(p->position.x, 3.0f);
}

TEST_F(VerletWorldTest, HeldButtonPicksTheNearestPointOnceAndPullsItUntilReleased)
{
    VerletWorld::gravityOff = true;
    VerletWorld::touchMode = NoTouchMode;
    CVerletPoint* far = VerletWorld::NewPoint({-5.0f, 0.0f}, 0);
    CVerletPoint* nearA = VerletWorld::NewPoint({2.0f, 0.0f}, 0);
    CVerletPoint* nearB = VerletWorld::NewPoint({4.0f, 0.0f}, 1); // as near as nearA: the first wins
    // Both near points are sqrt(26), about 5.1, from here and the far one about 9.4, so the order
    // of the groups settles the tie.
    VerletWorld::mouseWorldPosition = {3.0f, 5.0f};

    VerletWorld::Step();
    EXPECT_FALSE(VerletWorld::dragging) << "no button";

    InputManager::mouseButtons = SDL_BUTTON_LMASK;
    VerletWorld::Step();
    ASSERT_TRUE(VerletWorld::dragging);
    EXPECT_EQ(VerletWorld::pickedPoint, nearA);
    const glm::vec2 toMouse = glm::normalize(glm::vec2(3.0f, 5.0f) - glm::vec2(2.0f, 0.0f));
    // The dot product with a unit vector gives the part of the force along it. The direction
    // starts at (2, 0) because the force is worked out before the point moves.
    EXPECT_NEAR(glm::dot(nearA->force, toMouse), VerletWorld::DragForce, 1e-2f);
    EXPECT_EQ(nearB->force, glm::vec2(0.0f));

    // Moving the mouse next to another point keeps the first one picked.
    VerletWorld::mouseWorldPosition = far->position + glm::vec2(0.1f, 0.0f);
    VerletWorld::Step();
    EXPECT_EQ(VerletWorld::pickedPoint, nearA);
    // The mouse is now at x = -4.9, so the pull on nearA has turned left, while the point right
    // beside the mouse feels nothing.
    EXPECT_LT(nearA->force.x, -400.0f);
    EXPECT_EQ(far->force, glm::vec2(0.0f));

    InputManager::mouseButtons = 0;
    VerletWorld::Step();
    EXPECT_FALSE(VerletWorld::dragging);
    // Forces are made anew in each step, so with gravity off nothing of the pull is left after the
    // release.
    EXPECT_EQ(nearA->force, glm::vec2(0.0f));
}

TEST_F(VerletWorldTest, LockedInputDropsTheDrag)
{
    VerletWorld::NewPoint({1.0f, 1.0f}, 0);
    InputManager::mouseButtons = SDL_BUTTON_LMASK;
    VerletWorld::Step();
    ASSERT_TRUE(VerletWorld::dragging);
    // The button stays down, so it must be the lock alone that ends the drag.
    InputManager::inputLocked = true;
    VerletWorld::Step();
    EXPECT_FALSE(VerletWorld::dragging);
}

TEST_F(VerletWorldTest, PointOnThePointerIsNotPulledIntoNaN)
{
    CVerletPoint* p = VerletWorld::NewPoint({1.0f, 1.0f}, 0);
    // The way from the point to the mouse has length zero here, and normalizing such a vector
    // divides by zero.
    VerletWorld::mouseWorldPosition = p->position;
    InputManager::mouseButtons = SDL_BUTTON_LMASK;
    VerletWorld::Step();
    ASSERT_EQ(VerletWorld::pickedPoint, p);
    EXPECT_FALSE(std::isnan(p->position.x) || std::isnan(p->position.y));
}

TEST_F(VerletWorldTest, DeletingThePickedPointForgetsIt)
{
    VerletWorld::NewPoint({1.0f, 1.0f}, 0);
    InputManager::mouseButtons = SDL_BUTTON_LMASK;
    VerletWorld::Step();
    ASSERT_NE(VerletWorld::pickedPoint, nullptr);
    // The group owns its points, so the picked address would point to freed memory if it were
    // kept.
    VerletWorld::RemoveGroup(0);
    EXPECT_EQ(VerletWorld::pickedPoint, nullptr);
    // A new point made while the button stays held is not dragged by a stale address.
    CVerletPoint* fresh = VerletWorld::NewPoint({1.0f, 1.0f}, 0);
    VerletWorld::gravityOff = true;
    // Nothing touches in this mode, so gravity acts and the y force says nothing. A drag towards
    // the mouse at (0, 0) would show in x.
    VerletWorld::touchMode = VerletWorld::FreezeGravity;
    VerletWorld::Step();
    EXPECT_EQ(fresh->force.x, 0.0f);
}
