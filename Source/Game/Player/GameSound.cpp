#include "Game/Player/GameSound.h"

namespace GameSound
{
    std::vector<std::string>* journal = nullptr;
}

AudioVoice* PlayGameSound(const std::string& name, float volume)
{
    if (GameSound::journal)
        GameSound::journal->push_back(name);
    return nullptr;
}

bool GameSoundPlaying(AudioVoice* voice)
{
    return false;
}
