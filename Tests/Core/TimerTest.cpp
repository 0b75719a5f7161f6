// The millisecond stopwatch on the game clock or a replaceable tick source.
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/Timer.h"
#include "Support/FakeClock.h"

#include <gtest/gtest.h>

namespace
{
    // Not reset between tests, so each test sets it before starting its timer.
    uint32_t ticks = 0;
    uint32_t FakeTicks() { return ticks; }

    class Stopwatch : public ::testing::Test
    {
    protected:
        void SetUp() override { Timer::ticksSource = &FakeTicks; }
        // The source is static and would leak into later tests; null puts timers back on the game
        // clock.
        void TearDown() override { Timer::ticksSource = nullptr; }
    };
}

TEST_F(Stopwatch, StartRestartsFromTheLatestCall)
{
    Timer timer;
    EXPECT_FALSE(timer.IsStarted());
    ticks = 1000;
    timer.Start();
    ticks = 1400;
    EXPECT_EQ(timer.ElapsedMs(), 400u);

    timer.Stop();
    EXPECT_FALSE(timer.started);
    // Stopping keeps the tick at which it happened, 1400, until the next start clears it.
    EXPECT_EQ(timer.pausedTicks, 1400u);
    // Set by hand so that the restart below has a flag to clear.
    timer.paused = true;

    ticks = 2000;
    timer.Start();
    ticks = 2250;
    EXPECT_EQ(timer.startTicks, 2000u);
    EXPECT_EQ(timer.ElapsedMs(), 250u);
    EXPECT_TRUE(timer.started);
    EXPECT_FALSE(timer.paused);
    EXPECT_EQ(timer.pausedTicks, 0u);
}

TEST_F(Stopwatch, ElapsedTimeIsRightAcrossTheTickWrap)
{
    Timer timer;
    ticks = 0xFFFFFF00u;
    timer.Start();
    // Unsigned subtraction wraps too: 0x100 ms pass before the counter reaches zero and 0x100
    // after, giving 0x200.
    ticks = 0x00000100u;
    EXPECT_EQ(timer.ElapsedMs(), 0x200u);
}

// Timers run on game time: an interval lasts as many steps whatever the frame rate.
TEST(StopwatchClock, FollowsTheGameStepsNotTheRealClockUnlessReplaced)
{
    FakeClock::Install(5000);
    FrameTimer::gameClockSource = nullptr;
    FrameTimer::SetGameTime(1000);
    Timer timer;
    timer.Start();
    FakeClock::Advance(250);
    EXPECT_EQ(timer.ElapsedMs(), 0u);
    FrameTimer::BeginStep();
    FrameTimer::BeginStep();
    // The 250 ms on the fake clock count for nothing; two steps of 16 ms make 32.
    EXPECT_EQ(timer.ElapsedMs(), 32u);

    Timer::ticksSource = [] { return 777u; };
    EXPECT_EQ(Timer::Ticks(), 777u);
    Timer::ticksSource = nullptr;
    FakeClock::Uninstall();
}
