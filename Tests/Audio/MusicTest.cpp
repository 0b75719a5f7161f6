/*
 * Tests the Music component on a real manager, from a JSON section to the voice that plays it and
 * back to JSON. Reading a section starts its first name at once if that music is loaded;
 * Initialize keeps that voice, or falls back to Jelly at full volume when nothing has started. The
 * parameterised cases follow the path of reading, Initialize and saving, and the single tests
 * cover swapping, pausing, shutdown and a voice lost to another sound. The musics have to be
 * loaded before a section is read, since the lookup happens then.
 */
#include "Audio/AudioFixture.h"

#include "Engine/Audio/Music.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"

namespace
{
    // Malformed text is reported as a failure but a value still comes back, since gtest's ASSERT
    // macros do not work in a function that returns one.
    Json::Value Parse(const std::string& text)
    {
        Json::Value value;
        EXPECT_TRUE(Engine::ParseJsonText(text, value)) << text;
        return value;
    }
}

// The musics "Jelly" (the fallback) and "Boss" loaded, and a factory-made Music.
class MusicComponentTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the loaders need the system it creates.
        AudioManagerTest::SetUp();
        jelly = LoadMusic("Jelly", LongSoundMs);
        boss = LoadMusic("Boss", LongSoundMs);
        music.reset(dynamic_cast<Engine::Music*>(ObjectFactory::Create("Music")));
        ASSERT_NE(music, nullptr);
    }

    void TearDown() override
    {
        // The pointer is null if SetUp stopped early, as gtest runs TearDown even then. The music
        // shuts down while the manager is still up, because its voice belongs to the manager's
        // pool.
        if (music)
            music->Shutdown();
        music.reset();
        AudioManagerTest::TearDown();
    }

    // Takes the body of a section, without the "Music" key around it. Written gives back the same
    // kind of body, so its result can be read again.
    void Read(const std::string& section)
    {
        Json::Value json = Parse(section);
        Engine::JsonCursor it(json);
        music->ReadJson(it);
    }

    Json::Value Written()
    {
        Json::Value json;
        music->WriteJson(json);
        return json["Music"];
    }

    Engine::LoadedSounds* jelly = nullptr;
    Engine::LoadedSounds* boss = nullptr;
    std::unique_ptr<Engine::Music> music;
};

TEST_F(MusicComponentTest, ASectionStartsItsFirstMusicWhileTheFileIsRead)
{
    Read(R"({"Amount_of_music": 1, "InitialVolum": 0.25, "MusicNamme": ["Boss"]})");
    ASSERT_NE(music->voice, nullptr);
    EXPECT_TRUE(music->voice->IsPlaying());
    EXPECT_FLOAT_EQ(music->voice->volume, 0.25f);
    EXPECT_FLOAT_EQ(AudioTest::VolumeOf(music->voice->channel), 0.25f);
    // -1 means looping without end.
    EXPECT_EQ(AudioTest::LoopCountOf(music->voice->channel), -1);
    EXPECT_EQ(AudioTest::GroupOf(music->voice->channel), NewAudioManager::musicGroup);
    AudioVoice* fromFile = music->voice;
    music->Initialize();
    EXPECT_EQ(music->voice, fromFile) << "Initialize keeps the music the file started";
    EXPECT_EQ(music->MusicNamme, std::vector<std::string>{"Boss"});
    EXPECT_TRUE(music->started);
}

// One section with what should hold at three moments: while it is read, after Initialize and when
// saved. The playing volume is taken from the channel, the saved one from the JSON.
struct SectionCase
{
    const char* situation;
    const char* section;
    std::vector<std::string> namesAfterInitialize;
    // True when the first name read is a loaded music, so that a voice is in use before
    // Initialize.
    bool playsWhileReading;
    float playingVolume;
    // The first name of the list, even if it is unknown and another music plays.
    const char* savedName;
    float savedVolume;
};

class MusicSectionTest : public MusicComponentTest, public ::testing::WithParamInterface<SectionCase>
{
};

