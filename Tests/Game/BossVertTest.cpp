// The second boss: its wait, its leaps from wall marker to wall marker, its rests, the
// leap at a hero below it, the bullets after each landing, walls without markers, its
// settings file section and its animation driver.
#include "EnemyFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Game/Bosses/Boss_Logic_Vert.h"
#include "Game/Bosses/Check_Boss_Actions_Vert.h"
#include "Support/FakeClock.h"

#include <json/json.h>

#include <utility>

namespace
{
    using State = Boss_Logic_Vert::State;

    // One arrival on a wall: the resting state entered and the boss's position at the end of that
    // same frame.
    struct Landing
    {
        int state;
        glm::vec2 at;
    };
}

// Fixture for a boss that starts at (0, -20) between walls at x -10 and x 10. A test places its
// markers first and then calls MakeBoss, so that the boss can find them.
class VerticalBoss : public EnemyFixture
{
protected:
    void SetUp() override
    {
        EnemyFixture::SetUp();
        // High above: the boss never leaps at the hero unless a test says so.
        PutHero({0, 1000, 0});
    }

    // Markers out of height order, to show the boss sorts them.
    void ThreeMarkersEachSide()
    {
        // The second argument is the tag the boss collects by, "l" for the left wall and "r" for
        // the right. The names only tell the objects apart.
        Thing("l_b", "l", {-10, 50, 0});
        Thing("l_a", "l", {-10, 10, 0});
        Thing("l_c", "l", {-10, 30, 0});
        Thing("r_a", "r", {10, 20, 0});
        Thing("r_c", "r", {10, 60, 0});
        Thing("r_b", "r", {10, 40, 0});
    }

    // Builds the boss without running a frame, so a test can still look at its untouched start
    // state. The driver goes on after the logic, because it has to read the state the logic has
    // just set in the same frame.
    void MakeBoss(bool startLeft = false, bool withDriver = false)
    {
        bossObject = Thing("bossVert", "boss", {0, -20, 0});
        bossObject->AddComponent("RigidBody");
        bossObject->AddComponent("Boss_Logic_Vert");
        boss = dynamic_cast<Boss_Logic_Vert*>(bossObject->FindComponent("Boss_Logic_Vert"));
        // A fatal assertion in a helper leaves only the helper: the test itself would go on with a
        // null boss.
        ASSERT_NE(boss, nullptr);
        boss->startToTheLeft = startLeft;
        if (withDriver)
            bossObject->AddComponent("Check_Boss_Actions_Vert");
    }

    // Drops z, since the markers the boss leaps to are kept as 2D points.
    glm::vec2 At() const { return glm::vec2(bossObject->transform->localPosition); }

    // Runs `frames` frames; every change into a resting state with where it happened.
    std::vector<Landing> Landings(int frames)
    {
        std::vector<Landing> out;
        // Starts from the present state, so a rest that is already under way is not counted as a
        // landing.
        int last = boss->state;
        for (int i = 0; i < frames; ++i)
        {
            Step();
            // Only a change counts, so a rest of many frames gives one entry. Going straight from
            // one resting state to the other counts too, even if the boss has not moved.
            if (boss->state != last && (boss->state == State::OnLeft || boss->state == State::OnRight))
                out.push_back({boss->state, At()});
            last = boss->state;
        }
        return out;
    }

    Engine::GameObject* bossObject = nullptr;
    Boss_Logic_Vert* boss = nullptr;
};

TEST_F(VerticalBoss, CollectsAndSortsTheWallMarkers)
{
    ThreeMarkersEachSide();
    MakeBoss();
    // Both lists run from the lowest marker to the highest: the left ones were made at heights 50,
    // 10, 30 and come out as 10, 30, 50.
    EXPECT_EQ(boss->leftPoints, (std::vector<glm::vec2>{{-10, 10}, {-10, 30}, {-10, 50}}));
    EXPECT_EQ(boss->rightPoints, (std::vector<glm::vec2>{{10, 20}, {10, 40}, {10, 60}}));
    EXPECT_EQ(boss->state, State::Waiting);
    EXPECT_TRUE(boss->initPending);
    EXPECT_FALSE(boss->leftExhausted || boss->rightExhausted);
    EXPECT_FLOAT_EQ(boss->bulletRadius, 9.0f);

    std::vector<glm::vec2> found;
    // The second call finds nothing and must leave the three points of the first call in place,
    // because the function adds to the list and does not clear it.
    CollectTaggedPositions(found, "r");
    CollectTaggedPositions(found, "nobody");
    EXPECT_EQ(found.size(), 3u) << "appends, in the live list's order";
    EXPECT_EQ(found.front(), glm::vec2(10, 20));
}

