/*
 * Checks how the audio manager hands out, reuses and frees its fixed pool of voices, and what a
 * voice and its channel hold once a sound starts. A voice moves from freeVoices to usedVoices
 * while its sound plays, and comes back at once through Stop or, after the sound has ended,
 * through Update. The timed tests therefore start sounds, call Update, let time pass and call
 * Update again before they look at the lists.
 */
#include "Audio/AudioFixture.h"

using AudioTest::Contains;

TEST_F(AudioManagerTest, FirstVoiceHandedOutIsTheLastOfThePool)
{
    EXPECT_EQ(NewAudioManager::voiceCount, 200);
    AudioVoice* first = NewAudioManager::AcquireVoice();
    EXPECT_EQ(first, &NewAudioManager::voices[199]);
    EXPECT_EQ(NewAudioManager::AcquireVoice(), &NewAudioManager::voices[198]);
    ExpectPoolIntact();
}

TEST_F(AudioManagerTest, AllVoicesBusyGivesNoneUntilASoundEndsThenThatVoiceIsReused)
{
    // The long sound must outlast the three short lengths that pass below, or more than one voice
    // would come free.
    Engine::LoadedSounds* longSound = LoadEffect("Long", LongSoundMs);
    Engine::LoadedSounds* shortSound = LoadEffect("Short", ShortSoundMs);
    ASSERT_TRUE(longSound && shortSound);

    AudioVoice* shortVoice = NewAudioManager::PlaySoundEffect(shortSound, 1.0f);
    ASSERT_NE(shortVoice, nullptr);
    // Starts at 1 because the short sound already holds a voice: 1 + 199 fill the pool of 200.
    for (int i = 1; i < NewAudioManager::VoiceCount; ++i)
        ASSERT_NE(NewAudioManager::PlaySoundEffect(longSound, 1.0f), nullptr) << "play " << i;
    EXPECT_TRUE(NewAudioManager::freeVoices.empty());
    EXPECT_EQ(NewAudioManager::PlaySoundEffect(longSound, 1.0f), nullptr);
    ExpectPoolIntact();

    NewAudioManager::Update();  // the new channels are heard from here on
    Advance(ShortSoundMs * 3);
    EXPECT_FALSE(shortVoice->IsPlaying());
    // The sound has ended, but its voice stays on the used list until Update collects it.
    EXPECT_EQ(NewAudioManager::PlaySoundEffect(longSound, 1.0f), nullptr) << "returned only by the update";

    NewAudioManager::Update();
    ASSERT_EQ(NewAudioManager::freeVoices.size(), 1u);
    EXPECT_TRUE(Contains(NewAudioManager::freeVoices, shortVoice));
    ExpectPoolIntact();
    EXPECT_EQ(NewAudioManager::PlaySoundEffect(longSound, 1.0f), shortVoice);
    EXPECT_TRUE(shortVoice->IsPlaying());
}

TEST_F(AudioManagerTest, UpdateReturnsEveryFinishedVoiceInTheOrderTheyWereHandedOut)
{
    Engine::LoadedSounds* shortSound = LoadEffect("Short", ShortSoundMs);
    Engine::LoadedSounds* longSound = LoadEffect("Long", LongSoundMs);
    AudioVoice* a = NewAudioManager::PlaySoundEffect(shortSound, 1.0f);
    AudioVoice* keep = NewAudioManager::PlaySoundEffect(longSound, 1.0f);
    AudioVoice* b = NewAudioManager::PlaySoundEffect(shortSound, 1.0f);
    NewAudioManager::Update();
    Advance(ShortSoundMs * 2);
    NewAudioManager::Update();

    // The long sound was started between the two short ones, so taking out its neighbours on both
    // sides must not disturb it.
    ASSERT_EQ(NewAudioManager::usedVoices, std::vector<AudioVoice*>{keep});
    const auto& free = NewAudioManager::freeVoices;
    ASSERT_GE(free.size(), 2u);
    EXPECT_EQ(free[free.size() - 2], a);
    // b went back last, so it is the next voice to be handed out.
    EXPECT_EQ(free.back(), b);
    ExpectPoolIntact();
}

