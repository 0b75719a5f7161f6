// Writes short Ogg Vorbis tones of several rates and channel counts into the folder
// given: seeds for fuzz_ogg, since the repository keeps only one encoded file.
#include "Support/OggTone.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    struct Seed
    {
        const char* name;
        int rate, channels, frames;
    };
    const Seed seeds[] = {
        {"mono8k.ogg", 8000, 1, 2000},
        {"stereo44k.ogg", 44100, 2, 4410},
        {"three32k.ogg", 32000, 3, 3200},
        {"six48k.ogg", 48000, 6, 2400},
    };
    for (const Seed& s : seeds)
    {
        const std::string bytes = OggTone::Encode(s.rate, s.channels, s.frames, 440.0f);
        std::ofstream out(std::string(argv[1]) + "/" + s.name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (bytes.empty() || !out)
        {
            std::fprintf(stderr, "could not make %s\n", s.name);
            return 1;
        }
    }
    return 0;
}
