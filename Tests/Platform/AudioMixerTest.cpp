/*
 * Checks the mixer's arithmetic, channel lifetimes, handles, result codes and clocks through the
 * public system, group and channel calls. Many of the tests write a WAV of constant level, start
 * it on a ManualSystem and read the gain straight off the samples that Mix returns, counting
 * frames instead of waiting. A channel becomes audible at the first update after it starts;
 * ManualSystem::Play makes that call itself, so tests that use playSound directly have to call
 * update on their own. Three tests leave manual mixing: one follows a fake clock, one forces
 * silence through the environment and one lets an SDL device play.
 */
#include "AudioTestSupport.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace AudioTest;

namespace
{
    constexpr float Level = 0.5f;
    // Wide enough for the 16-bit rounding in the test files: 0.5 is stored as 16383 and reads back
    // as 16383 / 32768, about 0.49997.
    constexpr float Tolerance = 1e-3f;
}

// The setters run after Play has already called update, so they have to take effect in the very
// next Mix. The sound itself is at 0.5, so the row with three halves expects 0.5 * 0.125 = 0.0625.
TEST(AudioMixer, GainMultipliesChannelGroupAndMasterWithMutePauseAndNegativeSilence)
{
    struct Case
    {
        const char* what;
        float channelVolume;
        bool channelMute;
        bool channelPaused;
        float groupVolume;
        bool groupMute;
        bool groupPaused;
        float masterVolume;
        bool masterMute;
        float expected;
    };
    // A negative volume has to count as zero before the factors are multiplied: -1 * -0.5 would
    // otherwise give +0.5 and an audible 0.25. A group volume above one is not cut back, so 1.05
    // gives 0.525.
    const Case cases[] = {
        {"all at one", 1, false, false, 1, false, false, 1, false, Level},
        {"product of the three", 0.5f, false, false, 0.5f, false, false, 0.5f, false, Level * 0.125f},
        {"group above one amplifies", 1, false, false, 1.05f, false, false, 1, false, Level * 1.05f},
        {"negative channel is silence", -0.5f, false, false, 1, false, false, 1, false, 0},
        {"negative group is silence", 1, false, false, -0.05f, false, false, 1, false, 0},
        {"two negatives make no positive", -1, false, false, -0.5f, false, false, 1, false, 0},
        {"tiny negative master is silence", 1, false, false, 1, false, false, -7.45e-8f, false, 0},
        {"muted channel", 1, true, false, 1, false, false, 1, false, 0},
        {"muted group", 1, false, false, 1, true, false, 1, false, 0},
        {"muted master", 1, false, false, 1, false, false, 1, true, 0},
        {"paused channel", 1, false, true, 1, false, false, 1, false, 0},
        {"paused group", 1, false, false, 1, false, true, 1, false, 0},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh system for each row, so no volume, mute or pause carries over from the row
        // before.
        ManualSystem audio;
        FMOD::Sound* sound = audio.Load(ConstantWav(folder, "level.wav", Level, 4800));
        FMOD::ChannelGroup* group = nullptr;
        ASSERT_EQ(audio.system->createChannelGroup("Sound Effect Channel", &group), FMOD_OK);
        FMOD::Channel channel = audio.Play(sound, group);
        EXPECT_EQ(channel.setVolume(c.channelVolume), FMOD_OK);
        EXPECT_EQ(channel.setMute(c.channelMute), FMOD_OK);
        EXPECT_EQ(channel.setPaused(c.channelPaused), FMOD_OK);
        EXPECT_EQ(group->setVolume(c.groupVolume), FMOD_OK);
        EXPECT_EQ(group->setMute(c.groupMute), FMOD_OK);
        EXPECT_EQ(group->setPaused(c.groupPaused), FMOD_OK);
        EXPECT_EQ(audio.master->setVolume(c.masterVolume), FMOD_OK);
        EXPECT_EQ(audio.master->setMute(c.masterMute), FMOD_OK);

        // 64 stereo frames are 128 interleaved samples: out[0] and out[1] are the two sides of the
        // first frame, out[126] is the left side of the last.
        const std::vector<float> out = audio.Mix(64);
        EXPECT_NEAR(out[0], c.expected, Tolerance);
        EXPECT_NEAR(out[1], c.expected, Tolerance) << "mono goes to both sides";
        EXPECT_NEAR(out[126], c.expected, Tolerance);

        // What was set reads back exactly, mute included.
        float v = 0;
        group->getVolume(&v);
        EXPECT_EQ(v, c.groupVolume);
        audio.master->getVolume(&v);
        EXPECT_EQ(v, c.masterVolume);
        channel.getVolume(&v);
        EXPECT_EQ(v, c.channelVolume);
        // Starts as the opposite of the expected value, so a getter that wrote nothing would fail
        // the check.
        bool flag = !c.groupMute;
        group->getMute(&flag);
        EXPECT_EQ(flag, c.groupMute);
        EXPECT_TRUE(Playing(channel)) << "paused and muted channels still play";
    }
}

