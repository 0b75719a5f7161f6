#include "Platform/Audio/Decoder.h"

#include "Platform/System/BoundedFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// libstb holds the decoder itself; only the declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace FMOD
{
    namespace
    {
        // Enough frames that a callback of 1024 output frames decodes at most once or twice.
        constexpr int StreamWindowFrames = 4096;

        std::string NativePath(const char* path)
        {
            std::string native = path;
            std::replace(native.begin(), native.end(), '\\', '/');
            return native;
        }

        // Longest sound decoded whole: five minutes of 48 kHz, 57.6 MB of stereo samples.
        // Longer music is played as a stream.
        constexpr int64_t MaxDecodedFrames = 48000LL * 60 * 5;
        // Vorbis at its most frugal (silence) still spends far more than a byte per
        // thousand frames: a file stating more is lying about its length.
        constexpr int64_t MaxOggFramesPerByte = 1000;

        uint32_t Le32(const unsigned char* p)
        {
            return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        }

        // Every chunk must hold the bytes it states (the last one may lack its pad byte),
        // so nothing is sized from a length the file does not back.
        bool WavChunksFit(const std::vector<unsigned char>& b)
        {
            size_t at = 12;
            while (at + 8 <= b.size())
            {
                const uint64_t length = Le32(b.data() + at + 4);
                if (length > b.size() - at - 8)
                    return false;
                at += 8 + static_cast<size_t>(length) + (length & 1);
            }
            return true;
        }
        bool IsWav(const std::vector<unsigned char>& b)
        {
            return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
        }

        bool IsOgg(const std::vector<unsigned char>& b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }

        // SDL reads every PCM and float WAV (and the ADPCM kinds); the result is 16-bit at
        // the file's own rate, mono kept mono and more than two channels mixed down to two.
        FMOD_RESULT DecodeWav(const std::vector<unsigned char>& bytes, int& channels, int& rate, std::vector<int16_t>& pcm)
        {
            if (!WavChunksFit(bytes))
                return FMOD_ERR_FILE_BAD;
            SDL_AudioSpec spec;
            Uint8* data = nullptr;
            Uint32 length = 0;
            SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            if (!in || !SDL_LoadWAV_RW(in, 1, &spec, &data, &length))
                return FMOD_ERR_FILE_BAD;

            channels = spec.channels >= 2 ? 2 : 1;
            rate = spec.freq;
            const int frameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels);
            if (length / frameBytes > static_cast<Uint32>(MaxDecodedFrames))
            {
                SDL_FreeWAV(data);
                return FMOD_ERR_FILE_BAD;
            }
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq) < 0)
            {
                SDL_FreeWAV(data);
                return FMOD_ERR_FILE_BAD;
            }
            std::vector<Uint8> work(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
            if (length > 0)
                std::memcpy(work.data(), data, length);
            SDL_FreeWAV(data);
            cvt.buf = work.data();
            cvt.len = static_cast<int>(length);
            if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
                return FMOD_ERR_FILE_BAD;
            const int bytesOut = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
            const size_t samples = static_cast<size_t>(bytesOut) / sizeof(int16_t);
            pcm.resize(samples - samples % channels);
            if (!pcm.empty())
                std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(int16_t));
            return FMOD_OK;
        }

        stb_vorbis* OpenOgg(const std::vector<unsigned char>& bytes)
        {
            int error = 0;
            return stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
        }
    }

    FMOD_RESULT SoundLoader::Load(const char* path, bool stream, Sound& sound)
    {
        std::vector<unsigned char> bytes;
        // Only a regular file within the size limit; anything else is as good as missing.
        if (!::System::ReadBoundedFile(NativePath(path), bytes))
            return FMOD_ERR_FILE_NOTFOUND;
        return Decode(std::move(bytes), stream, sound);
    }

    FMOD_RESULT SoundLoader::Decode(std::vector<unsigned char> bytes, bool stream, Sound& sound)
    {
        if (IsWav(bytes))
        {
            // A WAV stream is held whole too: our music files are small enough.
            int channels = 1;
            int rate = 0;
            std::vector<int16_t> pcm;
            const FMOD_RESULT result = DecodeWav(bytes, channels, rate, pcm);
            if (result != FMOD_OK)
                return result;
            sound.channels = channels;
            sound.rate = rate;
            sound.frames = static_cast<int64_t>(pcm.size() / channels);
            sound.pcm = std::move(pcm);
            return FMOD_OK;
        }
        if (!IsOgg(bytes))
            return FMOD_ERR_FORMAT;

        stb_vorbis* decoder = OpenOgg(bytes);
        if (!decoder)
            return FMOD_ERR_FILE_BAD;
        const stb_vorbis_info info = stb_vorbis_get_info(decoder);
        const int channels = info.channels >= 2 ? 2 : 1;
        const int64_t length = stb_vorbis_stream_length_in_samples(decoder);
        // The stated length is checked against the bytes before it sizes anything.
        const bool lengthBacked = length > 0 && length / MaxOggFramesPerByte <= static_cast<int64_t>(bytes.size()) &&
                                  (stream || length <= MaxDecodedFrames);
        if (info.sample_rate == 0 || info.channels <= 0 || !lengthBacked)
        {
            stb_vorbis_close(decoder);
            return FMOD_ERR_FILE_BAD;
        }

        std::vector<int16_t> pcm;
        if (!stream)
        {
            pcm.resize(static_cast<size_t>(length) * channels);
            int64_t done = 0;
            while (done < length)
            {
                const int got = stb_vorbis_get_samples_short_interleaved(
                    decoder, channels, pcm.data() + done * channels, static_cast<int>((length - done) * channels));
                if (got <= 0)
                    break;
                done += got;
            }
            pcm.resize(static_cast<size_t>(done) * channels);
        }
        stb_vorbis_close(decoder);
        if (!stream && pcm.empty())
            return FMOD_ERR_FILE_BAD;

        sound.channels = channels;
        sound.rate = static_cast<int>(info.sample_rate);
        sound.frames = stream ? length : static_cast<int64_t>(pcm.size() / channels);
        sound.pcm = std::move(pcm);
        if (stream)
            sound.encoded = std::move(bytes);
        return FMOD_OK;
    }

    FMOD_RESULT SoundLoader::DecodeAndPlayThrough(const unsigned char* data, size_t size, bool stream)
    {
        Sound sound;
        const FMOD_RESULT result = Decode(std::vector<unsigned char>(data, data + size), stream, sound);
        if (result != FMOD_OK || sound.encoded.empty())
            return result;
        detail::StreamCursor cursor;
        if (Open(sound, cursor))
            for (int64_t i = 0; i < sound.frames && Frame(sound, cursor, i); ++i)
            {
            }
        Close(cursor);
        return result;
    }

    bool SoundLoader::Open(const Sound& sound, detail::StreamCursor& cursor)
    {
        Close(cursor);
        cursor.decoder = OpenOgg(sound.encoded);
        cursor.window.resize(static_cast<size_t>(StreamWindowFrames) * sound.channels);
        cursor.first = 0;
        cursor.count = 0;
        return cursor.decoder != nullptr;
    }

    void SoundLoader::Close(detail::StreamCursor& cursor)
    {
        if (cursor.decoder)
            stb_vorbis_close(cursor.decoder);
        cursor.decoder = nullptr;
        cursor.first = 0;
        cursor.count = 0;
    }

    const int16_t* SoundLoader::Frame(const Sound& sound, detail::StreamCursor& c, int64_t index)
    {
        if (!c.decoder || index < 0 || index >= sound.frames)
            return nullptr;
        const int ch = sound.channels;
        const int capacity = static_cast<int>(c.window.size()) / ch;
        // Behind the window (a loop went round) or far ahead of it (time passed unheard).
        if (index < c.first || index > c.first + c.count + capacity)
        {
            stb_vorbis_seek(c.decoder, static_cast<unsigned int>(index));
            c.first = index;
            c.count = 0;
        }
        const int64_t wanted = std::min(index + 2, sound.frames);
        while (c.first + c.count < wanted)
        {
            // Keep the frames from the asked index on and decode behind them.
            const int64_t keepFrom = std::min(index, c.first + c.count);
            const int drop = static_cast<int>(keepFrom - c.first);
            if (drop > 0)
            {
                std::memmove(c.window.data(), c.window.data() + static_cast<size_t>(drop) * ch,
                             static_cast<size_t>(c.count - drop) * ch * sizeof(int16_t));
                c.first += drop;
                c.count -= drop;
            }
            const int got = stb_vorbis_get_samples_short_interleaved(
                c.decoder, ch, c.window.data() + static_cast<size_t>(c.count) * ch, (capacity - c.count) * ch);
            if (got <= 0)
                break;
            c.count += got;
        }
        if (index >= c.first + c.count)
            return nullptr;
        return c.window.data() + static_cast<size_t>(index - c.first) * ch;
    }
}
