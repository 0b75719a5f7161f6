/*
 * Runs the FMOD system and lends out a fixed pool of voices. Play takes a voice from the free list
 * and starts the sound, then PlayMusic or PlaySoundEffect sets looping, volume and channel group.
 * A voice returns through Stop, or through Update once its sound has ended. All state is static,
 * and a null system turns lookups, playing, stopping and updating into no-ops, so Initialize has
 * to come first.
 */
#include "Engine/Audio/NewAudioManager.h"

#include "Engine/Audio/Music.h"
#include "Engine/Audio/SoundEffect.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/LoadedSounds.h"
#include "Engine/Core/ResourceClasses/MusicLoader.h"
#include "Engine/Core/ResourceClasses/SoundEffectLoader.h"
#include "Engine/Graphics/StartupScreens.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

FMOD::ChannelGroup* NewAudioManager::musicGroup = nullptr;
FMOD::ChannelGroup* NewAudioManager::soundEffectGroup = nullptr;
FMOD::ChannelGroup* NewAudioManager::masterGroup = nullptr;
std::unique_ptr<AudioVoice[]> NewAudioManager::voices;
// A pool voice is in exactly one of these two lists; AcquireVoice, Stop and Update move it between
// them.
std::vector<AudioVoice*> NewAudioManager::freeVoices;
std::vector<AudioVoice*> NewAudioManager::usedVoices;
FMOD::System* NewAudioManager::system = nullptr;
int NewAudioManager::voiceCount = NewAudioManager::VoiceCount;
// Read once, when Initialize starts the system, so a different value has to be set before that
// call.
FMOD_INITFLAGS NewAudioManager::initFlags = FMOD_INIT_NORMAL;

const std::string NewAudioManager::musicListPath = "Resources/JSON/Resources/ResourcesMusicLoad.json";
const std::string NewAudioManager::soundEffectListPath = "Resources/JSON/Resources/ResourcesSoundEffectLoad.json";

namespace
{
    // A plain assert would vanish from release builds and let the game run on a broken system.
    void StopProgram()
    {
        std::fprintf(stderr, "Assertion failed: result == FMOD_OK\n");
        std::abort();
    }