TEST_F(AudioManagerTest, StopLeavesThePoolIntactWhateverTheVoice)
{
    Engine::LoadedSounds* shortSound = LoadEffect("Short", ShortSoundMs);
    Engine::LoadedSounds* longSound = LoadEffect("Long", LongSoundMs);

    NewAudioManager::Stop(nullptr);
    ExpectPoolIntact();

    // Never given a sound, so there is no channel to stop, yet the voice must still return to the
    // free list.
    AudioVoice* withoutChannel = NewAudioManager::AcquireVoice();
    NewAudioManager::Stop(withoutChannel);
    EXPECT_TRUE(Contains(NewAudioManager::freeVoices, withoutChannel));
    ExpectPoolIntact();

    AudioVoice* playing = NewAudioManager::PlaySoundEffect(longSound, 1.0f);
    NewAudioManager::Stop(playing);
    EXPECT_FALSE(playing->IsPlaying());
    // Stop puts the voice back itself, with no Update in between.
    EXPECT_EQ(NewAudioManager::freeVoices.back(), playing);
    ExpectPoolIntact();

    // Ended two frames ago and already returned: stopping it again stops nothing else.
    AudioVoice* ended = NewAudioManager::PlaySoundEffect(shortSound, 1.0f);
    // Plays throughout, to show that a late Stop on the ended voice does not reach another voice's
    // channel.
    AudioVoice* other = NewAudioManager::PlaySoundEffect(longSound, 1.0f);
    NewAudioManager::Update();
    Advance(ShortSoundMs * 2);
    NewAudioManager::Update();
    NewAudioManager::Update();
    NewAudioManager::Stop(ended);
    NewAudioManager::Stop(ended);
    // A second entry for one voice would let two sounds share it, so neither late Stop may add
    // one.
    EXPECT_EQ(std::count(NewAudioManager::freeVoices.begin(), NewAudioManager::freeVoices.end(), ended), 1);
    EXPECT_TRUE(other->IsPlaying());
    ExpectPoolIntact();
}

struct PlayCase
{
    float asked;
    float played;
};

class PlayVolumeTest : public AudioManagerTest, public ::testing::WithParamInterface<PlayCase>
{
};

TEST_P(PlayVolumeTest, EffectsPlayOnceAndMusicLoopsAtTheClampedVolumeInTheirGroups)
{
    Engine::LoadedSounds* effect = LoadEffect("Effect", LongSoundMs);
    Engine::LoadedSounds* music = LoadMusic("Tune", LongSoundMs);

    AudioVoice* e = NewAudioManager::PlaySoundEffect(effect, GetParam().asked);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->volume, GetParam().played);
    EXPECT_FLOAT_EQ(AudioTest::VolumeOf(e->channel), GetParam().played);
    // A loop count of 0 plays the sound once; -1, expected for the music below, repeats it without
    // end.
    EXPECT_EQ(AudioTest::LoopCountOf(e->channel), 0);
    EXPECT_EQ(AudioTest::GroupOf(e->channel), NewAudioManager::soundEffectGroup);
    EXPECT_FALSE(e->looping);
    EXPECT_FALSE(e->paused);

    AudioVoice* m = NewAudioManager::PlayMusic(music, GetParam().asked);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->volume, GetParam().played);
    EXPECT_FLOAT_EQ(AudioTest::VolumeOf(m->channel), GetParam().played);
    EXPECT_EQ(AudioTest::LoopCountOf(m->channel), -1);
    EXPECT_EQ(AudioTest::GroupOf(m->channel), NewAudioManager::musicGroup);
    EXPECT_TRUE(m->looping);
}

// One volume below the range, one inside it and one above: -3 becomes 0, 0.5 stays as it is and 7
// becomes 1.
INSTANTIATE_TEST_SUITE_P(Volumes, PlayVolumeTest,
                         ::testing::Values(PlayCase{-3.0f, 0.0f}, PlayCase{0.5f, 0.5f}, PlayCase{7.0f, 1.0f}));

