/*
 * Checks how CheckResult treats the library's results: silence on success, one printed line and a
 * call of failureStop on an error. Three tests swap the stop for a counter, so that an error can
 * be observed without ending the process; the death test keeps the default stop and looks for its
 * message.
 */
#include "Audio/AudioFixture.h"

namespace
{
    int stops = 0;
    void CountStop() { ++stops; }
}

TEST(CheckResult, SuccessPrintsNothingAndGoesOn)
{
    // The counter is shared by the tests of this file, so it is set back first.
    stops = 0;
    void (*saved)() = NewAudioManager::failureStop;
    NewAudioManager::failureStop = &CountStop;
    ::testing::internal::CaptureStdout();
    NewAudioManager::CheckResult(FMOD_OK);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(stops, 0);
    NewAudioManager::failureStop = saved;
}

TEST(CheckResult, AnErrorPrintsTheCodeAndTheLibrarysTextThenStops)
{
    stops = 0;
    void (*saved)() = NewAudioManager::failureStop;
    NewAudioManager::failureStop = &CountStop;
    ::testing::internal::CaptureStdout();
    NewAudioManager::CheckResult(FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "FMOD error (2) " + std::string(FMOD_ErrorString(FMOD_ERR_INVALID_HANDLE)) + "\n");
    EXPECT_EQ(stops, 1);
    NewAudioManager::failureStop = saved;
}

// Built without NDEBUG or with it, the stop happens: it is not a plain assert.
TEST(CheckResultDeathTest, TheDefaultStopEndsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The text is matched against what the dying child process writes to standard error.
    EXPECT_DEATH(NewAudioManager::CheckResult(FMOD_ERR_INVALID_PARAM), "result == FMOD_OK");
}

TEST_F(AudioManagerTest, AMisuseDuringPlayStopsButAMissingSoundFileDoesNot)
{
    stops = 0;
    // No restoring here: the fixture's TearDown does it.
    NewAudioManager::failureStop = &CountStop;
    ::testing::internal::CaptureStdout();
    Engine::soundEffectLoader.Load(PathOf("nowhere.wav"), "Gone");
    const std::string line = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(stops, 0);
    EXPECT_NE(line.find("nowhere.wav"), std::string::npos) << line;

    // Initialising an initialised system is a misuse of the library.
    ::testing::internal::CaptureStdout();
    NewAudioManager::CheckResult(NewAudioManager::system->init(200, FMOD_INIT_MIX_MANUAL, nullptr));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("FMOD error (4) ", 0), 0u);
    EXPECT_EQ(stops, 1);
}