TEST_F(VerticalBoss, WaitsBeforeItStarts)
{
    ThreeMarkersEachSide();
    MakeBoss();
    // 500 ms from the first update: 31 more frames of 16 ms reach 496, the 32nd passes it.
    Step(32);
    EXPECT_FALSE(boss->moving);
    EXPECT_EQ(boss->state, State::Waiting);
    EXPECT_EQ(At(), glm::vec2(0, -20));
    Step();
    EXPECT_TRUE(boss->moving);
    EXPECT_EQ(boss->state, State::LeapRight);
}

TEST_F(VerticalBoss, SleepsUntilTheHeroComesNearOnX)
{
    ThreeMarkersEachSide();
    PutHero({25, 1000, 0});
    MakeBoss();
    // 120 frames are 1920 ms, far more than the 500 ms wait, so the boss would have left by now if
    // the wait ran while it sleeps.
    Step(120);
    EXPECT_TRUE(boss->initPending) << "a hero 25 away on x does not wake it";
    EXPECT_FALSE(boss->moving);
    EXPECT_EQ(At(), glm::vec2(0, -20));
    // The hero is still about 1000 units above, so the distance on y plays no part in waking the
    // boss.
    PutHero({19, 1000, 0});
    // Its 500 ms wait starts with the hero's arrival.
    Step(32);
    EXPECT_FALSE(boss->moving);
    Step();
    EXPECT_TRUE(boss->moving);
    EXPECT_EQ(boss->state, State::LeapRight);
}

TEST_F(VerticalBoss, ClimbsSideAfterSideAndStopsAtTheTop)
{
    for (bool left : {false, true})
    {
        SCOPED_TRACE(left ? "starting left" : "starting right");
        ThreeMarkersEachSide();
        MakeBoss(left);
        // 1200 frames of 16 ms are 19.2 s. Six leaps of 2 s and the 200 ms rests between them fit
        // in with time to spare, so a seventh leap would show.
        const std::vector<Landing> landings = Landings(60 * 20);
        // The right markers at 20, 40 and 60, each less 12.5; the left ones below come from 10, 30
        // and 50 in the same way.
        const std::vector<glm::vec2> rights{{10, 7.5f}, {10, 27.5f}, {10, 47.5f}};
        const std::vector<glm::vec2> lefts{{-10, -2.5f}, {-10, 17.5f}, {-10, 37.5f}};
        ASSERT_EQ(landings.size(), 6u) << "six leaps, then it stays";
        for (size_t i = 0; i < 6; ++i)
        {
            // Even leaps go to the starting side and odd ones to the other. Starting right, leap 0
            // gives (true == false), so right, and leap 1 gives (false == false), so left.
            const bool onLeft = (i % 2 == 0) == left;
            // Two leaps share one height index: leaps 4 and 5 both use index 2, the top marker of
            // their wall.
            const glm::vec2 expected = onLeft ? lefts[i / 2] : rights[i / 2];
            EXPECT_EQ(landings[i].state, onLeft ? State::OnLeft : State::OnRight) << "leap " << i;
            // 12.5 below each marker.
            EXPECT_NEAR(landings[i].at.x, expected.x, 1e-3f) << "leap " << i;
            EXPECT_NEAR(landings[i].at.y, expected.y, 1e-3f) << "leap " << i;
        }
        EXPECT_TRUE(boss->leftExhausted && boss->rightExhausted);
        const glm::vec2 last = At();
        Step(300);
        EXPECT_EQ(At(), last);
        // Empties the level so that the second pass does not also collect the first pass's
        // markers. The old hero goes with it, so a new one has to be made and put out of the
        // boss's reach again.
        GameStateManager::Shutdown();
        GameStateManager::ShutdownPendingObjects();
        hero = GameStateManager::CreateObjectWithTag("player", "player");
        PutHero({0, 1000, 0});
    }
}

TEST_F(VerticalBoss, ALeapCoversTheElapsedShareOfTheWay)
{
    // 32.5 less the 12.5 the boss hangs below a marker puts the end of the leap at (10, 20).
    Thing("r_a", "r", {10, 32.5f, 0});
    MakeBoss();
    bossObject->transform->localPosition = glm::vec3(0, 0, 0);
    // The leap is set up by hand and UpdateJumps called directly, so no frame adds time of its own
    // and the clock moves by exactly the amounts given here.
    boss->moving = true;
    boss->initPending = false;
    boss->state = State::LeapRight;
    boss->jumpTimer.Start();
    FakeClock::Advance(500);
    boss->UpdateJumps();
    // A quarter of the 2 s leap: a quarter of the way to (10, 20).
    EXPECT_NEAR(At().x, 2.5f, 1e-5f);
    EXPECT_NEAR(At().y, 5.0f, 1e-5f);
    FakeClock::Advance(500);
    boss->UpdateJumps();
    // 1000 of 2000 ms gives a share of 0.5, taken from where the boss is now and not from where it
    // took off: 2.5 + 3.75 = 6.25. The leap is therefore not a straight line in time, and its path
    // depends on the frame length.
    EXPECT_NEAR(At().x, 2.5f + 7.5f * 0.5f, 1e-5f) << "half of what remains";
}