// Both sounds have the same length and five such lengths pass, so only looping can explain why the
// music voice is still in use.
TEST_F(AudioManagerTest, MusicKeepsPlayingPastItsEndWhileAnEffectEnds)
{
    AudioVoice* music = NewAudioManager::PlayMusic(LoadMusic("Tune", ShortSoundMs), 1.0f);
    AudioVoice* effect = NewAudioManager::PlaySoundEffect(LoadEffect("Effect", ShortSoundMs), 1.0f);
    NewAudioManager::Update();
    Advance(ShortSoundMs * 5);
    NewAudioManager::Update();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(Contains(NewAudioManager::usedVoices, music));
}

TEST_F(AudioManagerTest, LookupsAreExactAndCaseSensitive)
{
    Engine::LoadedSounds* jelly = LoadMusic("Jelly", ShortSoundMs);
    Engine::LoadedSounds* shot = LoadEffect("PlimShot2", ShortSoundMs);
    EXPECT_EQ(NewAudioManager::GetMusic("Jelly"), jelly);
    EXPECT_EQ(NewAudioManager::GetMusic("jelly"), nullptr);
    EXPECT_EQ(NewAudioManager::GetMusic("PlimShot2"), nullptr) << "effects are not music";
    EXPECT_EQ(NewAudioManager::GetSoundEffect("PlimShot2"), shot);
    // This is the start of a loaded name, so a lookup that compared only prefixes would wrongly
    // find PlimShot2.
    EXPECT_EQ(NewAudioManager::GetSoundEffect("PlimShot"), nullptr);
    EXPECT_EQ(NewAudioManager::PlaySoundEffect(nullptr, 1.0f), nullptr);
    ExpectPoolIntact();
}

TEST_F(AudioManagerTest, InitializeRegistersTheAudioCreatorsAndTheSplashHook)
{
    for (const char* type : {"LoadedSounds", "Music", "SoundEffect"})
        EXPECT_NE(ObjectFactory::FindCreator(type), nullptr) << type;
    EXPECT_EQ(StartupScreens::loadSoundLists, &NewAudioManager::LoadSoundLists);
}

TEST(AudioManagerWithoutSystem, EveryOperationIsANoOpBeforeInitialize)
{
    // The checks below mean something only without a system, so the test ends here if an earlier
    // one left its system behind.
    ASSERT_EQ(NewAudioManager::system, nullptr);
    NewAudioManager::Update();
    NewAudioManager::Stop(nullptr);
    NewAudioManager::MusicVolumeUp();
    NewAudioManager::MasterVolumeDown();
    // Without a system no voice array is made, so AcquireVoice has nothing to give.
    NewAudioManager::CreateVoices();
    EXPECT_EQ(NewAudioManager::voices, nullptr);
    EXPECT_EQ(NewAudioManager::AcquireVoice(), nullptr);
    Engine::LoadedSounds record;
    EXPECT_EQ(NewAudioManager::Play(&record), nullptr);
    EXPECT_EQ(NewAudioManager::GetMusic("Jelly"), nullptr);
    EXPECT_TRUE(NewAudioManager::freeVoices.empty());
    EXPECT_TRUE(NewAudioManager::usedVoices.empty());
}

TEST_F(AudioManagerTest, ReleaseFreesThePoolAndTheRecords)
{
    // The returned records are not kept here: the loaders hold them, and their lists must be empty
    // after Release.
    LoadEffect("Effect", ShortSoundMs);
    LoadMusic("Tune", ShortSoundMs);
    NewAudioManager::Release();
    EXPECT_EQ(NewAudioManager::system, nullptr);
    EXPECT_EQ(NewAudioManager::voices, nullptr);
    EXPECT_EQ(NewAudioManager::voiceCount, 0);
    EXPECT_TRUE(NewAudioManager::freeVoices.empty());
    EXPECT_TRUE(Engine::soundEffectLoader.sounds.empty());
    EXPECT_TRUE(Engine::musicLoader.sounds.empty());
    EXPECT_EQ(StartupScreens::loadSoundLists, nullptr);
}
