#include "Platform/Audio/Decoder.h"

#include "Platform/System/BoundedFile.h"

#include <SDL.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

// libstb holds the decoder itself; only the declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

// Present in sanitizer builds only: the Ogg probe's child must not die as the parent would.
extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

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

        // The decoder works in memory of ours: the library leaks what it allocated
        // itself when a damaged file fails half-way through its headers, and this way
        // its memory is bounded too. Too little memory fails the open; it is retried
        // with more, up to a limit far above what our sounds take.
        constexpr int FirstArenaBytes = 1024 * 1024;
        constexpr int MaxArenaBytes = 8 * 1024 * 1024;

        stb_vorbis* OpenOgg(const std::vector<unsigned char>& bytes, std::vector<char>& arena)
        {
            if (bytes.size() > static_cast<size_t>(INT_MAX))
                return nullptr;
            for (int size = FirstArenaBytes; size <= MaxArenaBytes; size *= 8)
            {
                arena.assign(static_cast<size_t>(size), 0);
                stb_vorbis_alloc alloc{arena.data(), size};
                int error = 0;
                stb_vorbis* decoder =
                    stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc);
                if (decoder || error != VORBIS_outofmem)
                {
                    if (!decoder)
                        std::vector<char>().swap(arena);
                    return decoder;
                }
            }
            std::vector<char>().swap(arena);
            return nullptr;
        }

        // Decodes the whole file, and seeks as a looping stream does; nothing is kept.
        bool DecodesWhole(const std::vector<unsigned char>& bytes)
        {
            std::vector<char> arena;
            stb_vorbis* decoder = OpenOgg(bytes, arena);
            if (!decoder)
                return false;
            const int channels = stb_vorbis_get_info(decoder).channels >= 2 ? 2 : 1;
            const unsigned int length = stb_vorbis_stream_length_in_samples(decoder);
            std::vector<int16_t> scratch(static_cast<size_t>(StreamWindowFrames) * channels);
            for (int pass = 0; pass < 3; ++pass)
            {
                if (pass > 0)
                    stb_vorbis_seek(decoder, pass == 1 ? 0u : length / 2);
                while (stb_vorbis_get_samples_short_interleaved(decoder, channels, scratch.data(),
                                                                static_cast<int>(scratch.size())) > 0)
                {
                }
            }
            stb_vorbis_close(decoder);
            return true;
        }

        // Moves all of `size` bytes through `step` (send or receive), across interruptions.
        template <typename Step>
        bool TransferAll(char* p, size_t size, Step step)
        {
            while (size > 0)
            {
                const ssize_t n = step(p, size);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return false;
                p += n;
                size -= static_cast<size_t>(n);
            }
            return true;
        }

        bool SendAll(int fd, const void* data, size_t size)
        {
            return TransferAll(const_cast<char*>(static_cast<const char*>(data)), size,
                               [fd](char* p, size_t n) { return ::send(fd, p, n, MSG_NOSIGNAL); });
        }

        bool ReceiveAll(int fd, void* data, size_t size)
        {
            return TransferAll(static_cast<char*>(data), size, [fd](char* p, size_t n) { return ::recv(fd, p, n, 0); });
        }

        // The system's Vorbis decoder (libstb) crashes on some damaged files, deep inside
        // where no check of ours reaches. So every Ogg file is first decoded whole by a
        // child process of ours, started at the first one; only a file it got through is
        // decoded here. A file that kills the child costs a new child at the next file.
        class OggProbe
        {
        public:
            bool DecodesSafely(const std::vector<unsigned char>& bytes)
            {
                if (socket < 0 && !Start())
                    return false;
                const uint64_t size = bytes.size();
                char verdict = 0;
                if (SendAll(socket, &size, sizeof size) && SendAll(socket, bytes.data(), bytes.size()) &&
                    Answered() && ReceiveAll(socket, &verdict, 1))
                    return verdict == 1;
                Stop();  // it died on this file, or hangs on it
                return false;
            }

        private:
            // Far longer than any sound of ours takes to decode (a damaged file can keep the
            // library busy for seconds before it gives up).
            static constexpr int AnswerLimitMs = 3000;

            bool Answered() const
            {
                pollfd wait{socket, POLLIN, 0};
                int ready;
                while ((ready = ::poll(&wait, 1, AnswerLimitMs)) < 0 && errno == EINTR)
                {
                }
                return ready > 0;
            }

            bool Start()
            {
                int ends[2];
                if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
                    return false;
                child = ::fork();
                if (child < 0)
                {
                    ::close(ends[0]);
                    ::close(ends[1]);
                    return false;
                }
                if (child == 0)
                {
                    ::close(ends[0]);
                    Serve(ends[1]);
                }
                ::close(ends[1]);
                socket = ends[0];
                return true;
            }

            [[noreturn]] static void Serve(int fd)
            {
                // A sanitizer's last words (and a fuzzer's crash file) would be the parent's.
                if (__sanitizer_set_death_callback)
                    __sanitizer_set_death_callback(nullptr);
                const int quiet = ::open("/dev/null", O_WRONLY);
                if (quiet >= 0)
                {
                    ::dup2(quiet, 1);
                    ::dup2(quiet, 2);
                }
                std::vector<unsigned char> bytes;
                uint64_t size = 0;
                while (ReceiveAll(fd, &size, sizeof size) && size <= ::System::MaxFileBytes)
                {
                    bytes.resize(static_cast<size_t>(size));
                    if (!ReceiveAll(fd, bytes.data(), bytes.size()))
                        break;
                    const char verdict = DecodesWhole(bytes) ? 1 : 0;
                    if (!SendAll(fd, &verdict, 1))
                        break;
                }
                ::_exit(0);  // the parent went away
            }

            void Stop()
            {
                if (socket >= 0)
                    ::close(socket);
                socket = -1;
                if (child > 0)
                {
                    ::kill(child, SIGKILL);
                    ::waitpid(child, nullptr, 0);
                }
                child = -1;
            }

            int socket = -1;
            pid_t child = -1;
        };

        bool DecodesSafely(const std::vector<unsigned char>& bytes)
        {
            static OggProbe probe;
            return probe.DecodesSafely(bytes);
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
        if (!DecodesSafely(bytes))
            return FMOD_ERR_FILE_BAD;

        std::vector<char> arena;
        stb_vorbis* decoder = OpenOgg(bytes, arena);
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
        cursor.decoder = OpenOgg(sound.encoded, cursor.arena);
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
        std::vector<char>().swap(cursor.arena);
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