TEST_F(VerticalBoss, FiresPairsForAShortWhileAfterEachLanding)
{
    ThreeMarkersEachSide();
    MakeBoss();
    std::vector<std::pair<int, int>> volleys; // (frames, bullets) per burst
    int before = 0;
    bool inBurst = false;
    for (int i = 0; i < 60 * 20; ++i)
    {
        Step();
        // shotCount is a running total, so the difference from the last frame is what this frame
        // fired.
        const int fired = boss->shotCount - before;
        before = boss->shotCount;
        // The flag has to match the firing frame by frame, since the animation driver goes by it.
        EXPECT_EQ(boss->shooting, fired > 0);
        if (fired)
        {
            EXPECT_EQ(fired, 2);
            // The first firing frame after a quiet one opens a new burst; later frames add to the
            // last entry.
            if (!inBurst)
                volleys.push_back({0, 0});
            ++volleys.back().first;
            volleys.back().second += fired;
        }
        inBurst = fired > 0;
    }
    // None before the first landing; then 0, 16, ... 192 ms of each 200 ms burst.
    ASSERT_EQ(volleys.size(), 6u);
    for (const auto& burst : volleys)
        EXPECT_EQ(burst, std::make_pair(13, 26));
}

TEST_F(VerticalBoss, LeapsAtAHeroBelowIt)
{
    ThreeMarkersEachSide();
    MakeBoss();
    StepUntil([&] { return boss->state == State::OnRight; });
    // The boss hangs at (10, 7.5) after its first landing, so a hero at y -40 is well below it.
    PutHero({30, -40, 0});
    Step();
    EXPECT_EQ(boss->state, State::LeapAtHero) << "it leaves the wall at once";
    // 180 frames are 2880 ms, enough to finish the 2 s leap.
    Step(60 * 3);
    EXPECT_NEAR(At().x, 30.0f, 1e-3f);
    // It ends 12.5 below the hero, as it does with a marker: -40 - 12.5 = -52.5.
    EXPECT_NEAR(At().y, -52.5f, 1e-3f);
    // That was its last move.
    PutHero({-30, 500, 0});
    Step(60 * 5);
    EXPECT_EQ(boss->state, State::LeapAtHero);
    EXPECT_NEAR(At().x, 30.0f, 1e-3f);
}

TEST_F(VerticalBoss, TheEndOfARestWinsOverTheHero)
{
    ThreeMarkersEachSide();
    MakeBoss();
    StepUntil([&] { return boss->state == State::OnRight; });
    // Resting 200 ms: frames at 16 .. 192 ms keep it there, 208 ms ends the rest.
    Step(12);
    ASSERT_EQ(boss->state, State::OnRight);
    PutHero({0, -100, 0});
    // In this frame both reasons to leave the wall hold at once: the rest is over and the hero is
    // below. The next wall comes first, while a hero below in the middle of a rest draws the leap
    // at once.
    Step();
    EXPECT_EQ(boss->state, State::LeapLeft) << "the rest ended in the same frame";
}

TEST_F(VerticalBoss, WallsWithoutMarkersAreUsedUp)
{
    const struct
    {
        bool withLeft, withRight, startLeft;
        int landings;
    } cases[] = {
        {false, true, true, 1},  // asked to start left with nothing there: goes right
        {true, false, false, 1}, // the other way round
        {false, false, false, 0},
        {false, true, false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.withLeft << c.withRight << c.startLeft);
        if (c.withLeft)
            Thing("l_only", "l", {-10, 10, 0});
        if (c.withRight)
            Thing("r_only", "r", {10, 10, 0});
        MakeBoss(c.startLeft);
        const std::vector<Landing> landings = Landings(60 * 8);
        int real = 0;
        // An empty wall can still put the boss into a resting state where it stands. Such an entry
        // has the starting position and is left out; the comparison adds 1 for a real landing and
        // 0 otherwise.
        for (const Landing& l : landings)
            real += l.at != glm::vec2(0, -20);
        EXPECT_EQ(real, c.landings);
        // An empty wall ends up marked as used up just like a climbed one, which is what lets the
        // boss stop.
        EXPECT_TRUE(boss->leftExhausted && boss->rightExhausted);
        GameStateManager::Shutdown();
        GameStateManager::ShutdownPendingObjects();
        hero = GameStateManager::CreateObjectWithTag("player", "player");
        PutHero({0, 1000, 0});
    }
}

