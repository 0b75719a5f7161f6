#pragma once
#include "Platform/Audio/AudioLibrary.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
    class LoadedSounds;
}

// One voice of the pool: the handle of a playing sound. Holders keep a plain pointer and
// never own it; a held voice may since have gone back to the pool and been handed to
// another caller, so holders ask IsPlaying before trusting it.
class AudioVoice
{
public:
    // False without a channel, else whether the channel still plays (paused counts).
    bool IsPlaying() const;

    FMOD::Channel channel;  // written by the play operations
    float volume = 1.0f;    // last set through the manager, always within 0..1
    bool looping = false;   // started as music
    bool paused = true;     // cleared when played
};

// The audio service: the library's system, the music, sound-effect and master groups
// and a fixed pool of voices. The menus and the editor set the group volumes directly.
class NewAudioManager
{
public:
    static constexpr int VoiceCount = 200;
    static constexpr float VolumeStep = 0.1f;

    // Creates the system, the groups and the pool; registers the audio creators.
    static void Initialize();
    // Once per frame: the library's update, then finished voices go back to the pool.
    static void Update();
    // At exit: releases the system (and with it every sound), frees the pool and
    // deletes the loaded-sound records.
    static void Release();
    static void RemoveCreators();

    // The music list, then the sound-effect list (the splash screen calls this).
    static void LoadSoundLists();

    // Exact, case-sensitive lookups; none without a system.
    static Engine::LoadedSounds* GetSoundEffect(const std::string& name);
    static Engine::LoadedSounds* GetMusic(const std::string& name);

    // None without a system, without a sound or when every voice is busy.
    static AudioVoice* Play(Engine::LoadedSounds* sound);
    static AudioVoice* PlaySoundEffect(Engine::LoadedSounds* sound, float volume);
    static AudioVoice* PlayMusic(Engine::LoadedSounds* sound, float volume);
    // Stops the voice's sound and returns it to the pool (once, however often it is stopped).
    static void Stop(AudioVoice* voice);

    static void CreateVoices();
    static void ReleaseVoices();
    static AudioVoice* AcquireVoice();

    // One step of 0.1; nothing once the volume is at 1 (up) or 0 (down). Not clamped.
    static void MusicVolumeUp();
    static void MusicVolumeDown();
    static void SoundEffectVolumeUp();
    static void SoundEffectVolumeDown();
    static void MasterVolumeUp();
    static void MasterVolumeDown();

    // A failed library call is a misuse of it: one line, then the program stops (in every
    // build type). Missing or damaged sound files do not come here; their loaders report them.
    static void CheckResult(FMOD_RESULT result);

    static FMOD::ChannelGroup* musicGroup;
    static FMOD::ChannelGroup* soundEffectGroup;
    static FMOD::ChannelGroup* masterGroup;
    static std::unique_ptr<AudioVoice[]> voices;
    static std::vector<AudioVoice*> freeVoices;  // handed out from the back
    static std::vector<AudioVoice*> usedVoices;  // in the order they were handed out
    static FMOD::System* system;
    static int voiceCount;

    // How the system starts; tests and tools ask for FMOD_INIT_MIX_MANUAL or FMOD_INIT_SILENT.
    static FMOD_INITFLAGS initFlags;
    // What CheckResult does after its line; stops the program unless a test replaces it.
    static void (*failureStop)();

    static const std::string musicListPath;
    static const std::string soundEffectListPath;
};