TEST_P(MusicSectionTest, ReadInitializeAndSave)
{
    const SectionCase& c = GetParam();
    Read(c.section);
    // The fixture plays nothing itself, so a voice in use at this point comes from ReadJson.
    EXPECT_EQ(!NewAudioManager::usedVoices.empty(), c.playsWhileReading);
    music->Initialize();
    EXPECT_EQ(music->MusicNamme, c.namesAfterInitialize);
    ASSERT_NE(music->voice, nullptr);
    EXPECT_TRUE(music->voice->IsPlaying());
    EXPECT_FLOAT_EQ(AudioTest::VolumeOf(music->voice->channel), c.playingVolume);
    EXPECT_EQ(NewAudioManager::usedVoices.size(), 1u) << "one music plays";

    const Json::Value saved = Written();
    // The count is saved as 1 whatever was read: the row with three names writes 1 and "Boss"
    // alone.
    EXPECT_EQ(saved["Amount_of_music"], Json::Value(1));
    ASSERT_TRUE(saved["MusicNamme"].isArray());
    ASSERT_EQ(saved["MusicNamme"].size(), 1u);
    EXPECT_EQ(saved["MusicNamme"][0].asString(), c.savedName);
    EXPECT_TRUE(saved["InitialVolum"].isDouble());
    EXPECT_FLOAT_EQ(saved["InitialVolum"].asFloat(), c.savedVolume);
}

