// CPU time of one second of mixed audio with 8, 32 and 64 looping voices of the game's
// own sound effects (44.1 kHz WAVs, mixed to 48 kHz stereo float), in our mixer and,
// where SDL_mixer is installed, in SDL_mixer given the same files. Both are reported
// as milliseconds of CPU per second of audio (the "core_pct" counter: percent of a
// core spent keeping up with real time).
#include "Platform/Audio/AudioLibrary.h"

#include <benchmark/benchmark.h>
#include <SDL2/SDL.h>
#ifdef PLIM_HAVE_SDL_MIXER
#include <SDL2/SDL_mixer.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
    constexpr int Rate = 48000;
    constexpr int Block = 1024;
    // Far longer than one second of audio takes the disk driver with no delay.
    constexpr int StallMs = 10000;

    std::vector<std::string> EffectFiles()
    {
        std::vector<std::string> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("Resources/Sounds", error))
            if (entry.path().extension() == ".wav")
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    long long ThreadCpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1000000000LL + t.tv_nsec;
    }

    // Percent of a core spent per second of audio.
    void Report(benchmark::State& state, double cpuSeconds, double audioSeconds)
    {
        state.counters["core_pct"] = audioSeconds > 0 ? 100.0 * cpuSeconds / audioSeconds : 0.0;
        state.counters["voices"] = double(state.range(0));
    }

    void BM_OurMixer(benchmark::State& state)
    {
        const int voices = int(state.range(0));
        const std::vector<std::string> files = EffectFiles();
        if (files.empty())
        {
            state.SkipWithError("no sound effects in Resources/Sounds (run the data generator)");
            return;
        }
        FMOD::System* system = nullptr;
        FMOD_System_Create(&system);
        system->init(voices, FMOD_INIT_MIX_MANUAL, nullptr);
        std::vector<FMOD::Sound*> sounds;
        for (const std::string& file : files)
        {
            FMOD::Sound* sound = nullptr;
            if (system->createSound(file.c_str(), FMOD_LOOP_NORMAL, nullptr, &sound) == FMOD_OK)
                sounds.push_back(sound);
        }
        if (sounds.empty())
        {
            system->release();
            state.SkipWithError("our mixer could read none of the sound effects");
            return;
        }
        for (int i = 0; i < voices; ++i)
        {
            FMOD::Channel channel;
            system->playSound(sounds[i % sounds.size()], nullptr, false, &channel);
            channel.setLoopCount(-1);
        }
        system->update();
        std::vector<float> out(2 * Block);
        long long cpu = 0, frames = 0;
        for (auto _ : state)
        {
            const long long start = ThreadCpuNs();
            for (int done = 0; done < Rate; done += Block, frames += Block)
                system->mixForTest(out.data(), Block);
            cpu += ThreadCpuNs() - start;
        }
        system->release();
        Report(state, cpu * 1e-9, double(frames) / Rate);
    }

#ifdef PLIM_HAVE_SDL_MIXER
    // SDL_mixer mixes on SDL's audio thread: the disk driver, writing to /dev/null with
    // no delay, runs it flat out, and a post-mix hook measures that thread's CPU time.
    std::atomic<long long> mixedFrames{0};
    std::atomic<long long> mixCpuNs{0};
    long long lastThreadNs = -1;

    void AfterMix(void*, Uint8*, int bytes)
    {
        const long long now = ThreadCpuNs();
        if (lastThreadNs >= 0)
            mixCpuNs += now - lastThreadNs;
        lastThreadNs = now;
        mixedFrames += bytes / int(2 * sizeof(float));
    }

    void BM_SdlMixer(benchmark::State& state)
    {
        const int voices = int(state.range(0));
        const std::vector<std::string> files = EffectFiles();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        if (files.empty() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudioDevice(Rate, AUDIO_F32SYS, 2, Block, nullptr, 0) != 0)
        {
            state.SkipWithError("SDL_mixer could not open the disk audio driver");
            return;
        }
        Mix_AllocateChannels(voices);
        std::vector<Mix_Chunk*> chunks;
        for (const std::string& file : files)
            if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str()))
                chunks.push_back(chunk);
        if (chunks.empty())
        {
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            state.SkipWithError("SDL_mixer could read none of the sound effects");
            return;
        }
        for (int i = 0; i < voices; ++i)
            Mix_PlayChannel(i, chunks[i % chunks.size()], -1);
        lastThreadNs = -1;
        Mix_SetPostMix(&AfterMix, nullptr);
        long long cpu = 0, frames = 0;
        for (auto _ : state)
        {
            const long long frames0 = mixedFrames, cpu0 = mixCpuNs;
            // The driver runs flat out; a stalled one ends the benchmark, not the run.
            for (int waited = 0; mixedFrames - frames0 < Rate && waited < StallMs; ++waited)
                SDL_Delay(1);
            if (mixedFrames - frames0 < Rate)
            {
                state.SkipWithError("SDL's disk audio driver stopped mixing");
                break;
            }
            const double audioSeconds = double(mixedFrames - frames0) / Rate;
            state.SetIterationTime(double(mixCpuNs - cpu0) * 1e-9 / audioSeconds);
            cpu += mixCpuNs - cpu0;
            frames += mixedFrames - frames0;
        }
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : chunks)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Report(state, cpu * 1e-9, double(frames) / Rate);
    }
#endif
}

BENCHMARK(BM_OurMixer)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
#ifdef PLIM_HAVE_SDL_MIXER
BENCHMARK(BM_SdlMixer)->Arg(8)->Arg(32)->Arg(64)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif
BENCHMARK_MAIN();