// Moves one channel from group to group and then rearranges the groups, mixing after each step
// with no update in between, so a change to the tree has to reach the next mix by itself.
TEST(AudioMixer, NestedGroupsAndChannelGroupChangesApplyToTheMix)
{
    TempFolder folder;
    ManualSystem audio;
    FMOD::Sound* sound = audio.Load(ConstantWav(folder, "level.wav", Level, 4800));
    FMOD::ChannelGroup* music = nullptr;
    FMOD::ChannelGroup* effects = nullptr;
    audio.system->createChannelGroup("Music Channel", &music);
    audio.system->createChannelGroup("Sound Effect Channel", &effects);
    music->setVolume(0.5f);
    effects->setVolume(0.25f);

    FMOD::Channel channel = audio.Play(sound);
    FMOD::ChannelGroup* current = nullptr;
    EXPECT_EQ(channel.getChannelGroup(&current), FMOD_OK);
    EXPECT_EQ(current, audio.master) << "no group means the master group";
    EXPECT_NEAR(audio.Mix(4)[0], Level, Tolerance);

    EXPECT_EQ(channel.setChannelGroup(music), FMOD_OK);
    EXPECT_NEAR(audio.Mix(4)[0], Level * 0.5f, Tolerance);

    // Music at 0.5 above effects at 0.25 gives 0.125, so the level of 0.5 comes out as 0.0625. The
    // channel's own volume and the master stay at one.
    EXPECT_EQ(music->addGroup(effects), FMOD_OK);
    EXPECT_EQ(channel.setChannelGroup(effects), FMOD_OK);
    EXPECT_NEAR(audio.Mix(4)[0], Level * 0.125f, Tolerance) << "effects now sits below music";
    music->setPaused(true);
    EXPECT_NEAR(audio.Mix(4)[0], 0.0f, Tolerance) << "pausing a parent holds its children";
    music->setPaused(false);

    // Effects already sits below music, so this would close a ring, and so would putting the
    // master below music in the next call. A ring would leave no top at which the walk over
    // parents could end.
    EXPECT_EQ(effects->addGroup(music), FMOD_ERR_INVALID_PARAM) << "no group may end up below itself";
    EXPECT_EQ(music->addGroup(audio.master), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(music->addGroup(nullptr), FMOD_ERR_INVALID_PARAM);
    EXPECT_NEAR(audio.Mix(4)[0], Level * 0.125f, Tolerance) << "refused changes leave the tree as it was";
}

TEST(AudioMixer, NewChannelIsSilentUntilTheNextUpdateSoItsSettingsApplyFromTheFirstSample)
{
    TempFolder folder;
    ManualSystem audio;
    FMOD::Sound* sound = audio.Load(ConstantWav(folder, "level.wav", Level, 4800));
    FMOD::Channel channel;
    // Calls playSound directly because ManualSystem::Play would run the very update whose absence
    // is tested here.
    ASSERT_EQ(audio.system->playSound(sound, nullptr, false, &channel), FMOD_OK);
    EXPECT_TRUE(Playing(channel)) << "it counts as playing at once";
    EXPECT_NEAR(audio.Mix(64)[0], 0.0f, Tolerance);
    // Set between the start and the first update, so nothing is heard at the full 0.5: the first
    // audible sample is already 0.5 * 0.2 = 0.1.
    channel.setVolume(0.2f);
    audio.system->update();
    const std::vector<float> out = audio.Mix(64);
    EXPECT_NEAR(out[0], Level * 0.2f, Tolerance);
    EXPECT_NEAR(out[127], Level * 0.2f, Tolerance);
}

TEST(AudioMixer, OverlappingSoundsAddAndTheOutputIsClipped)
{
    TempFolder folder;
    ManualSystem audio;
    FMOD::Sound* quiet = audio.Load(ConstantWav(folder, "quiet.wav", 0.25f, 4800));
    FMOD::Sound* loud = audio.Load(ConstantWav(folder, "loud.wav", 0.8f, 4800));
    // The same sound runs on two channels at once, so the two keep separate positions and add up
    // to 0.25 + 0.25 = 0.5.
    audio.Play(quiet);
    audio.Play(quiet);
    EXPECT_NEAR(audio.Mix(4)[0], 0.5f, Tolerance);
    // The sum is now 0.25 + 0.25 + 0.8 = 1.3, past full scale, and has to be held at exactly 1.
    audio.Play(loud);
    EXPECT_FLOAT_EQ(audio.Mix(4)[0], 1.0f);
}

TEST(AudioMixer, LoopCountsDecideWhenASoundEnds)
{
    constexpr int Frames = 100;
    struct Case
    {
        const char* what;
        FMOD_MODE soundMode;
        int loopCount;  // set on the channel unless -2
        // Zero leaves the channel with the mode it took from the sound, since the loop below skips
        // setMode for it.
        FMOD_MODE channelMode;
        int playsFor;   // mixed frames after which it still plays; -1: forever
    };
    // A loop count is the number of repeats after the first pass, so a count of 2 lasts 300
    // frames. The loop below calls setLoopCount before setMode, which is why the last row shows a
    // later FMOD_LOOP_OFF cancelling an endless count.
    const Case cases[] = {
        {"default plays once", FMOD_DEFAULT, -2, 0, Frames},
        {"loop count 0", FMOD_DEFAULT, 0, 0, Frames},
        {"loop count 1 plays twice", FMOD_DEFAULT, 1, 0, 2 * Frames},
        {"loop count 2 plays three times", FMOD_DEFAULT, 2, 0, 3 * Frames},
        {"loop count -1 whatever the sound's mode", FMOD_DEFAULT, -1, 0, -1},
        {"looping sound", FMOD_LOOP_NORMAL, -2, 0, -1},
        {"looping sound with loop off on the channel", FMOD_LOOP_NORMAL, -2, FMOD_LOOP_OFF, Frames},
        {"loop forever then loop off", FMOD_DEFAULT, -1, FMOD_LOOP_OFF, Frames},
    };
    TempFolder folder;
    const std::string path = ConstantWav(folder, "short.wav", Level, Frames);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ManualSystem audio;
        FMOD::Channel channel = audio.Play(audio.Load(path, false, c.soundMode));
        if (c.loopCount != -2)
        {
            EXPECT_EQ(channel.setLoopCount(c.loopCount), FMOD_OK);
        }
        if (c.channelMode)
        {
            EXPECT_EQ(channel.setMode(c.channelMode), FMOD_OK);
        }
        if (c.playsFor < 0)
        {
            // 1037 frames end inside the eleventh pass, well away from a loop boundary.
            audio.Mix(10 * Frames + 37);
            EXPECT_TRUE(Playing(channel));
            continue;
        }
        // For a count of 2 this mixes 299 frames, the last of them still at full level. The single
        // frame mixed next is the 300th, and the channel must be over right after it, with no
        // update needed.
        const std::vector<float> out = audio.Mix(c.playsFor - 1);
        EXPECT_TRUE(Playing(channel));
        EXPECT_NEAR(out.back(), Level, Tolerance);
        audio.Mix(1);
        EXPECT_FALSE(Playing(channel)) << "ends on its last frame";
        EXPECT_NEAR(audio.Mix(4)[0], 0.0f, Tolerance);
    }
    ManualSystem audio;
    FMOD::Channel channel = audio.Play(audio.Load(path));
    // The table uses -2 for "not set", and the mixer itself refuses that value, so the two
    // meanings cannot collide.
    EXPECT_EQ(channel.setLoopCount(-2), FMOD_ERR_INVALID_PARAM);
}

