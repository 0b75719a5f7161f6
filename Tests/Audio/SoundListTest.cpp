/*
 * Tests how the two loaders read a sound list file and keep their records. The parameterised cases
 * write a list next to real sound files, feed it to both loaders and expect the same names in the
 * same order, with printed output where something is left out. The single tests cover missing
 * files, repeated names, Unload, Shutdown and the loaders without an audio system. The loaders are
 * global, so a test without the fixture has to clear what it adds.
 */
#include "Audio/AudioFixture.h"

namespace
{
    // Keeps the order of the list and any repeats, so a comparison checks order and count too.
    std::vector<std::string> Names(const std::vector<std::unique_ptr<Engine::LoadedSounds>>& sounds)
    {
        std::vector<std::string> names;
        for (const auto& sound : sounds)
            names.push_back(sound->name);
        return names;
    }

    // One list text, the names it should leave in the loader, and whether the loader should say
    // something about it.
    struct ListCase
    {
        const char* shape;
        const char* text;  // $ stands for the folder of sound files
        std::vector<std::string> loaded;
        bool reported;     // at least one line on standard output
    };

    std::string WithFolder(std::string text, const std::string& folder)
    {
        // The search goes on behind the inserted folder. Starting over at the front would never
        // end if the folder's own name held a $.
        for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + folder.size()))
            text.replace(at, 1, folder);
        return text;
    }
}

class SoundListTest : public AudioManagerTest, public ::testing::WithParamInterface<ListCase>
{
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        // Three sounds exist. text.wav exists too but cannot be decoded, while the nowhere.wav of
        // one case is never written.
        for (const char* file : {"a.wav", "b.wav", "c.wav"})
            Wav(file, ShortSoundMs);
        AudioTest::WriteText(PathOf("text.wav"), "not a sound at all");
    }

    // Loads the list into both loaders and gives what the sound-effect loader holds.
    std::vector<std::string> LoadBoth(const std::string& text, std::string& printed)
    {
        AudioTest::WriteText(PathOf("list.json"), WithFolder(text, folder.string()));
        ::testing::internal::CaptureStdout();
        // Only this loader's output is captured; the music loader reads the same file after the
        // capture has ended.
        Engine::soundEffectLoader.LoadFromFile(PathOf("list.json"));
        printed = ::testing::internal::GetCapturedStdout();
        Engine::musicLoader.LoadFromFile(PathOf("list.json"));
        // Both loaders must agree on every case, so the names of one can stand for both.
        EXPECT_EQ(Names(Engine::musicLoader.sounds), Names(Engine::soundEffectLoader.sounds));
        return Names(Engine::soundEffectLoader.sounds);
    }
};

TEST_P(SoundListTest, LoadsTheEntriesInFileOrder)
{
    std::string printed;
    // This call also fills the printed text, so it has to come before the checks on it.
    EXPECT_EQ(LoadBoth(GetParam().text, printed), GetParam().loaded);
    if (GetParam().reported)
        EXPECT_NE(printed, "");
    else
        EXPECT_EQ(printed, "");
}

// Members of an object come in the order of their keys, not of the text: "a" before "b" gives A, B
// although B is written first. The same order makes a_path the path and b_name the name. The
// doubled backslash is a JSON escape for a single one, which must still find the file. In the
// mixed list a lone string, a number and a path paired with 3 are skipped, which leaves C and B.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SoundListTest,
    ::testing::Values(
        ListCase{"object root in key order", R"({"b": ["$/b.wav", "B"], "a": ["$/a.wav", "A"]})", {"A", "B"}, false},
        ListCase{"array root in index order", R"([["$/b.wav", "B"], ["$/a.wav", "A"]])", {"B", "A"}, false},
        ListCase{"object entries whose keys sort the path first",
                 R"({"x": {"a_path": "$/a.wav", "b_name": "A"}, "y": {"a_path": "$/c.wav", "b_name": "C"}})",
                 {"A", "C"}, false},
        ListCase{"a third string is ignored", R"({"one": ["$/a.wav", "A", "extra"]})", {"A"}, false},
        ListCase{"backslashes in paths", R"({"one": ["$\\a.wav", "A"]})", {"A"}, false},
        ListCase{"number root", "42", {}, true},
        ListCase{"string root", R"("Resources/Sounds")", {}, true},
        ListCase{"malformed text", R"({"one": ["$/a.wav", "A"] )", {}, true},
        ListCase{"entries of other shapes are skipped",
                 R"([["$/a.wav"], 7, ["$/b.wav", 3], {"p": "$/c.wav", "q": "C"}, ["$/b.wav", "B"]])", {"C", "B"},
                 true},
        ListCase{"a missing sound file is left out", R"([["$/nowhere.wav", "N"], ["$/a.wav", "A"]])", {"A"}, true},
        ListCase{"an undecodable sound file is left out", R"([["$/text.wav", "T"], ["$/a.wav", "A"]])", {"A"},
                 true}),
    [](const ::testing::TestParamInfo<ListCase>& info) {
        // Makes a name gtest accepts: "number root" becomes "number_root". Shapes must stay
        // distinct after this.
        std::string name = info.param.shape;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(AudioManagerTest, AMissingListFileLoadsNothingAndSaysSo)
{
    ::testing::internal::CaptureStdout();
    Engine::musicLoader.LoadFromFile(PathOf("no_such_list.json"));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Engine::musicLoader.sounds.empty());
    EXPECT_NE(printed.find("no_such_list.json"), std::string::npos) << printed;
}