    float Clamp01(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

    // Reads the volume back from the group, so changes made elsewhere count. The limit is tested
    // before the step: 0.95 becomes 1.05, and the next step up does nothing.
    void StepUp(FMOD::ChannelGroup* group)
    {
        if (!group)
            return;
        float volume = 0.0f;
        NewAudioManager::CheckResult(group->getVolume(&volume));
        if (volume >= 1.0f)
            return;
        NewAudioManager::CheckResult(group->setVolume(volume + NewAudioManager::VolumeStep));
    }

    void StepDown(FMOD::ChannelGroup* group)
    {
        if (!group)
            return;
        float volume = 0.0f;
        NewAudioManager::CheckResult(group->getVolume(&volume));
        if (volume <= 0.0f)
            return;
        NewAudioManager::CheckResult(group->setVolume(volume - NewAudioManager::VolumeStep));
    }
}

void (*NewAudioManager::failureStop)() = &StopProgram;

// The call's result is ignored on purpose of the default: playing starts as false, so a handle the
// library no longer accepts counts as finished and Update can recycle the voice.
bool AudioVoice::IsPlaying() const
{
    if (!channel)
        return false;
    bool playing = false;
    channel.isPlaying(&playing);
    return playing;
}

void NewAudioManager::Initialize()
{
    if (system)
        return;  // once per run; a second system would orphan the first one's sounds
    CheckResult(FMOD_System_Create(&system));
    unsigned int version = 0;
    CheckResult(system->getVersion(&version));
    // FMOD needs init before groups can be created. VoiceCount is also the system's channel limit,
    // which the sounds that SoundEffect plays outside the pool share.
    CheckResult(system->init(VoiceCount, initFlags, nullptr));
    CheckResult(system->createChannelGroup("Music Channel", &musicGroup));
    CheckResult(system->createChannelGroup("Sound Effect Channel", &soundEffectGroup));
    CheckResult(system->getMasterChannelGroup(&masterGroup));
    // Needs the system to exist, since CreateVoices returns at once without one.
    CreateVoices();
    ObjectFactory::Register<Engine::LoadedSounds>("LoadedSounds");
    ObjectFactory::Register<Engine::Music>("Music");
    ObjectFactory::Register<Engine::SoundEffect>("SoundEffect");
    StartupScreens::loadSoundLists = &NewAudioManager::LoadSoundLists;
}

// Collects voices whose sound ended by itself. With A, B and C in use and B finished, the
// partition gives A, C, B; B moves to the back of the free list and is the next one handed out.
void NewAudioManager::Update()
{
    if (!system)
        return;
    system->update();
    // Finished voices go to the back of the free list in the order they were handed out.
    auto stillPlaying = std::stable_partition(usedVoices.begin(), usedVoices.end(),
                                              [](AudioVoice* voice) { return voice->IsPlaying(); });
    freeVoices.insert(freeVoices.end(), stillPlaying, usedVoices.end());
    usedVoices.erase(stillPlaying, usedVoices.end());
}

// Frees the voice array, so holders such as Music must have let go of their voices before this;
// their plain pointers dangle afterwards. Without a system the loaded records are still cleared.
void NewAudioManager::Release()
{
    if (system)
    {
        system->release();
        system = nullptr;
        // The groups died with the system, and StepUp and StepDown rely on null to skip them.
        musicGroup = soundEffectGroup = masterGroup = nullptr;
        ReleaseVoices();
    }
    // The records' sounds went with the system; only the records are left to delete.
    Engine::musicLoader.Clear();
    Engine::soundEffectLoader.Clear();
    // Only this class's own hook is removed; one that somebody else installed stays.
    if (StartupScreens::loadSoundLists == &NewAudioManager::LoadSoundLists)
        StartupScreens::loadSoundLists = nullptr;
}

// Kept apart from Release; the names must match those registered in Initialize.
void NewAudioManager::RemoveCreators()
{
    for (const char* type : {"LoadedSounds", "Music", "SoundEffect"})
        ObjectFactory::RemoveCreator(type);
}

void NewAudioManager::LoadSoundLists()
{
    Engine::musicLoader.LoadFromFile(musicListPath);
    Engine::soundEffectLoader.LoadFromFile(soundEffectListPath);
}

Engine::LoadedSounds* NewAudioManager::GetSoundEffect(const std::string& name)
{
    return system ? Engine::SoundEffectLoader::FindSoundEffect(name) : nullptr;
}

Engine::LoadedSounds* NewAudioManager::GetMusic(const std::string& name)
{
    return system ? Engine::MusicLoader::FindMusic(name) : nullptr;
}

AudioVoice* NewAudioManager::Play(Engine::LoadedSounds* sound)
{
    // Checked before a voice is taken, so a missing sound does not use one up.
    if (!system || !sound || !sound->sound)
        return nullptr;
    AudioVoice* voice = AcquireVoice();
    if (!voice)
        return nullptr;
    // A failed play leaves the voice without a channel; the next Update takes it back.
    system->playSound(sound->sound, nullptr, false, &voice->channel);
    // Clears what the voice's previous user left behind. Volume and group are not touched here;
    // PlaySoundEffect and PlayMusic set them.
    if (voice->channel)
    {
        voice->paused = false;
        voice->channel.setPaused(false);
        voice->looping = false;
        voice->channel.setLoopCount(0);
    }
    return voice;
}

AudioVoice* NewAudioManager::PlaySoundEffect(Engine::LoadedSounds* sound, float volume)
{
    AudioVoice* voice = Play(sound);
    if (voice && voice->channel)
    {
        voice->volume = Clamp01(volume);
        voice->channel.setVolume(voice->volume);
        // Puts the channel under the group that the sound-effect volume steps change.
        voice->channel.setChannelGroup(soundEffectGroup);
    }
    return voice;
}

AudioVoice* NewAudioManager::PlayMusic(Engine::LoadedSounds* sound, float volume)
{
    AudioVoice* voice = Play(sound);
    if (voice && voice->channel)
    {
        voice->looping = true;
        // Overrides the single play that Play set; -1 repeats until the channel is stopped.
        voice->channel.setLoopCount(-1);
        voice->volume = Clamp01(volume);
        voice->channel.setVolume(voice->volume);
        voice->channel.setChannelGroup(musicGroup);
    }
    return voice;
}

// Cannot tell who is asking: on a voice already lent to another sound it would stop that sound.
// Holders check first, as Music does with OwnVoice.
void NewAudioManager::Stop(AudioVoice* voice)
{
    if (!system || !voice)
        return;
    voice->channel.stop();
    // A voice that Update already took back is only stopped, so it is never free twice.
    auto used = std::find(usedVoices.begin(), usedVoices.end(), voice);
    if (used != usedVoices.end())
    {
        usedVoices.erase(used);
        freeVoices.push_back(voice);
    }
}

void NewAudioManager::CreateVoices()
{
    if (!system)
        return;
    // Empties both lists first, so a second call does not leave pointers into the old array.
    ReleaseVoices();
    voiceCount = VoiceCount;
    voices = std::make_unique<AudioVoice[]>(static_cast<size_t>(voiceCount));
    // Both lists can hold every voice, so playing and recycling never allocate.
    freeVoices.reserve(static_cast<size_t>(voiceCount));
    usedVoices.reserve(static_cast<size_t>(voiceCount));
    // Filled from 0 to 199 and handed out from the back, so the first voice lent is voices[199].
    for (int i = 0; i < voiceCount; ++i)
        freeVoices.push_back(&voices[static_cast<size_t>(i)]);
}

void NewAudioManager::ReleaseVoices()
{
    if (!voices)
        return;
    // Both lists point into this array, so they are emptied along with it.
    voices.reset();
    voiceCount = 0;
    freeVoices.clear();
    usedVoices.clear();
}

AudioVoice* NewAudioManager::AcquireVoice()
{
    if (!system || freeVoices.empty())
        return nullptr;
    AudioVoice* voice = freeVoices.back();
    freeVoices.pop_back();
    usedVoices.push_back(voice);
    return voice;
}

void NewAudioManager::MusicVolumeUp() { StepUp(musicGroup); }
void NewAudioManager::MusicVolumeDown() { StepDown(musicGroup); }
void NewAudioManager::SoundEffectVolumeUp() { StepUp(soundEffectGroup); }
void NewAudioManager::SoundEffectVolumeDown() { StepDown(soundEffectGroup); }
void NewAudioManager::MasterVolumeUp() { StepUp(masterGroup); }
void NewAudioManager::MasterVolumeDown() { StepDown(masterGroup); }

// Returns to the caller when failureStop is null or itself returns, so code after a check may
// still run with a failed result.
void NewAudioManager::CheckResult(FMOD_RESULT result)
{
    if (result == FMOD_OK)
        return;
    std::printf("FMOD error (%d) %s\n", static_cast<int>(result), FMOD_ErrorString(result));
    // abort does not flush stdout, so without this the line could be lost.
    std::fflush(stdout);
    if (failureStop)
        failureStop();
}
