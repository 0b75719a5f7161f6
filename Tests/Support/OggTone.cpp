#include "Support/OggTone.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace OggTone
{
    std::string Encode(int rate, int channels, int frames, float hz, Damage damage, int serial)
    {
        std::string out;
        vorbis_info info;
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0)
        {
            vorbis_info_clear(&info);
            return out;
        }
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        vorbis_dsp_state dsp;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block block;
        vorbis_block_init(&dsp, &block);
        ogg_stream_state stream;
        ogg_stream_init(&stream, serial);

        ogg_page page;
        auto write = [&out, &page] {
            out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
            out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
        };
        ogg_packet header, commentHeader, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
        if (damage.setupByte >= 0)
            for (long i = damage.setupByte; i < std::min<long>(damage.setupByte + 32, codebooks.bytes); ++i)
                codebooks.packet[i] = static_cast<unsigned char>(0xA5 ^ i);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codebooks);
        while (ogg_stream_flush(&stream, &page))
            write();

        constexpr int Chunk = 1024;
        for (int done = 0;;)
        {
            const int n = std::min(Chunk, frames - done);
            if (n > 0)
            {
                float** planes = vorbis_analysis_buffer(&dsp, n);
                for (int c = 0; c < channels; ++c)
                    for (int f = 0; f < n; ++f)
                        planes[c][f] = 0.5f / static_cast<float>(c + 1) *
                                       std::sin(2.0f * 3.14159265f * hz * static_cast<float>(done + f) / rate);
                done += n;
            }
            vorbis_analysis_wrote(&dsp, n > 0 ? n : 0);
            while (vorbis_analysis_blockout(&dsp, &block) == 1)
            {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet))
                {
                    if (packet.e_o_s && damage.statedFrames >= 0)
                        packet.granulepos = damage.statedFrames;
                    ogg_stream_packetin(&stream, &packet);
                    // A page per packet: files have several pages even when short, so the
                    // first and the last page tell different positions.
                    while (ogg_stream_flush(&stream, &page))
                        write();
                }
            }
            if (n <= 0)
                break;
        }
        while (ogg_stream_flush(&stream, &page))
            write();

        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        return out;
    }
}