// Volumes are held between 0 and 1: 2.5 becomes 1 and -2 becomes 0. A count of 9 over two names
// reads two. In the last row nothing called "Nope" is loaded, so reading starts no voice;
// Initialize then appends "Jelly" and plays it at 1.0 instead of 0.5, while saving still writes
// "Nope".
INSTANTIATE_TEST_SUITE_P(
    Sections, MusicSectionTest,
    ::testing::Values(
        SectionCase{"no names: Jelly at full volume",
                    R"({"Amount_of_music": 0, "InitialVolum": 0.3, "MusicNamme": ["Boss"]})",
                    {"Jelly"}, false, 1.0f, "Jelly", 1.0f},
        SectionCase{"a volume past 1 plays and saves 1",
                    R"({"Amount_of_music": 1, "InitialVolum": 2.5, "MusicNamme": ["Boss"]})",
                    {"Boss"}, true, 1.0f, "Boss", 1.0f},
        SectionCase{"a negative volume plays silent",
                    R"({"Amount_of_music": 1, "InitialVolum": -2, "MusicNamme": ["Boss"]})",
                    {"Boss"}, true, 0.0f, "Boss", 0.0f},
        SectionCase{"three names save one",
                    R"({"Amount_of_music": 3, "InitialVolum": 0.5, "MusicNamme": ["Boss", "Jelly", "Other"]})",
                    {"Boss", "Jelly", "Other"}, true, 0.5f, "Boss", 0.5f},
        SectionCase{"a count past the list reads what is there",
                    R"({"Amount_of_music": 9, "InitialVolum": 0.5, "MusicNamme": ["Boss", "Jelly"]})",
                    {"Boss", "Jelly"}, true, 0.5f, "Boss", 0.5f},
        SectionCase{"names that are not a list read none",
                    R"({"Amount_of_music": 2, "InitialVolum": 0.5, "MusicNamme": "Boss"})",
                    {"Jelly"}, false, 1.0f, "Jelly", 1.0f},
        SectionCase{"an unknown name falls back to Jelly and keeps its name",
                    R"({"Amount_of_music": 1, "InitialVolum": 0.5, "MusicNamme": ["Nope"]})",
                    {"Nope", "Jelly"}, false, 1.0f, "Nope", 1.0f}),
    [](const ::testing::TestParamInfo<SectionCase>& info) {
        // gtest takes only letters, digits and underscores in a case name, so "three names save
        // one" becomes "three_names_save_one". Two situations must still differ after this, since
        // gtest refuses duplicates.
        std::string name = info.param.situation;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(MusicComponentTest, ASavedSectionReadsBackToTheSameMusic)
{
    Read(R"({"Amount_of_music": 1, "InitialVolum": 0.375, "MusicNamme": ["Boss"]})");
    music->Initialize();
    Json::Value section = Written();
    // The first music gives up its voice before the second is made, so only the saved section
    // links the two.
    music->Shutdown();

    auto again = std::unique_ptr<Engine::Music>(dynamic_cast<Engine::Music*>(ObjectFactory::Create("Music")));
    Engine::JsonCursor it(section);
    again->ReadJson(it);
    again->Initialize();
    EXPECT_EQ(again->MusicNamme, std::vector<std::string>{"Boss"});
    ASSERT_NE(again->voice, nullptr);
    EXPECT_FLOAT_EQ(again->voice->volume, 0.375f);
    again->Shutdown();
}

TEST_F(MusicComponentTest, ShutdownStopsTheMusicAndReturnsItsVoice)
{
    Read(R"({"Amount_of_music": 1, "InitialVolum": 0.5, "MusicNamme": ["Boss"]})");
    // Kept aside because Shutdown clears the component's pointer, while the voice itself stays in
    // the pool and can still be asked.
    AudioVoice* voice = music->voice;
    music->Shutdown();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(music->voice, nullptr);
    EXPECT_TRUE(music->MusicNamme.empty());
    EXPECT_TRUE(NewAudioManager::usedVoices.empty());
    ExpectPoolIntact();
}

TEST_F(MusicComponentTest, ChangeMusicSwapsToAKnownMusicAndIgnoresAnUnknownOne)
{
    Read(R"({"Amount_of_music": 1, "InitialVolum": 0.5, "MusicNamme": ["Boss"]})");
    AudioVoice* old = music->voice;
    // A copy of the handle, since the swap may give the same voice a new channel; the copy goes on
    // referring to the old one.
    const FMOD::Channel oldChannel = old->channel;

    // An unknown name leaves both the voice and the list of names alone.
    music->ChangeMusic("Nope");
    EXPECT_EQ(music->voice, old);
    EXPECT_EQ(music->MusicNamme, std::vector<std::string>{"Boss"});

    music->ChangeMusic("Jelly");
    // Starts as true, so a call that writes nothing would fail the check.
    bool playing = true;
    oldChannel.isPlaying(&playing);
    EXPECT_FALSE(playing) << "the old music stops";
    EXPECT_EQ(music->MusicNamme, std::vector<std::string>{"Jelly"});
    ASSERT_NE(music->voice, nullptr);
    EXPECT_TRUE(music->voice->IsPlaying());
    // The volume of the old music carries over to the new one, unlike the fallback's 1.0.
    EXPECT_FLOAT_EQ(AudioTest::VolumeOf(music->voice->channel), 0.5f);
    EXPECT_EQ(AudioTest::LoopCountOf(music->voice->channel), -1);
    EXPECT_EQ(NewAudioManager::usedVoices.size(), 1u);
}

TEST_F(MusicComponentTest, TogglePauseHoldsTheMusic)
{
    Read(R"({"Amount_of_music": 1, "InitialVolum": 0.5, "MusicNamme": ["Boss"]})");
    music->TogglePause();
    bool paused = false;
    music->voice->channel.getPaused(&paused);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(music->voice->paused);
    EXPECT_TRUE(music->voice->IsPlaying()) << "a paused music still counts as playing";
    music->TogglePause();
    // The variable still holds true from the first reading, so the call has to write false for the
    // check to pass.
    music->voice->channel.getPaused(&paused);
    EXPECT_FALSE(paused);
}

// The pool may hand the voice of a lost music to another sound; the music must not stop it.
TEST_F(MusicComponentTest, AVoiceHandedOnIsNotStoppedByTheMusicThatLostIt)
{
    Read(R"({"Amount_of_music": 1, "InitialVolum": 0.5, "MusicNamme": ["Boss"]})");
    AudioVoice* voice = music->voice;
    voice->channel.stop();  // as when its channel is taken over
    // Update returns the voice of a stopped channel to the pool. The effect then draws that very
    // voice, which the ASSERT_EQ makes sure of, as the rest of the test depends on it.
    NewAudioManager::Update();
    AudioVoice* effect = NewAudioManager::PlaySoundEffect(LoadEffect("Shot", LongSoundMs), 0.8f);
    ASSERT_EQ(effect, voice);

    // The voice now carries the effect's 0.8, so the save has to rely on the 0.5 that belongs to
    // the music.
    const Json::Value saved = Written();
    EXPECT_FLOAT_EQ(saved["InitialVolum"].asFloat(), 0.5f) << "not the effect's volume";
    music->Shutdown();
    EXPECT_TRUE(effect->IsPlaying());
    ExpectPoolIntact();
}
