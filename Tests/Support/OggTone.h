#pragma once
// Ogg Vorbis files made on the spot with Debian's encoder, so the tests keep no encoded
// files beyond their one fixture.
#include <cstdint>
#include <string>

namespace OggTone
{
    // Ways to spoil a file while its pages stay well formed (their checksums hold).
    struct Damage
    {
        int64_t statedFrames = -1;  // the last page claims this length instead of the true one
        int setupByte = -1;         // 32 bytes of the codebook header from here are overwritten
    };

    // A sine tone of `frames` frames at `rate`: channel c carries `hz` at amplitude
    // 0.5 / (c + 1), so the sides can be told apart. Its pages carry the serial number
    // given (files of one each can be chained). Empty if the encoder refuses.
    std::string Encode(int rate, int channels, int frames, float hz, Damage damage = {}, int serial = 20270104);
}
