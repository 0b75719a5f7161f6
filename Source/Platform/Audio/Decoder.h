#pragma once
// Inside the audio library: reading sound files, bringing them to the mixer's rate, and
// decoding Ogg streams while they play.
#include "Platform/Audio/AudioLibrary.h"

namespace FMOD
{
    namespace detail
    {
        struct OggReader;  // an Ogg Vorbis decoder reading from bytes in memory

        // Decodes an Ogg stream for one channel, a window of frames at a time.
        struct StreamCursor
        {
            OggReader* decoder = nullptr;
            std::vector<int16_t> window;  // interleaved frames
            int64_t first = 0;            // sound frame index of the window's first frame
            int count = 0;                // frames held in the window
        };
    }

    // Every way a file becomes a sound goes through here, the tools' and fuzzers' too.
    struct SoundLoader
    {
        // Longest sound held whole, at the mixer's rate: five minutes, 57.6 MB of stereo
        // samples. Longer music is played as a stream.
        static constexpr int64_t MaxHeldFrames = int64_t(FMOD_MIX_RATE) * 60 * 5;
        // The rates sound cards play; anything outside is a damaged header.
        static constexpr int MinRate = 1000;
        static constexpr int MaxRate = 384000;

        // Fills the sound from a WAV or Ogg Vorbis file; a stream keeps Ogg data encoded.
        // On failure `why` may say more than the result code does (else it is left empty).
        static FMOD_RESULT Load(const char* path, bool stream, Sound& sound, std::string& why);
        // The same from the file's bytes (Load reads only a regular file within the size limit).
        static FMOD_RESULT Decode(std::vector<unsigned char> bytes, bool stream, Sound& sound, std::string& why);
        // Decodes the bytes into a sound of its own and, for a stream, reads every frame
        // once and seeks as a loop does: how fuzzing drives the decoders without a system.
        static FMOD_RESULT DecodeAndPlayThrough(const unsigned char* data, size_t size, bool stream);

        // Resamples a sound held whole to FMOD_MIX_RATE by the linear interpolation the
        // mixer uses for other rates; streams and sounds at the mixer's rate stay as they
        // are. The decoders have checked its rate and its length at the mixer's rate.
        static FMOD_RESULT ToMixRate(Sound& sound, std::string& why);
        // Frames a sound of that many frames at that rate has at the mixer's rate, rounded
        // up; saturates instead of overflowing.
        static int64_t MixFrames(int64_t frames, int rate);

        // A decoder of its own for a channel that plays an Ogg stream; allocates, so the
        // main thread calls it.
        static bool Open(const Sound& sound, detail::StreamCursor& cursor);
        static void Close(detail::StreamCursor& cursor);
        // The frame at index, with the next one (when the sound has it) right after it in
        // memory; null when the stream gives no data there. Decoding in order reuses the
        // decoder's memory; a seek (a loop going round) may allocate a little.
        static const int16_t* Frame(const Sound& sound, detail::StreamCursor& cursor, int64_t index);
    };
}
