/*
 * Runs one table of volume steps through the music, sound effect and master groups, then examines
 * mixed samples to confirm that a group's volume and the master's mute reach the output. Each row
 * sets its own starting volume, so no row depends on the one before it.
 */
#include "Audio/AudioFixture.h"

namespace
{
    struct GroupSteps
    {
        const char* group;
        // Holds the address of the manager's pointer because the table is filled at program start,
        // before the groups exist; the test reads the pointer when it runs.
        FMOD::ChannelGroup** channelGroup;
        void (*up)();
        void (*down)();
    };

    const GroupSteps Groups[] = {
        {"music", &NewAudioManager::musicGroup, &NewAudioManager::MusicVolumeUp, &NewAudioManager::MusicVolumeDown},
        {"sound effect", &NewAudioManager::soundEffectGroup, &NewAudioManager::SoundEffectVolumeUp,
         &NewAudioManager::SoundEffectVolumeDown},
        {"master", &NewAudioManager::masterGroup, &NewAudioManager::MasterVolumeUp,
         &NewAudioManager::MasterVolumeDown},
    };

    // A step is 0.1, and the second goes on from the first. From 0.95 one step up still happens
    // and lands on 1.05, where the next does nothing.
    struct StepCase
    {
        float start;
        bool up;
        float afterOne;
        float afterTwo;
    };

    // The steps are not clamped: they stop only once the volume is at or past the end.
    const StepCase Steps[] = {
        {1.0f, true, 1.0f, 1.0f},     {0.95f, true, 1.05f, 1.05f}, {0.5f, true, 0.6f, 0.7f},
        {0.0f, false, 0.0f, 0.0f},    {0.05f, false, -0.05f, -0.05f}, {0.5f, false, 0.4f, 0.3f},
        {1.05f, false, 0.95f, 0.85f}, {-0.05f, true, 0.05f, 0.15f},
    };
}

TEST_F(AudioManagerTest, VolumeStepsOfEveryGroup)
{
    for (const GroupSteps& g : Groups)
        for (const StepCase& c : Steps)
        {
            SCOPED_TRACE(std::string(g.group) + (c.up ? " up from " : " down from ") + std::to_string(c.start));
            FMOD::ChannelGroup* group = *g.channelGroup;
            ASSERT_NE(group, nullptr);
            ASSERT_EQ(group->setVolume(c.start), FMOD_OK);
            (c.up ? g.up : g.down)();
            EXPECT_NEAR(AudioTest::GroupVolume(group), c.afterOne, 1e-5f);
            (c.up ? g.up : g.down)();
            EXPECT_NEAR(AudioTest::GroupVolume(group), c.afterTwo, 1e-5f);
        }
}

TEST_F(AudioManagerTest, TenDownStepsFromFullSilenceTheGroupAndStopThere)
{
    // Ten steps of 0.1 go from 1 to about 0; the two extra would reach -0.2 if nothing stopped
    // them.
    for (int i = 0; i < 12; ++i)
        NewAudioManager::SoundEffectVolumeDown();
    const float volume = AudioTest::GroupVolume(NewAudioManager::soundEffectGroup);
    EXPECT_NEAR(volume, 0.0f, 1e-5f);

    // Whatever tiny value the float steps leave, the group is silent.
    AudioVoice* voice = NewAudioManager::PlaySoundEffect(LoadEffect("Effect", LongSoundMs), 1.0f);
    ASSERT_NE(voice, nullptr);
    NewAudioManager::Update();
    std::vector<float> out(2 * 480);
    NewAudioManager::system->mixForTest(out.data(), 480);
    for (float sample : out)
        ASSERT_NEAR(sample, 0.0f, 1e-6f);
}

TEST_F(AudioManagerTest, GroupsAreNamedAndMixedIntoTheMaster)
{
    EXPECT_NE(NewAudioManager::musicGroup, NewAudioManager::soundEffectGroup);
    FMOD::ChannelGroup* master = nullptr;
    ASSERT_EQ(NewAudioManager::system->getMasterChannelGroup(&master), FMOD_OK);
    EXPECT_EQ(NewAudioManager::masterGroup, master);

    // A muted master silences the music group's sounds.
    AudioVoice* voice = NewAudioManager::PlayMusic(LoadMusic("Tune", LongSoundMs), 1.0f);
    ASSERT_NE(voice, nullptr);
    NewAudioManager::Update();
    std::vector<float> out(2 * 480);
    NewAudioManager::system->mixForTest(out.data(), 480);
    // Sound must be present first, or the zero after muting would prove nothing. Index 100 is the
    // left sample of frame 50.
    EXPECT_GT(out[100], 0.1f);
    // The music group itself is left alone, so silence shows that it is mixed through the master.
    NewAudioManager::masterGroup->setMute(true);
    NewAudioManager::system->mixForTest(out.data(), 480);
    EXPECT_EQ(out[100], 0.0f);
}