TEST_F(VerticalBoss, SettingsSectionIsKept)
{
    Json::Value section;
    section["jumpingTimer"] = 1500.0;
    section["shootingTime"] = 300.0;
    section["startToTheLeft"] = true;
    section["waitTimeToStartMoving"] = 100.0;
    section["wallTime"] = 50.0;
    Engine::GameObject* object = Thing("bossFromFile", "boss");
    Engine::JsonCursor cursor(section);
    object->AddComponentSerialized("Boss_Logic_Vert", cursor);
    auto* loaded = dynamic_cast<Boss_Logic_Vert*>(object->FindComponent("Boss_Logic_Vert"));
    ASSERT_NE(loaded, nullptr);
    // Runs after the section has been read, so the checks below also show that starting up does
    // not put the defaults back.
    loaded->Initialize();
    EXPECT_FLOAT_EQ(loaded->jumpingTimer, 1500.0f);
    EXPECT_FLOAT_EQ(loaded->shootingTime, 300.0f);
    EXPECT_TRUE(loaded->startToTheLeft);
    EXPECT_FLOAT_EQ(loaded->waitTimeToStartMoving, 100.0f);
    EXPECT_FLOAT_EQ(loaded->wallTime, 50.0f);

    Json::Value written;
    loaded->WriteJson(written);
    // Compares the whole section, so a missing key, an extra key or a number written as another
    // JSON type would fail here.
    EXPECT_EQ(written["Boss_Logic_Vert"], section);
    Json::Value driverJson;
    Check_Boss_Actions_Vert().WriteJson(driverJson);
    // The driver has no settings, and its section is the plain number 0 instead of an object.
    EXPECT_EQ(driverJson["Check_Boss_Actions_Vert"], Json::Value(0));
}

TEST_F(VerticalBoss, DriverShowsTheWallAndTheGun)
{
    const std::pair<int, const char*> table[] = {
        {State::OnLeft, "IdleWallLeft"},   {State::LeapLeft, "IdleWallLeft"}, {State::OnRight, "IdleWallRight"},
        {State::LeapRight, "IdleWallRight"}, {State::Waiting, "Idle"},        {State::LeapAtHero, ""},
    };
    for (const auto& row : table)
        EXPECT_EQ(Check_Boss_Actions_Vert::WallAnimation(row.first), row.second) << row.first;

    ThreeMarkersEachSide();
    MakeBoss(false, true);
    // Straight above the boss, which has the same x of 0, so the aim is 90 degrees whatever the
    // exact height.
    PutHero({0, 30.5f - 20 + 1000, 0});
    Step();
    const std::vector<std::string> first = NewCalls(bossObject);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], "bone Aim 90");
    EXPECT_EQ(first[1], "set 0 Idle loop");
    EXPECT_EQ(first[2], "set 1 NoShoot loop");
    Step();
    // NewCalls gives only what came since it was last asked. The aim is set again in each frame,
    // but an animation only when it changes, or it would start over all the time.
    EXPECT_EQ(NewCalls(bossObject), (std::vector<std::string>{"bone Aim 90"}));

    // On its way to the right wall, then the landing's burst and its end.
    StepUntil([&] { return boss->state == State::LeapRight; });
    EXPECT_EQ(SkeletonOf(bossObject)->current, "IdleWallRight");
    // Throws away the calls made so far, so that the next list starts with the flight to the wall.
    NewCalls(bossObject);
    StepUntil([&] { return boss->shooting; });
    // The driver runs after the logic, so it sees the burst in the landing frame.
    std::vector<std::string> calls = NewCalls(bossObject);
    // Track 1 is set last within a frame, after the aim and track 0, so the newest call is the one
    // to look at.
    EXPECT_EQ(calls.back(), "set 1 Shoot loop");
    StepUntil([&] { return !boss->shooting; });
    calls = NewCalls(bossObject);
    EXPECT_EQ(calls.back(), "set 1 NoShoot loop");

    // The leap at the hero keeps the wall animation it had.
    PutHero({0, -500, 0});
    std::string clinging;
    StepUntil([&] {
        // Noted each time the condition is tested, so it ends up holding the animation of the
        // frame in which the leap begins.
        clinging = SkeletonOf(bossObject)->current;
        return boss->state == State::LeapAtHero;
    });
    ASSERT_EQ(boss->state, State::LeapAtHero);
    Step(5);
    EXPECT_EQ(SkeletonOf(bossObject)->current, clinging);
    // Without this the check above would also pass for a boss that had dropped back to its waiting
    // animation.
    EXPECT_NE(clinging, "Idle");
}
