#pragma once
#include <string>
#include <vector>

class AudioVoice;

// Plays a loaded sound effect by name on the sound-effect group. None (and silence)
// when the sound is not loaded, no voice is free or there is no audio device.
AudioVoice* PlayGameSound(const std::string& name, float volume);
// None counts as a sound that has ended.
bool GameSoundPlaying(AudioVoice* voice);

namespace GameSound
{
    // When set, every play request is appended here as the sound's name (tests).
    extern std::vector<std::string>* journal;
}
