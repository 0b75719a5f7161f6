#include "Platform/Audio/Decoder.h"

#include "Platform/System/BoundedFile.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace FMOD
{
    namespace detail
    {
        // The file's bytes as the decoder reads them, kept beside the decoder so that the
        // pair moves (between cursors) as one.
        struct OggReader
        {
            OggVorbis_File file{};
            const unsigned char* data = nullptr;
            size_t size = 0;
            size_t at = 0;
            bool open = false;
            // The file's own channels, as the decoder gives them.
            int channels = 0;

            ~OggReader()
            {
                if (open)
                    ov_clear(&file);
            }
        };
    }

    namespace
    {
        using detail::OggReader;

        // Enough frames that a callback of 1024 output frames decodes at most once or twice.
        constexpr int StreamWindowFrames = 4096;
        // Vorbis at its most frugal (silence) still spends far more than a byte per
        // thousand frames: a file stating more is lying about its length.
        constexpr int64_t MaxOggFramesPerByte = 1000;

        std::string NativePath(const char* path)
        {
            std::string native = path;
            std::replace(native.begin(), native.end(), '\\', '/');
            return native;
        }

        std::string Minutes(int64_t frames, int rate)
        {
            return std::to_string(frames / rate / 60) + " min " + std::to_string(frames / rate % 60) + " s";
        }

        // What a decoder found, before it becomes a sound.
        struct Decoded
        {
            int channels = 1;
            int rate = 0;
            int64_t frames = 0;
            std::vector<int16_t> pcm;  // empty for a stream
        };

        FMOD_RESULT Refuse(std::string& why, std::string reason, FMOD_RESULT result = FMOD_ERR_FILE_BAD)
        {
            why = std::move(reason);
            return result;
        }

        FMOD_RESULT CheckRate(int64_t rate, std::string& why)
        {
            if (rate >= SoundLoader::MinRate && rate <= SoundLoader::MaxRate)
                return FMOD_OK;
            return Refuse(why,
                          "its sample rate of " + std::to_string(rate) + " Hz is not one a sound card plays (" +
                              std::to_string(SoundLoader::MinRate) + " to " + std::to_string(SoundLoader::MaxRate) +
                              " Hz)",
                          FMOD_ERR_FORMAT);
        }

        FMOD_RESULT CheckHeldLength(int64_t frames, int rate, std::string& why)
        {
            if (SoundLoader::MixFrames(frames, rate) <= SoundLoader::MaxHeldFrames)
                return FMOD_OK;
            return Refuse(why, "it lasts " + Minutes(frames, rate) + ", longer than the " +
                                   Minutes(SoundLoader::MaxHeldFrames, FMOD_MIX_RATE) +
                                   " a sound held in memory may last");
        }

        uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
        uint32_t Le32(const unsigned char* p)
        {
            return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        }

        bool IsWav(const std::vector<unsigned char>& b)
        {
            return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
        }

        bool IsOgg(const std::vector<unsigned char>& b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }

        // Every chunk must hold the bytes it states (the last one may lack its pad byte),
        // so nothing is sized from a length the file does not back. The format chunk's
        // rate is checked here, before SDL decodes a sample.
        FMOD_RESULT CheckWavChunks(const std::vector<unsigned char>& b, std::string& why)
        {
            size_t at = 12;
            while (at + 8 <= b.size())
            {
                const uint64_t length = Le32(b.data() + at + 4);
                if (length > b.size() - at - 8)
                    return FMOD_ERR_FILE_BAD;
                if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && length >= 8)
                {
                    if (Le16(b.data() + at + 10) == 0)
                        return Refuse(why, "it has no channels");
                    const FMOD_RESULT rate = CheckRate(Le32(b.data() + at + 12), why);
                    if (rate != FMOD_OK)
                        return rate;
                }
                at += 8 + static_cast<size_t>(length) + (length & 1);
            }
            return FMOD_OK;
        }

        // SDL reads every PCM and float WAV (and the ADPCM kinds); the result is 16-bit at
        // the file's own rate, mono kept mono and more than two channels mixed down to two.
        FMOD_RESULT DecodeWav(const std::vector<unsigned char>& bytes, Decoded& sound, std::string& why)
        {
            const FMOD_RESULT chunks = CheckWavChunks(bytes, why);
            if (chunks != FMOD_OK)
                return chunks;
            SDL_AudioSpec spec;
            Uint8* data = nullptr;
            Uint32 length = 0;
            SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            if (!in || !SDL_LoadWAV_RW(in, 1, &spec, &data, &length))
                return FMOD_ERR_FILE_BAD;
            struct Freed
            {
                Uint8* data;
                ~Freed() { SDL_FreeWAV(data); }
            } freed{data};

            // SDL's own reading of the header is what counts from here on.
            FMOD_RESULT checked = CheckRate(spec.freq, why);
            const int channels = spec.channels >= 2 ? 2 : 1;
            const int frameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels);
            if (checked == FMOD_OK)
                checked = CheckHeldLength(length / frameBytes, spec.freq, why);
            if (checked != FMOD_OK)
                return checked;

            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq) < 0)
                return FMOD_ERR_FILE_BAD;
            std::vector<Uint8> work(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
            if (length > 0)
                std::memcpy(work.data(), data, length);
            cvt.buf = work.data();
            cvt.len = static_cast<int>(length);
            if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
                return FMOD_ERR_FILE_BAD;
            const int bytesOut = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
            const size_t samples = static_cast<size_t>(bytesOut) / sizeof(int16_t);
            std::vector<int16_t>& pcm = sound.pcm;
            pcm.resize(samples - samples % channels);
            if (!pcm.empty())
                std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(int16_t));
            sound.channels = channels;
            sound.rate = spec.freq;
            sound.frames = static_cast<int64_t>(pcm.size() / channels);
            return FMOD_OK;
        }

        size_t ReadBytes(void* into, size_t size, size_t count, void* source)
        {
            auto& r = *static_cast<OggReader*>(source);
            if (size == 0 || r.at >= r.size)
                return 0;
            const size_t items = std::min(count, (r.size - r.at) / size);
            std::memcpy(into, r.data + r.at, items * size);
            r.at += items * size;
            return items;
        }

        int SeekBytes(void* source, ogg_int64_t offset, int whence)
        {
            auto& r = *static_cast<OggReader*>(source);
            const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r.at)
                                                                                 : static_cast<ogg_int64_t>(r.size);
            if (offset < -base || offset > static_cast<ogg_int64_t>(r.size) - base)
                return -1;
            r.at = static_cast<size_t>(base + offset);
            return 0;
        }

        long TellBytes(void* source) { return static_cast<long>(static_cast<OggReader*>(source)->at); }

        // The checksum of an Ogg page: CRC-32 of polynomial 0x04c11db7, highest bit first,
        // over the page with its checksum field taken as zero.
        uint32_t PageChecksum(const unsigned char* page, size_t size)
        {
            static const auto table = [] {
                std::array<uint32_t, 256> t{};
                for (uint32_t i = 0; i < 256; ++i)
                {
                    uint32_t r = i << 24;
                    for (int k = 0; k < 8; ++k)
                        r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
                    t[i] = r;
                }
                return t;
            }();
            uint32_t crc = 0;
            for (size_t i = 0; i < size; ++i)
            {
                const unsigned char byte = i >= 22 && i < 26 ? 0 : page[i];
                crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
            }
            return crc;
        }

        // Whether the bytes at p hold a whole page whose checksum holds.
        bool IsPage(const unsigned char* p, size_t available)
        {
            constexpr size_t HeaderBytes = 27;
            if (available < HeaderBytes || std::memcmp(p, "OggS", 4) != 0)
                return false;
            const size_t segments = p[26];
            if (available < HeaderBytes + segments)
                return false;
            size_t size = HeaderBytes + segments;
            for (size_t i = 0; i < segments; ++i)
                size += p[HeaderBytes + i];
            return size <= available && PageChecksum(p, size) == Le32(p + 22);
        }

        // Whether every page belongs to the first page's stream. The library loses memory
        // on some damaged files of several streams (chained or multiplexed), and a sound
        // needs only one. Every page the library could find anywhere is looked at; audio
        // data may hold the bytes of a page start by chance, but not many of them, so a
        // file full of such starts is refused before its checksums cost much.
        bool OneStream(const std::vector<unsigned char>& b)
        {
            constexpr size_t SerialAt = 14;
            constexpr int MaxFalseStarts = 16;
            if (b.size() < SerialAt + 4)
                return false;
            const uint32_t serial = Le32(b.data() + SerialAt);
            const unsigned char* end = b.data() + b.size();
            int falseStarts = 0;
            for (const unsigned char* p = b.data() + 1; end - p >= static_cast<ptrdiff_t>(SerialAt + 4); ++p)
            {
                p = static_cast<const unsigned char*>(std::memchr(p, 'O', static_cast<size_t>(end - p) - SerialAt - 3));
                if (!p)
                    break;
                if (std::memcmp(p, "OggS", 4) != 0 || Le32(p + SerialAt) == serial)
                    continue;
                if (IsPage(p, static_cast<size_t>(end - p)) || ++falseStarts > MaxFalseStarts)
                    return false;
            }
            return true;
        }

        // Null when the bytes are no Ogg Vorbis file the decoder can open.
        std::unique_ptr<OggReader> OpenOgg(const std::vector<unsigned char>& bytes)
        {
            auto reader = std::make_unique<OggReader>();
            reader->data = bytes.data();
            reader->size = bytes.size();
            const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
            // On failure the library has cleared the file itself.
            if (ov_open_callbacks(reader.get(), &reader->file, nullptr, 0, callbacks) != 0)
                return nullptr;
            reader->open = true;
            const vorbis_info* info = ov_info(&reader->file, -1);
            reader->channels = info ? info->channels : 0;
            return reader;
        }

        // Which side each channel goes to when more than two are mixed down, in Vorbis's
        // channel order for 3 to 8 channels: 'L', 'R', or 'C' for both.
        const char* Sides(int channels)
        {
            switch (channels)
            {
            case 3:
                return "LCR";
            case 4:
                return "LRLR";
            case 5:
                return "LCRLR";
            case 6:
                return "LCRLRC";
            case 7:
                return "LCRLRCC";
            case 8:
                return "LCRLRLRC";
            }
            return nullptr;  // no order defined: every channel to both sides
        }

        int16_t ToSample(float v)
        {
            return static_cast<int16_t>(std::clamp(std::lrint(v * 32767.0f), -32768L, 32767L));
        }

        // Decoded planes to interleaved 16-bit frames of one or two channels.
        void Interleave(float** planes, int channels, int frames, int16_t* out)
        {
            if (channels <= 2)
            {
                for (int f = 0; f < frames; ++f)
                    for (int c = 0; c < channels; ++c)
                        out[f * channels + c] = ToSample(planes[c][f]);
                return;
            }
            const char* sides = Sides(channels);
            for (int f = 0; f < frames; ++f)
            {
                float left = 0, right = 0;
                int lefts = 0, rights = 0;
                for (int c = 0; c < channels; ++c)
                {
                    const char side = sides ? sides[c] : 'C';
                    if (side != 'R')
                        left += planes[c][f], ++lefts;
                    if (side != 'L')
                        right += planes[c][f], ++rights;
                }
                out[2 * f] = ToSample(left / lefts);
                out[2 * f + 1] = ToSample(right / rights);
            }
        }

        // Up to `frames` frames into out; 0 at the end of the data, below 0 on an error
        // the decoder cannot read past.
        int ReadFrames(OggReader& reader, int channels, int16_t* out, int frames)
        {
            for (;;)
            {
                float** planes = nullptr;
                int link = 0;
                const long got = ov_read_float(&reader.file, &planes, frames, &link);
                if (got == OV_HOLE)
                    continue;  // a damaged page skipped: the next one may decode
                if (got <= 0)
                    return got == 0 ? 0 : -1;
                const int n = static_cast<int>(std::min<long>(got, frames));
                Interleave(planes, channels, n, out);
                return n;
            }
        }

        FMOD_RESULT DecodeOgg(const std::vector<unsigned char>& bytes, bool stream, Decoded& sound, std::string& why)
        {
            if (!OneStream(bytes))
                return Refuse(why, "it holds more than one stream");
            std::unique_ptr<OggReader> reader = OpenOgg(bytes);
            if (!reader)
                return FMOD_ERR_FILE_BAD;
            const vorbis_info* info = ov_info(&reader->file, -1);
            if (!info || info->channels <= 0 || ov_streams(&reader->file) != 1)
                return FMOD_ERR_FILE_BAD;
            const FMOD_RESULT rate = CheckRate(info->rate, why);
            if (rate != FMOD_OK)
                return rate;
            const int channels = info->channels >= 2 ? 2 : 1;
            const int64_t length = ov_pcm_total(&reader->file, -1);
            if (length <= 0 || length / MaxOggFramesPerByte > static_cast<int64_t>(bytes.size()))
                return Refuse(why, "it states a length of " + std::to_string(length) +
                                       " frames that its bytes cannot hold");
            if (!stream)
            {
                const FMOD_RESULT held = CheckHeldLength(length, static_cast<int>(info->rate), why);
                if (held != FMOD_OK)
                    return held;
            }
            sound.channels = channels;
            sound.rate = static_cast<int>(info->rate);
            if (stream)
            {
                // Its start must decode, or the music would play as silence.
                std::vector<int16_t> start(static_cast<size_t>(StreamWindowFrames) * channels);
                if (ReadFrames(*reader, info->channels, start.data(), StreamWindowFrames) <= 0)
                    return FMOD_ERR_FILE_BAD;
                sound.frames = length;
                return FMOD_OK;
            }

            // The stated length bounds what is kept, whatever the data goes on to hold.
            std::vector<int16_t> pcm(static_cast<size_t>(length) * channels);
            int64_t done = 0;
            while (done < length)
            {
                const int want = static_cast<int>(std::min<int64_t>(length - done, StreamWindowFrames));
                const int got = ReadFrames(*reader, info->channels, pcm.data() + done * channels, want);
                if (got <= 0)
                    break;
                done += got;
            }
            if (done == 0)
                return FMOD_ERR_FILE_BAD;
            pcm.resize(static_cast<size_t>(done) * channels);
            sound.frames = done;
            sound.pcm = std::move(pcm);
            return FMOD_OK;
        }
    }

    int64_t SoundLoader::MixFrames(int64_t frames, int rate)
    {
        if (frames <= 0 || rate <= 0)
            return 0;
        if (frames > (INT64_MAX - rate) / FMOD_MIX_RATE)
            return INT64_MAX;
        return (frames * FMOD_MIX_RATE + rate - 1) / rate;
    }

    FMOD_RESULT SoundLoader::ToMixRate(Sound& sound, std::string& why)
    {
        if (!sound.encoded.empty() || sound.frames <= 0 || sound.rate == FMOD_MIX_RATE)
            return FMOD_OK;

        const int ch = sound.channels;
        const int64_t from = sound.frames;
        // As many frames as the mixer would have played of it at its own rate.
        const int64_t to = MixFrames(from, sound.rate);
        const double step = static_cast<double>(sound.rate) / FMOD_MIX_RATE;
        std::vector<int16_t> out(static_cast<size_t>(to) * ch);
        for (int64_t f = 0; f < to; ++f)
        {
            const double position = static_cast<double>(f) * step;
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
        return FMOD_OK;
    }

    FMOD_RESULT SoundLoader::Load(const char* path, bool stream, Sound& sound, std::string& why)
    {
        std::vector<unsigned char> bytes;
        // Only a regular file within the size limit; anything else is as good as missing.
        if (!::System::ReadBoundedFile(NativePath(path), bytes))
            return FMOD_ERR_FILE_NOTFOUND;
        return Decode(std::move(bytes), stream, sound, why);
    }

    FMOD_RESULT SoundLoader::Decode(std::vector<unsigned char> bytes, bool stream, Sound& sound, std::string& why)
    {
        why.clear();
        Decoded decoded;
        FMOD_RESULT result = FMOD_ERR_FORMAT;
        const bool ogg = IsOgg(bytes);
        // A WAV stream is held whole too: our music files are small enough.
        if (IsWav(bytes))
            result = DecodeWav(bytes, decoded, why);
        else if (ogg)
            result = DecodeOgg(bytes, stream, decoded, why);
        if (result == FMOD_OK)
        {
            sound.channels = decoded.channels;
            sound.rate = decoded.rate;
            sound.frames = decoded.frames;
            sound.pcm = std::move(decoded.pcm);
            if (ogg && stream)
                sound.encoded = std::move(bytes);
            result = ToMixRate(sound, why);
        }
        return result;
    }

    FMOD_RESULT SoundLoader::DecodeAndPlayThrough(const unsigned char* data, size_t size, bool stream)
    {
        Sound sound;
        std::string why;
        const FMOD_RESULT result = Decode(std::vector<unsigned char>(data, data + size), stream, sound, why);
        if (result != FMOD_OK || sound.encoded.empty())
            return result;
        detail::StreamCursor cursor;
        if (Open(sound, cursor))
        {
            for (int64_t i = 0; i < sound.frames && Frame(sound, cursor, i); ++i)
            {
            }
            // As a loop going round, and a channel heard again after a silence.
            Frame(sound, cursor, 0);
            Frame(sound, cursor, sound.frames / 2);
        }
        Close(cursor);
        return result;
    }

    bool SoundLoader::Open(const Sound& sound, detail::StreamCursor& cursor)
    {
        Close(cursor);
        cursor.decoder = OpenOgg(sound.encoded).release();
        cursor.window.resize(static_cast<size_t>(StreamWindowFrames) * sound.channels);
        cursor.first = 0;
        cursor.count = 0;
        return cursor.decoder != nullptr;
    }

    void SoundLoader::Close(detail::StreamCursor& cursor)
    {
        delete cursor.decoder;
        cursor.decoder = nullptr;
        cursor.first = 0;
        cursor.count = 0;
    }

    const int16_t* SoundLoader::Frame(const Sound& sound, detail::StreamCursor& c, int64_t index)
    {
        if (!c.decoder || index < 0 || index >= sound.frames)
            return nullptr;
        const int ch = sound.channels;
        // Open sized the window to a whole number of frames.
        const int capacity = static_cast<int>(c.window.size()) / ch;
        // Behind the window (a loop went round) or far ahead of it (time passed unheard).
        if (index < c.first || index > c.first + c.count + capacity)
        {
            c.first = index;
            c.count = 0;
            if (ov_pcm_seek(&c.decoder->file, index) != 0)
                return nullptr;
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
            const int got = ReadFrames(*c.decoder, c.decoder->channels, c.window.data() + static_cast<size_t>(c.count) * ch,
                                       capacity - c.count);
            if (got <= 0)
                break;
            c.count += got;
        }
        if (index >= c.first + c.count)
            return nullptr;
        return c.window.data() + static_cast<size_t>(index - c.first) * ch;
    }
}
