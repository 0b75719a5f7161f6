/*
 * Rewrites a loaded sound's samples at the mixer's rate by linear interpolation, replacing
 * samples, frame count and rate together so that a second call finds nothing to do.
 */
#include "Platform/Audio/Resampler.h"

#include <algorithm>
#include <cmath>

namespace FMOD::detail
{
    void SoundConversion::ToMixRate(Sound& sound)
    {
        // The last two tests keep a zero rate out of the divisions and an empty sound away from
        // the read of its last frame.
        if (!sound.encoded.empty() || sound.rate == FMOD_MIX_RATE || sound.rate <= 0 || sound.frames <= 0)
            return;
        const int ch = sound.channels;
        // The count rounds up: 3 frames at two thirds of the mixer's rate make 4.5, so 5 are
        // written.
        const int64_t from = sound.frames;
        // As many frames as the mixer would have played of it at its own rate.
        const int64_t to = (from * FMOD_MIX_RATE + sound.rate - 1) / sound.rate;
        const double step = static_cast<double>(sound.rate) / FMOD_MIX_RATE;
        std::vector<int16_t> out(static_cast<size_t>(to) * ch);
        for (int64_t f = 0; f < to; ++f)
        {
            const double position = static_cast<double>(f) * step;
            // Keeps the index on a real frame should rounding push the position to the end.
            const int64_t index = std::min(static_cast<int64_t>(position), from - 1);
            const float t = static_cast<float>(position - static_cast<double>(index));
            const int16_t* a = sound.pcm.data() + static_cast<size_t>(index) * ch;
            const int16_t* b = index + 1 < from ? a + ch : a;
            for (int c = 0; c < ch; ++c)
            {
                const float v = a[c] + (b[c] - a[c]) * t;
                out[static_cast<size_t>(f) * ch + c] = static_cast<int16_t>(std::clamp(std::lrint(v), -32768L, 32767L));
            }
        }
        sound.pcm = std::move(out);
        sound.frames = to;
        sound.rate = FMOD_MIX_RATE;
    }

    void ConvertToMixRate(Sound& sound)
    {
        SoundConversion::ToMixRate(sound);
    }
}
