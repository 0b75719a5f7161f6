/*
 * Gives the audio tests a set of small helpers and a fixture that brings the audio manager up and
 * down around each test. WriteWav makes files of constant level, LoadEffect and LoadMusic feed
 * such files to the global loaders, and Advance pulls mixed frames so that playback moves on. The
 * manager's state is static and outlives a single test, so a derived fixture calls this SetUp
 * before its own work and this TearDown after it.
 */
#pragma once
// The audio manager on a system that mixes only when a test asks it to, with sound
// files written on the spot into a folder of the test's own.
#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ResourceClasses/LoadedSounds.h"
#include "Engine/Core/ResourceClasses/MusicLoader.h"
#include "Engine/Core/ResourceClasses/SoundEffectLoader.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/StartupScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <map>

namespace AudioTest
{
    // A mono 16-bit WAV at the mix rate holding a steady level for `ms` milliseconds.
    inline void WriteWav(const std::string& path, int ms, float level = 0.25f)
    {
        // The division comes first and is done in integers: at a rate of 48000, 20 ms would be 48
        // * 20 = 960 frames.
        const uint32_t frames = static_cast<uint32_t>(FMOD_MIX_RATE / 1000 * ms);
        const uint32_t dataBytes = frames * 2;
        std::ofstream out(path, std::ios::binary);
        auto put32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto put16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size counts what follows this field: 36 bytes of headers plus the samples.
        put32(36 + dataBytes);
        out.write("WAVEfmt ", 8);
        // The format chunk: 16 bytes long, PCM (1), one channel, the rate, bytes per second, 2
        // bytes per frame, 16 bits per sample.
        put32(16);
        put16(1);
        put16(1);
        put32(FMOD_MIX_RATE);
        put32(FMOD_MIX_RATE * 2);
        put16(2);
        put16(16);
        out.write("data", 4);
        put32(dataBytes);
        // The cast cuts off the fraction: the default 0.25 gives 8191.75, stored as 8191.
        const int16_t sample = static_cast<int16_t>(level * 32767.0f);
        for (uint32_t i = 0; i < frames; ++i)
            out.write(reinterpret_cast<const char*>(&sample), 2);
    }

    inline void WriteText(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    inline bool Contains(const std::vector<AudioVoice*>& list, const AudioVoice* voice)
    {
        return std::find(list.begin(), list.end(), voice) != list.end();
    }

    inline float VolumeOf(const FMOD::Channel& channel)
    {
        // A marker no test expects as a volume, so a getter that writes nothing fails the
        // comparison.
        float volume = -100.0f;
        channel.getVolume(&volume);
        return volume;
    }

    inline int LoopCountOf(const FMOD::Channel& channel)
    {
        // The marker cannot be -1, which is the library's count for endless looping.
        int count = -100;
        channel.getLoopCount(&count);
        return count;
    }

    inline FMOD::ChannelGroup* GroupOf(const FMOD::Channel& channel)
    {
        FMOD::ChannelGroup* group = nullptr;
        channel.getChannelGroup(&group);
        return group;
    }

    inline float GroupVolume(FMOD::ChannelGroup* group)
    {
        float volume = -100.0f;
        group->getVolume(&volume);
        return volume;
    }
}

// Initialises the manager with manual mixing (time moves only in Advance) and releases
// it afterwards; sounds are written into a temporary folder.
class AudioManagerTest : public ::testing::Test
{
protected:
    static constexpr int LongSoundMs = 2000;
    static constexpr int ShortSoundMs = 20;

    void SetUp() override
    {
        // Kept because tests put in a handler of their own; TearDown restores it.
        savedStop = NewAudioManager::failureStop;
        NewAudioManager::initFlags = FMOD_INIT_MIX_MANUAL;
        NewAudioManager::Initialize();
        // The test's name and the process id keep tests and simultaneous runs out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() /
                 ("plim_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(::getpid()));
        // A parameterised test has a slash in its name, so more than one level of folders may have
        // to be made.
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        NewAudioManager::Release();
        NewAudioManager::RemoveCreators();
        NewAudioManager::initFlags = FMOD_INIT_NORMAL;
        NewAudioManager::failureStop = savedStop;
        // With an error code to fill, a failed removal does not throw out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string PathOf(const std::string& file) const { return (folder / file).string(); }

    std::string Wav(const std::string& file, int ms)
    {
        const std::string path = PathOf(file);
        AudioTest::WriteWav(path, ms);
        return path;
    }

    Engine::LoadedSounds* LoadEffect(const std::string& name, int ms)
    {
        Engine::soundEffectLoader.Load(Wav(name + ".wav", ms), name);
        return Engine::SoundEffectLoader::FindSoundEffect(name);
    }

    // The suffix keeps an effect and a music of the same name in separate files.
    Engine::LoadedSounds* LoadMusic(const std::string& name, int ms)
    {
        Engine::musicLoader.Load(Wav(name + "_music.wav", ms), name);
        return Engine::MusicLoader::FindMusic(name);
    }

    // Plays `ms` of sound through the mixer, as the device would have heard it.
    void Advance(int ms)
    {
        // Two floats for each frame: at 48000, 20 ms would be 960 frames and 1920 floats.
        std::vector<float> out(static_cast<size_t>(FMOD_MIX_RATE / 1000 * ms) * 2);
        NewAudioManager::system->mixForTest(out.data(), FMOD_MIX_RATE / 1000 * ms);
    }

    // Every voice of the pool is in exactly one of the two lists, once.
    static void ExpectPoolIntact()
    {
        // Sorted by address, the joined lists must match the array of voices one by one. If one
        // voice is listed twice and another is missing, the size still fits, but the comparison
        // fails.
        std::vector<AudioVoice*> all = NewAudioManager::freeVoices;
        all.insert(all.end(), NewAudioManager::usedVoices.begin(), NewAudioManager::usedVoices.end());
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all.size(), static_cast<size_t>(NewAudioManager::VoiceCount));
        for (int i = 0; i < NewAudioManager::VoiceCount; ++i)
            ASSERT_EQ(all[static_cast<size_t>(i)], &NewAudioManager::voices[static_cast<size_t>(i)]) << "voice " << i;
    }

    std::filesystem::path folder;
    void (*savedStop)() = nullptr;
};