TEST_F(AudioManagerTest, AMissingSoundFileIsNamedInOneLine)
{
    ::testing::internal::CaptureStdout();
    Engine::musicLoader.Load(PathOf("gone.ogg"), "Gone");
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // One newline means one line, and that line has to give both the file and the name.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("gone.ogg"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Gone"), std::string::npos) << printed;
    EXPECT_EQ(NewAudioManager::GetMusic("Gone"), nullptr);
}

TEST_F(AudioManagerTest, TwoEntriesOfOneNameFindTheFirstLoaded)
{
    const std::string a = Wav("a.wav", ShortSoundMs), b = Wav("b.wav", ShortSoundMs);
    AudioTest::WriteText(PathOf("list.json"), "[[\"" + a + "\", \"Jelly\"], [\"" + b + "\", \"Jelly\"]]");
    Engine::musicLoader.LoadFromFile(PathOf("list.json"));
    // The second entry is not dropped: both records are in the list, and the lookup settles on the
    // first.
    ASSERT_EQ(Engine::musicLoader.sounds.size(), 2u);
    EXPECT_EQ(NewAudioManager::GetMusic("Jelly"), Engine::musicLoader.sounds[0].get());
}

TEST_F(AudioManagerTest, UnloadTakesEveryEntryOfTheNameOutOfTheList)
{
    LoadEffect("A", ShortSoundMs);
    LoadEffect("B", ShortSoundMs);
    LoadEffect("A", ShortSoundMs);
    // The list is A, B, A at this point, and index 0 is one of the two records about to leave it.
    Engine::LoadedSounds* kept = Engine::soundEffectLoader.sounds[0].get();
    Engine::soundEffectLoader.Unload("A");
    EXPECT_EQ(Names(Engine::soundEffectLoader.sounds), std::vector<std::string>{"B"});
    EXPECT_EQ(kept->name, "A") << "an unloaded record stays alive until Clear";
    // This frees the unloaded records as well, so the kept pointer must not be used after it.
    Engine::soundEffectLoader.Clear();
    EXPECT_TRUE(Engine::soundEffectLoader.sounds.empty());
}

TEST(SoundEffectLoaderWithoutSystem, FindSoundEffectWorksWhileGetSoundEffectGivesNone)
{
    // Guards the premise: the second lookup below is expected to fail because there is no system.
    ASSERT_EQ(NewAudioManager::system, nullptr);
    // Built by hand, because Load leaves a sound out when there is no system.
    auto record = std::make_unique<Engine::LoadedSounds>();
    record->name = "Default Sound";
    // Taken before the move, which leaves the unique_ptr empty.
    Engine::LoadedSounds* raw = record.get();
    Engine::soundEffectLoader.sounds.push_back(std::move(record));
    EXPECT_EQ(Engine::SoundEffectLoader::FindSoundEffect("Default Sound"), raw);
    EXPECT_EQ(NewAudioManager::GetSoundEffect("Default Sound"), nullptr);
    // No fixture cleans up here, and the loader would carry the record into the next test.
    Engine::soundEffectLoader.Clear();
}

TEST(SoundEffectLoaderWithoutSystem, LoadingWithoutASystemLeavesTheSoundOut)
{
    ::testing::internal::CaptureStdout();
    Engine::soundEffectLoader.Load("Resources/Sounds/anything.wav", "Anything");
    EXPECT_NE(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(Engine::soundEffectLoader.sounds.empty());
}

TEST_F(AudioManagerTest, LoadedSoundsShutdownReleasesItsSound)
{
    Engine::LoadedSounds* effect = LoadEffect("Effect", LongSoundMs);
    AudioVoice* voice = NewAudioManager::PlaySoundEffect(effect, 1.0f);
    // Without this, the last check would also pass for a sound that never started.
    ASSERT_TRUE(voice->IsPlaying());
    // Releases the sound but not the record, so the record can still be read afterwards.
    effect->Shutdown();
    EXPECT_EQ(effect->sound, nullptr);
    EXPECT_FALSE(voice->IsPlaying()) << "releasing a sound ends its channels";
}
