// SIGTERM and SIGINT become a flag the game's loops read; the handlers before come back.
#include "Platform/System/StopSignal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace
{
    class StopSignals : public ::testing::TestWithParam<int>
    {
    protected:
        void TearDown() override
        {
            System::ReleaseStopSignals();
            System::ClearStopSignal();
        }
    };
}

TEST_P(StopSignals, OneSignalOnlyRaisesTheFlagAndReleaseRestoresTheHandler)
{
    const int signal = GetParam();
    struct sigaction before = {};
    sigaction(signal, nullptr, &before);

    System::CatchStopSignals();
    EXPECT_FALSE(System::StopSignalled());
    std::raise(signal); // the process goes on
    EXPECT_TRUE(System::StopSignalled());

    System::ReleaseStopSignals();
    struct sigaction after = {};
    sigaction(signal, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_TRUE(System::StopSignalled()) << "seen until cleared";
    System::ClearStopSignal();
    EXPECT_FALSE(System::StopSignalled());
}

// A game stuck in a long call can still be stopped: a second signal that comes before
// the first was answered ends the process as the signal does by default.
TEST_P(StopSignals, ASecondSignalBeforeTheFirstIsAnsweredEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            System::CatchStopSignals();
            std::raise(signal);
            std::raise(signal);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), "");
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, StopSignals, ::testing::Values(SIGTERM, SIGINT));
