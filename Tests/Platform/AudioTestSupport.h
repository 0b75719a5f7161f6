/*
 * Builds what the audio tests run on: small WAV files in a folder of their own, and a system whose
 * time advances by the frames a test mixes. A test makes a TempFolder, writes a file into it with
 * ConstantWav or WriteWav, then loads, plays and mixes it through ManualSystem. Declaring the
 * folder before the system matters, because destruction runs in reverse and the system is then
 * released before its files are removed.
 */
#pragma once
// Fixtures for the audio library tests: WAV files written on the spot into a temporary
// folder, and a system that mixes only when a test asks it to.
#include "Platform/Audio/AudioLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace AudioTest
{
    enum class WavSamples
    {
        U8,
        S16,
        F32
    };

    // Writes a canonical WAV; samples are interleaved, in -1..1.
    inline void WriteWav(const std::string& path, int rate, int channels, WavSamples kind,
                         const std::vector<float>& samples)
    {
        const int bytesPerSample = kind == WavSamples::U8 ? 1 : kind == WavSamples::S16 ? 2 : 4;
        // WAV format tags: 3 is IEEE float, 1 is integer PCM.
        const uint16_t format = kind == WavSamples::F32 ? 3 : 1;
        const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * bytesPerSample);
        std::vector<unsigned char> out;
        // Copies values as they lie in memory. RIFF numbers are little-endian, so this relies on a
        // little-endian machine.
        auto put = [&out](const void* p, size_t n) {
            out.insert(out.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
        };
        auto put32 = [&put](uint32_t v) { put(&v, 4); };
        auto put16 = [&put](uint16_t v) { put(&v, 2); };
        put("RIFF", 4);
        // The size of all that follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8
        // for the data header, plus the samples. 4800 mono 16-bit frames give 9600 + 36 = 9636.
        put32(36 + dataBytes);
        put("WAVE", 4);
        put("fmt ", 4);
        put32(16);
        put16(format);
        put16(static_cast<uint16_t>(channels));
        put32(static_cast<uint32_t>(rate));
        put32(static_cast<uint32_t>(rate * channels * bytesPerSample));
        put16(static_cast<uint16_t>(channels * bytesPerSample));
        put16(static_cast<uint16_t>(8 * bytesPerSample));
        put("data", 4);
        put32(dataBytes);
        for (float s : samples)
        {
            if (kind == WavSamples::U8)
            {
                // 8-bit WAV samples are unsigned with silence at 128, so 0.5 becomes 128 + 63 =
                // 191 and -1 becomes 1.
                const unsigned char v = static_cast<unsigned char>(128 + static_cast<int>(s * 127.0f));
                put(&v, 1);
            }
            else if (kind == WavSamples::S16)
            {
                // The cast cuts towards zero, so 0.5 * 32767 = 16383.5 is stored as 16383. Tests
                // that rebuild the stored value have to do the same.
                const int16_t v = static_cast<int16_t>(s * 32767.0f);
                put(&v, 2);
            }
            else
                put(&s, 4);
        }
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // A failed ASSERT leaves this function but not the test that called it, so the test goes
        // on and fails again when it loads the file.
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    }

    inline void WriteText(const std::string& path, const std::string& text)
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    // A folder of its own under the system's temporary folder, removed afterwards.
    struct TempFolder
    {
        TempFolder()
        {
            // The folder is named after the running test, so this must be built inside one. Two at
            // once in the same test would share a path, and the second would wipe the first.
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            path = (std::filesystem::temp_directory_path() /
                    ("plim_audio_" + std::string(info->test_suite_name()) + "_" + info->name()))
                       .string();
            // Clears what an earlier run may have left behind if it broke off before the
            // destructor.
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~TempFolder() { std::filesystem::remove_all(path); }
        std::string File(const std::string& name) const { return path + "/" + name; }
        std::string path;
    };

    // A system without a device whose time moves only when the test mixes.
    struct ManualSystem
    {
        explicit ManualSystem(int maxChannels = 8)
        {
            EXPECT_EQ(FMOD_System_Create(&system), FMOD_OK);
            EXPECT_EQ(system->init(maxChannels, FMOD_INIT_MIX_MANUAL, nullptr), FMOD_OK);
            system->getMasterChannelGroup(&master);
        }
        ~ManualSystem()
        {
            if (system)
                system->release();
        }
        // A copy would release the same system a second time.
        ManualSystem(const ManualSystem&) = delete;
        ManualSystem& operator=(const ManualSystem&) = delete;

        FMOD::Sound* Load(const std::string& path, bool stream = false, FMOD_MODE mode = FMOD_DEFAULT)
        {
            FMOD::Sound* sound = nullptr;
            const FMOD_RESULT r = stream ? system->createStream(path.c_str(), mode, nullptr, &sound)
                                         : system->createSound(path.c_str(), mode, nullptr, &sound);
            // A failed load is reported here with its path, and the test goes on with whatever
            // pointer the call left.
            EXPECT_EQ(r, FMOD_OK) << path << ": " << FMOD_ErrorString(r);
            return sound;
        }

        // Plays and makes the channel audible at once, as the frame's update would.
        FMOD::Channel Play(FMOD::Sound* sound, FMOD::ChannelGroup* group = nullptr, bool paused = false)
        {
            FMOD::Channel channel;
            EXPECT_EQ(system->playSound(sound, group, paused, &channel), FMOD_OK);
            system->update();
            return channel;
        }

        std::vector<float> Mix(int frames)
        {
            // Filled with a value far outside -1..1, so a sample that the mixer failed to write
            // stands out in the checks.
            std::vector<float> out(static_cast<size_t>(frames) * 2, -99.0f);
            system->mixForTest(out.data(), frames);
            return out;
        }

        FMOD::System* system = nullptr;
        FMOD::ChannelGroup* master = nullptr;
    };

    inline bool Playing(const FMOD::Channel& channel)
    {
        // Starts as true, so a false answer must have been written by isPlaying, even where it
        // returns an error for a stale handle.
        bool playing = true;
        channel.isPlaying(&playing);
        return playing;
    }

    // A constant 48 kHz mono sound, so every mixed sample shows the gain directly.
    inline std::string ConstantWav(const TempFolder& folder, const std::string& name, float level, int frames)
    {
        const std::string path = folder.File(name);
        // Written at the mixer's own rate, so no conversion comes between the file and the mix and
        // one file frame is one mixed frame.
        WriteWav(path, FMOD_MIX_RATE, 1, WavSamples::S16, std::vector<float>(static_cast<size_t>(frames), level));
        return path;
    }
}
