/*
 * Levels finished sample buffers in place and stores them as WAV files. The two steps share no
 * state, but scaling has to come first, since writing flattens whatever still exceeds full scale.
 * A failure at any stage of writing comes back as false.
 */
#include "Sounds/Synth.h"

#include "Generator.h"

#include <algorithm>
#include <cstdio>

namespace DataGen::Sounds
{
    void Normalize(std::vector<float>& samples, float peak)
    {
        float loudest = 0;
        for (float s : samples)
            loudest = std::max(loudest, std::fabs(s));
        // Silence and empty buffers stay as they are; the gain below would divide by zero.
        if (loudest <= 0)
            return;
        const float gain = peak / loudest;
        for (float& s : samples)
            s *= gain;
    }

    bool WriteWav(const std::string& path, int rate, int channels, const std::vector<float>& samples)
    {
        if (!MakeParentDirs(path))
            return false;
        std::vector<int16_t> pcm(samples.size());
        // Clamping first keeps the rounded value within -32767..32767; 1.5 becomes 32767 instead
        // of overflowing the 16-bit type.
        for (size_t i = 0; i < samples.size(); ++i)
            pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));

        const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
        const uint16_t blockAlign = static_cast<uint16_t>(channels * 2);
        struct Header
        {
            char riff[4] = {'R', 'I', 'F', 'F'};
            uint32_t riffSize;
            char wave[4] = {'W', 'A', 'V', 'E'};
            char fmt[4] = {'f', 'm', 't', ' '};
            uint32_t fmtSize = 16;
            uint16_t format = 1;  // PCM
            uint16_t channels;
            uint32_t rate;
            uint32_t byteRate;
            uint16_t blockAlign;
            uint16_t bits = 16;
            char data[4] = {'d', 'a', 't', 'a'};
            uint32_t dataSize;
        } header;
        static_assert(sizeof(Header) == 44, "a canonical WAV header is 44 bytes");
        // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 8 data
        // bytes give 44.
        header.riffSize = 36 + dataBytes;
        header.channels = static_cast<uint16_t>(channels);
        header.rate = static_cast<uint32_t>(rate);
        header.byteRate = static_cast<uint32_t>(rate) * blockAlign;
        header.blockAlign = blockAlign;
        header.dataSize = dataBytes;

        // Written beside and renamed, so a game that is running never reads half a file.
        const std::string temporary = path + ".part";
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file)
            return false;
        bool ok = std::fwrite(&header, sizeof header, 1, file) == 1;
        ok = ok && std::fwrite(pcm.data(), 1, dataBytes, file) == dataBytes;
        // Closing comes first in the condition so the file is closed even after a failed write; it
        // also flushes buffered data, so its result counts.
        ok = std::fclose(file) == 0 && ok;
        return ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    }
}
