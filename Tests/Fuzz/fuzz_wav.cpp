// The sound decoders on wav-shaped bytes: decoded whole as a sound, and as a stream
// whose every frame is read once, as a channel playing it would.
#include "Platform/Audio/Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FMOD::SoundLoader::DecodeAndPlayThrough(data, size, false);
    FMOD::SoundLoader::DecodeAndPlayThrough(data, size, true);
    return 0;
}
