/*
 * Plays a sound effect looked up by name, noting the name in the journal first so that requests
 * which stay silent are recorded too.
 */
#include "Game/Player/GameSound.h"

#include "Engine/Audio/NewAudioManager.h"

namespace GameSound
{
    std::vector<std::string>* journal = nullptr;
}

AudioVoice* PlayGameSound(const std::string& name, float volume)
{
    if (GameSound::journal)
        GameSound::journal->push_back(name);
    return NewAudioManager::PlaySoundEffect(NewAudioManager::GetSoundEffect(name), volume);
}

bool GameSoundPlaying(AudioVoice* voice)
{
    return voice && voice->IsPlaying();
}
