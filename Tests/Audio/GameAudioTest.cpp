// The real game loop with SDL's dummy audio device: the sound lists load as the splash
// loads them, a level's music plays through the frames, effects play, and exit is clean.
#include "Engine/Audio/Music.h"
#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ResourceClasses/MusicLoader.h"
#include "Engine/Core/ResourceClasses/SoundEffectLoader.h"
#include "Engine/Graphics/StartupScreens.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
    constexpr const char* MenuMusic = "MenuTheme";

    // A level holding the menu's music object, as a level file would.
    std::string WriteMusicLevel()
    {
        // The process id keeps simultaneous runs from writing the same file.
        const auto path =
            std::filesystem::temp_directory_path() / ("plim_music_level_" + std::to_string(::getpid()) + ".json");
        // The raw string is broken off inside the quotes so that the name can be put in, giving
        // ["MenuTheme"]. The stream is a temporary and closes at the end of the statement, so the
        // file is complete when its path is returned.
        std::ofstream(path) << R"({
            "MenuMusic": {
                "EType": 0, "Name": "MenuMusic", "ObjectTag": "dummy",
                "ZComponents": {
                    "Music": {"Amount_of_music": 1, "InitialVolum": 0.8, "MusicNamme": [")"
                            << MenuMusic << R"("]}
                }
            }
        })";
        return path.string();
    }

    // Gives null for an object that is not found, so that the test's ASSERT_NE reports it instead
    // of a crash.
    Engine::Music* MusicOf(const char* objectName)
    {
        Engine::GameObject* object = GameStateManager::FindObjectByName(objectName);
        return object ? object->GetComponent<Engine::Music>() : nullptr;
    }
}

TEST(GameAudio, TheGameStartsPlaysItsMenuMusicAndASoundEffectAndShutsDownCleanly)
{
    // The last argument 0 keeps a driver already set in the environment. This has to come before
    // the harness, which opens the audio device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string level = WriteMusicLevel();
    {
        // The block ends the harness's life before the last checks, which look at what its
        // shutdown leaves behind.
        GameHarness game;
        ASSERT_NE(NewAudioManager::system, nullptr);
        EXPECT_TRUE(NewAudioManager::system->hasDevice()) << "the dummy driver gives a device";

        ASSERT_NE(StartupScreens::loadSoundLists, nullptr);
        StartupScreens::loadSoundLists();  // as the splash does while its second logo fades
        EXPECT_NE(NewAudioManager::GetMusic("Jelly"), nullptr);
        EXPECT_NE(NewAudioManager::GetMusic(MenuMusic), nullptr);
        for (const char* effect : {"Default Sound", "PlimShot2", "StickyJelly1", "JumpOnJelly1", "BossSpawn",
                                   "PowerfullShot1", "PlimDie2", "PlimRecharge"})
            EXPECT_NE(NewAudioManager::GetSoundEffect(effect), nullptr) << effect;

        // The lists must be loaded by now, because a Music looks up its sound while its section is
        // read.
        GameStateManager::LoadLevel(level);
        Engine::Music* music = MusicOf("MenuMusic");
        ASSERT_NE(music, nullptr);
        game.RunFrames(30);
        ASSERT_NE(music->voice, nullptr);
        EXPECT_TRUE(music->voice->IsPlaying());
        EXPECT_TRUE(music->voice->looping);
        // 0.8 lies between 0 and 1, so it reaches the voice unchanged.
        EXPECT_FLOAT_EQ(music->voice->volume, 0.8f);
        EXPECT_EQ(music->MusicNamme.front(), MenuMusic);

        // The effect gets a voice of its own from the pool, so the music's voice can be checked
        // again afterwards.
        AudioVoice* shot = NewAudioManager::PlaySoundEffect(NewAudioManager::GetSoundEffect("PlimShot2"), 1.0f);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->IsPlaying());
        game.RunFrames(5);
        EXPECT_TRUE(music->voice->IsPlaying()) << "the effect does not cut the music";
    }
    // With the harness gone, the system is null and both global loaders are empty, so nothing
    // carries over into a later test.
    EXPECT_EQ(NewAudioManager::system, nullptr);
    EXPECT_TRUE(Engine::musicLoader.sounds.empty());
    EXPECT_TRUE(Engine::soundEffectLoader.sounds.empty());
    std::filesystem::remove(level);
}
