// Ogg-shaped bytes through the path every sound file takes: decoded whole and brought to
// the mixer's rate as a sound effect is, and opened as music is, every frame of the
// stream read once and a loop's seek made, as a channel playing it would. The WAV and
// Ogg targets differ in their seeds (and so in what they find), not in their code.
#include "Platform/Audio/Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FMOD::SoundLoader::DecodeAndPlayThrough(data, size, false);
    FMOD::SoundLoader::DecodeAndPlayThrough(data, size, true);
    return 0;
}
