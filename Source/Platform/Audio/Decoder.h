#pragma once
// Inside the audio library: reading sound files and decoding Ogg streams while they play.
#include "Platform/Audio/AudioLibrary.h"

struct stb_vorbis;

namespace FMOD
{
    namespace detail
    {
        // Decodes an Ogg stream for one channel, a window of frames at a time.
        struct StreamCursor
        {
            stb_vorbis* decoder = nullptr;
            std::vector<char> arena;      // all of the decoder's memory
            std::vector<int16_t> window;  // interleaved frames
            int64_t first = 0;            // sound frame index of the window's first frame
            int count = 0;                // frames held in the window
        };
    }

    struct SoundLoader
    {
        // Fills the sound from a WAV or Ogg Vorbis file; a stream keeps Ogg data encoded.
        static FMOD_RESULT Load(const char* path, bool stream, Sound& sound);
        // The same from the file's bytes (Load reads only a regular file within the size limit).
        static FMOD_RESULT Decode(std::vector<unsigned char> bytes, bool stream, Sound& sound);
        // Decodes the bytes into a sound of its own and, for a stream, reads every frame
        // once: how tools and fuzzing drive the decoders without a system.
        static FMOD_RESULT DecodeAndPlayThrough(const unsigned char* data, size_t size, bool stream);

        // A decoder of its own for a channel that plays an Ogg stream; allocates, so the
        // main thread calls it.
        static bool Open(const Sound& sound, detail::StreamCursor& cursor);
        static void Close(detail::StreamCursor& cursor);
        // The frame at index, with the next one (when the sound has it) right after it in
        // memory; null when the stream gives no data there. Never allocates.
        static const int16_t* Frame(const Sound& sound, detail::StreamCursor& cursor, int64_t index);
    };
}
