#pragma once
// Inside the audio library: sounds held in memory are brought to the mixer's rate once,
// when they load, so that mixing them is a plain copy of samples.
#include "Platform/Audio/AudioLibrary.h"

namespace FMOD::detail
{
    struct SoundConversion
    {
        static void ToMixRate(Sound& sound);
    };

    // Resamples a loaded (not streamed) sound to FMOD_MIX_RATE by the same linear
    // interpolation the mixer uses for other rates. Streams and sounds already at the
    // mixer's rate are left as they are.
    void ConvertToMixRate(Sound& sound);
}