TEST(AudioMixer, PausedChannelHoldsItsPlaceAndThenPlaysOnToItsEnd)
{
    TempFolder folder;
    ManualSystem audio;
    // Play runs its update while the channel is paused, so this also covers a channel that joins
    // the mix without moving.
    FMOD::Channel channel = audio.Play(audio.Load(ConstantWav(folder, "short.wav", Level, 1000)), nullptr, true);
    bool paused = false;
    EXPECT_EQ(channel.getPaused(&paused), FMOD_OK);
    EXPECT_TRUE(paused) << "started paused";
    audio.Mix(5000);
    EXPECT_TRUE(Playing(channel));
    channel.setPaused(false);
    // 600 + 399 + 1 makes up the 1000 frames of the file, so none of the 10000 frames mixed during
    // the two pauses may count towards its end.
    audio.Mix(600);
    channel.setPaused(true);
    audio.Mix(5000);
    channel.setPaused(false);
    audio.Mix(399);
    EXPECT_TRUE(Playing(channel));
    audio.Mix(1);
    EXPECT_FALSE(Playing(channel));
}

// Unlike a pause, mute and zero volume let the position move on. A mixer that skipped inaudible
// channels without advancing them would leave both still playing after frame 1000.
TEST(AudioMixer, MutedAndZeroVolumeChannelsStillEndOnTime)
{
    TempFolder folder;
    ManualSystem audio;
    FMOD::Sound* sound = audio.Load(ConstantWav(folder, "short.wav", Level, 1000));
    FMOD::Channel muted = audio.Play(sound);
    FMOD::Channel silent = audio.Play(sound);
    muted.setMute(true);
    silent.setVolume(0);
    audio.Mix(999);
    EXPECT_TRUE(Playing(muted));
    EXPECT_TRUE(Playing(silent));
    audio.Mix(1);
    EXPECT_FALSE(Playing(muted));
    EXPECT_FALSE(Playing(silent));
}

TEST(AudioMixer, StaleAndNoneHandlesAreRefusedAndChangeNothing)
{
    TempFolder folder;
    // Two channels, so the last two sounds have to reuse the slots that the first two gave up.
    ManualSystem audio(2);
    FMOD::Sound* sound = audio.Load(ConstantWav(folder, "level.wav", Level, 4800));
    FMOD::Channel stopped = audio.Play(sound);
    EXPECT_EQ(stopped.stop(), FMOD_OK);
    FMOD::Channel ended = audio.Play(audio.Load(ConstantWav(folder, "tiny.wav", Level, 10)));
    // Runs past the 10 frames of the sound, so its channel ends by itself, while the first one was
    // stopped by a call.
    audio.Mix(20);

    // Both slots now play new sounds; the old handles must not reach them.
    FMOD::Channel second = audio.Play(sound);
    FMOD::Channel third = audio.Play(sound);
    third.setVolume(0.5f);
    ASSERT_NE(stopped, second);
    ASSERT_NE(ended, third);
    // One handle was stopped, one ran out and two were not given a channel at all. A write that
    // got through would show afterwards: volume 0, pause, mute or stop would change the two sounds
    // checked below the loop.
    for (FMOD::Channel stale : {stopped, ended, FMOD::Channel(), FMOD::Channel(nullptr)})
    {
        bool flag = true;
        float volume = 7;
        int loops = 7;
        // Starts as a real group, so the null check below proves that the failed call cleared it.
        FMOD::ChannelGroup* group = audio.master;
        // The call fails and still has to write false. The Playing helper relies on this, since it
        // ignores the result code.
        EXPECT_EQ(stale.isPlaying(&flag), FMOD_ERR_INVALID_HANDLE);
        EXPECT_FALSE(flag);
        EXPECT_EQ(stale.setVolume(0.0f), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(stale.getVolume(&volume), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(stale.setPaused(true), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(stale.getPaused(&flag), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(stale.setMute(true), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(stale.getMute(&flag), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(stale.setLoopCount(-1), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(stale.getLoopCount(&loops), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(stale.setMode(FMOD_LOOP_NORMAL), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(stale.setChannelGroup(nullptr), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(stale.getChannelGroup(&group), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(group, nullptr);
        EXPECT_EQ(stale.stop(), FMOD_ERR_INVALID_HANDLE);
    }
    EXPECT_TRUE(Playing(second));
    EXPECT_TRUE(Playing(third));
    float volume = 0;
    second.getVolume(&volume);
    EXPECT_EQ(volume, 1.0f);
    // Second at volume 1 and third at 0.5 add up to 0.5 + 0.25 = 0.75.
    EXPECT_NEAR(audio.Mix(4)[0], Level * 1.5f, Tolerance) << "the new sounds are untouched";
}

TEST(AudioMixer, HandleOfAReleasedSystemIsRefused)
{
    TempFolder folder;
    // Declared outside the inner block so that it outlives the system that issued it, which
    // ManualSystem's destructor releases at the block's end.
    FMOD::Channel kept;
    {
        ManualSystem audio;
        kept = audio.Play(audio.Load(ConstantWav(folder, "level.wav", Level, 4800)));
        EXPECT_TRUE(Playing(kept));
    }
    ManualSystem next;  // may well sit where the old one was
    // If a handle were judged by the system's address alone, it could pass for one of the new
    // system here.
    EXPECT_FALSE(Playing(kept));
    EXPECT_EQ(kept.setVolume(0.5f), FMOD_ERR_INVALID_HANDLE);
}

TEST(AudioMixer, PlayingWithAllChannelsBusyTakesOverTheOldestThatDoesNotLoop)
{
    TempFolder folder;
    // Nothing is mixed in this test, so no channel ends by itself and the four slots stay full
    // until a new sound takes one.
    ManualSystem audio(4);
    FMOD::Sound* sound = audio.Load(ConstantWav(folder, "level.wav", Level, 48000));
    FMOD::Channel looping = audio.Play(sound);
    looping.setLoopCount(-1);
    FMOD::Channel oldest = audio.Play(sound);
    FMOD::Channel middle = audio.Play(sound);
    FMOD::Channel newest = audio.Play(sound);

    FMOD::Channel fifth;
    // Looping has run longest but is passed over while a channel that does not loop can be found,
    // so the second one started gives way. The call reports plain success; the loser is not told.
    EXPECT_EQ(audio.system->playSound(sound, nullptr, false, &fifth), FMOD_OK);
    EXPECT_TRUE(fifth);
    EXPECT_TRUE(Playing(fifth));
    EXPECT_FALSE(Playing(oldest));
    EXPECT_EQ(oldest.setVolume(0), FMOD_ERR_INVALID_HANDLE);
    EXPECT_TRUE(Playing(looping));
    EXPECT_TRUE(Playing(middle));
    EXPECT_TRUE(Playing(newest));

    // With every channel looping, the oldest of all gives way.
    middle.setLoopCount(-1);
    newest.setLoopCount(-1);
    fifth.setLoopCount(-1);
    // The channels in use are now looping, middle, newest and fifth, started in that order, and
    // the loop count no longer tells them apart.
    FMOD::Channel sixth = audio.Play(sound);
    EXPECT_TRUE(Playing(sixth));
    EXPECT_FALSE(Playing(looping));
    EXPECT_TRUE(Playing(middle));
}

TEST(AudioMixer, ReleasingASoundStopsItsChannels)
{
    TempFolder folder;
    ManualSystem audio;
    FMOD::Sound* gone = audio.Load(ConstantWav(folder, "a.wav", Level, 4800));
    FMOD::Sound* kept = audio.Load(ConstantWav(folder, "b.wav", 0.25f, 4800));
    FMOD::Channel a = audio.Play(gone);
    FMOD::Channel b = audio.Play(kept);
    // Release has to end the channel at once, with no update or mix in between, and leave the
    // other sound's 0.25 in the mix.
    EXPECT_EQ(gone->release(), FMOD_OK);
    EXPECT_FALSE(Playing(a));
    EXPECT_TRUE(Playing(b));
    EXPECT_NEAR(audio.Mix(4)[0], 0.25f, Tolerance);
}

TEST(AudioMixer, CallsInTheWrongOrderAndBadArgumentsAreRefused)
{
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    unsigned int version = 0;
    EXPECT_EQ(system->getVersion(&version), FMOD_OK);
    EXPECT_EQ(version, FMOD_VERSION);

    // Non-null pointers to something else, so that the null checks below show the failed calls
    // wrote to their outputs. They are compared and overwritten, not followed.
    FMOD::ChannelGroup* group = reinterpret_cast<FMOD::ChannelGroup*>(&version);
    FMOD::Sound* sound = reinterpret_cast<FMOD::Sound*>(&version);
    FMOD::Channel channel;
    EXPECT_EQ(system->createChannelGroup("Music Channel", &group), FMOD_ERR_UNINITIALIZED);
    EXPECT_EQ(group, nullptr) << "outputs are cleared on failure";
    EXPECT_EQ(system->createSound("x.wav", FMOD_DEFAULT, nullptr, &sound), FMOD_ERR_UNINITIALIZED);
    EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(system->update(), FMOD_ERR_UNINITIALIZED);
    // The missing init is reported ahead of the null sound. After init the same call gives
    // FMOD_ERR_INVALID_PARAM.
    EXPECT_EQ(system->playSound(nullptr, nullptr, false, &channel), FMOD_ERR_UNINITIALIZED);
    // A refused init leaves the system as it was, so the valid init that follows still succeeds.
    EXPECT_EQ(system->init(0, FMOD_INIT_MIX_MANUAL, nullptr), FMOD_ERR_INVALID_PARAM);

    ASSERT_EQ(system->init(200, FMOD_INIT_MIX_MANUAL, nullptr), FMOD_OK);
    EXPECT_EQ(system->init(200, FMOD_INIT_MIX_MANUAL, nullptr), FMOD_ERR_INITIALIZED);
    EXPECT_EQ(system->playSound(nullptr, nullptr, false, &channel), FMOD_ERR_INVALID_PARAM);
    EXPECT_FALSE(channel);
    EXPECT_EQ(system->createSound(nullptr, FMOD_DEFAULT, nullptr, &sound), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(system->getMasterChannelGroup(&group), FMOD_OK);
    // Comparisons with NaN are false, so a plain range check can let it slip through into the
    // gain. It has to be refused, with the volume left at 1.
    EXPECT_EQ(group->setVolume(std::nanf("")), FMOD_ERR_INVALID_PARAM);
    float volume = 0;
    group->getVolume(&volume);
    EXPECT_EQ(volume, 1.0f);
    EXPECT_EQ(system->update(), FMOD_OK);
    EXPECT_EQ(system->release(), FMOD_OK);
}

TEST(AudioMixer, EveryResultCodeHasItsOwnText)
{
    std::vector<std::string> texts;
    // Walks the codes by number and takes FMOD_ERR_FORMAT as the last one; a code added after it
    // needs this bound moved. Each text is compared with those before it, so a copied message
    // fails at its second use.
    for (int code = FMOD_OK; code <= FMOD_ERR_FORMAT; ++code)
    {
        const std::string text = FMOD_ErrorString(static_cast<FMOD_RESULT>(code));
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 0) << text;
        texts.push_back(text);
    }
    EXPECT_STREQ(FMOD_ErrorString(static_cast<FMOD_RESULT>(999)), "Unknown error.");
}

namespace
{
    // The clock is handed over as a plain function, which cannot carry state of its own, so the
    // time it reports lives here.
    uint32_t fakeNowMs = 0;
    uint32_t FakeNow() { return fakeNowMs; }
}

TEST(AudioMixer, WithoutADeviceUpdateKeepsTimeSoSoundsEndAndLoopOnTime)
{
    TempFolder folder;
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    // This mode has no device and no manual mixing, so sounds advance by the clock time that
    // passes between updates.
    ASSERT_EQ(system->init(8, FMOD_INIT_SILENT, nullptr), FMOD_OK);
    EXPECT_FALSE(system->hasDevice());
    fakeNowMs = 5000;
    system->setClockForTest(&FakeNow);

    FMOD::Sound* tenth = nullptr;  // 100 ms
    ASSERT_EQ(system->createSound(ConstantWav(folder, "tenth.wav", Level, 4800).c_str(), FMOD_DEFAULT, nullptr, &tenth),
              FMOD_OK);
    FMOD::Channel once;
    FMOD::Channel looped;
    FMOD::Channel paused;
    system->playSound(tenth, nullptr, false, &once);
    system->playSound(tenth, nullptr, false, &looped);
    system->playSound(tenth, nullptr, true, &paused);
    looped.setLoopCount(-1);

    fakeNowMs += 3000;  // time before the first update does not count: not heard yet
    // The clock reads 8000 here and the sounds' 100 ms are counted from this point: at 8099 the
    // first one still plays, at 8100 it is over.
    system->update();
    fakeNowMs += 99;
    system->update();
    EXPECT_TRUE(Playing(once));
    fakeNowMs += 1;
    system->update();
    EXPECT_FALSE(Playing(once));
    // One update has to cover a hundred rounds of the 100 ms sound, so a late frame must not end a
    // looping channel. The paused channel uses up none of this time.
    fakeNowMs += 10000;
    system->update();
    EXPECT_TRUE(Playing(looped));
    EXPECT_TRUE(Playing(paused));
    // This channel joined the mix at the first update, though paused, so the next 100 ms count in
    // full and bring it to its end.
    paused.setPaused(false);
    fakeNowMs += 100;
    system->update();
    EXPECT_FALSE(Playing(paused));
    system->release();
}

TEST(AudioMixer, EnvironmentCanForceSilentPlayOnANormalInit)
{
    // The final 0 keeps a driver that the environment already names, while the 1 on the next call
    // overwrites.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("PLIM_AUDIO", "silent", 1);
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    EXPECT_EQ(system->init(200, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    // The variable has to be set during init. It is removed right after, because the next test
    // runs a normal init in the same process and expects a device.
    unsetenv("PLIM_AUDIO");
    EXPECT_FALSE(system->hasDevice());
    EXPECT_EQ(system->update(), FMOD_OK);
    system->release();
}

TEST(AudioMixer, OpensARealDeviceAndSurvivesSdlQuittingFirst)
{
    // The game quits SDL with its window before it releases the audio system.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    TempFolder folder;
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    ASSERT_EQ(system->init(200, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    ASSERT_TRUE(system->hasDevice());
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(ConstantWav(folder, "tiny.wav", Level, 480).c_str(), FMOD_DEFAULT, nullptr, &sound),
              FMOD_OK);
    FMOD::Channel channel;
    ASSERT_EQ(system->playSound(sound, nullptr, false, &channel), FMOD_OK);
    // Until this update the channel would stay silent, and the device would not move it towards
    // its end.
    system->update();
    // The device's own thread plays the 10 ms sound to its end.
    for (int i = 0; i < 200 && Playing(channel); ++i)
        SDL_Delay(10);
    // The wait gives up after 200 delays of 10 ms, about two seconds, so a stuck device fails the
    // test instead of hanging it. No update runs during the wait.
    EXPECT_FALSE(Playing(channel));
    // Shuts down SDL's audio while the system still holds its device, so the update and release
    // that follow have to cope with a device that is gone.
    SDL_Quit();
    EXPECT_EQ(system->update(), FMOD_OK);
    EXPECT_EQ(system->release(), FMOD_OK);
}

// A sound at another rate is converted once when it loads; what plays is what mixing it
// frame by frame, interpolating between its samples, gave, to within a sample's rounding,
// through a loop point and across mix calls of odd sizes.
TEST(AudioMixer, SoundsAtOtherRatesPlayAsTheInterpolatedSource)
{
    struct Case
    {
        int rate;
        int channels;
    };
    for (const Case c : {Case{44100, 2}, Case{22050, 1}, Case{32000, 2}})
    {
        SCOPED_TRACE(c.rate);
        TempFolder folder;
        // A twentieth of a second: 2205, 1102 and 1600 frames. The 1102 frames at 22050 Hz do not
        // fill a whole number of output frames, which brings rounding into the test.
        const int frames = c.rate / 20;
        // The channel number shifts the phase of the sine, so left and right differ and swapped
        // sides would be noticed.
        std::vector<float> samples;
        for (int f = 0; f < frames; ++f)
            for (int ch = 0; ch < c.channels; ++ch)
                samples.push_back(0.6f * std::sin(0.05f * f + ch));
        WriteWav(folder.File("tone.wav"), c.rate, c.channels, WavSamples::S16, samples);
        ManualSystem audio;
        FMOD::Sound* sound = audio.Load(folder.File("tone.wav"), false, FMOD_LOOP_NORMAL);
        FMOD::Channel channel = audio.Play(sound);
        // Replaces the endless loop of the sound's mode with two passes, so the comparison covers
        // the loop point and also the silence after the end.
        channel.setLoopCount(1);

        // The source as the file holds it, in 16-bit steps.
        auto source = [&](int64_t f, int ch) {
            // Repeats WriteWav's scaling by 32767 with its truncation, so the expected value
            // starts from the stored steps and not from the exact sine.
            return static_cast<int16_t>(samples[static_cast<size_t>(f) * c.channels + ch] * 32767.0f) / 32768.0f;
        };
        const double step = double(c.rate) / 48000.0;
        // The output frames of one pass, rounded up: 2205 * 48000 / 44100 is exactly 2400, while
        // 1102 * 48000 / 22050 is about 2398.9 and becomes 2399.
        const int64_t played = (int64_t(frames) * 48000 + c.rate - 1) / c.rate;
        std::vector<float> mixed;
        // The sizes add up to 9587 frames, past the 4800 or so of two passes. The first block of
        // 4096 starts at frame 1395 and holds both the loop point and the end.
        for (int size : {1, 37, 1024, 333, 4096, 4096})
        {
            const std::vector<float> block = audio.Mix(size);
            mixed.insert(mixed.end(), block.begin(), block.end());
        }
        ASSERT_GT(mixed.size() / 2, size_t(played + 10));
        for (int64_t j = 0; j < int64_t(mixed.size() / 2); ++j)
        {
            const int64_t inLoop = j % played;
            const bool silent = j >= 2 * played;
            // Counted from the start of the current pass. At 44100 Hz the step is 0.91875, so
            // frame 1000 sits at 918.75 and is a quarter of source frame 918 plus three quarters
            // of 919.
            const double position = double(inLoop) * step;
            const int64_t index = std::min<int64_t>(int64_t(position), frames - 1);
            const float t = float(position - double(index));
            for (int side = 0; side < 2; ++side)
            {
                const int ch = c.channels == 2 ? side : 0;
                // The last source frame is blended with itself and not with the first frame of the
                // next pass, so the value is held up to the loop point.
                const int64_t next = index + 1 < frames ? index + 1 : index;
                const float want = silent ? 0.0f : source(index, ch) + (source(next, ch) - source(index, ch)) * t;
                ASSERT_NEAR(mixed[size_t(2 * j + side)], want, 1.5f / 32768.0f) << "frame " << j;
            }
        }
    }
}
