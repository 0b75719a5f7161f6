#pragma once
// The one image format the game reads. Everything else (a JPEG or a GIF named ".png",
// say) is refused on its signature, before any decoder sees it.
#include <cstddef>
#include <string>

namespace Engine
{
    // 8192 x 8192 pixels, 256 MB decoded: far more than any image of ours, and a
    // small file cannot make the decoder allocate more by stating a huge size.
    constexpr long long MaxImagePixels = 8192LL * 8192;
    // Every image is decoded to RGBA: grey and RGB images of any width then upload
    // without GL reading past the end of a row.
    constexpr int DecodedChannels = 4;

    struct PngSize
    {
        int width = 0;
        int height = 0;
        int channels = 0; // what the file holds; the pixels always have DecodedChannels
    };

    // Reads the size from the header only. False, with `why` in a few words, when the
    // bytes are no PNG, the header is broken or the image has more than MaxImagePixels.
    bool ReadPngSize(const unsigned char* bytes, size_t size, PngSize& out, std::string& why);

    // Decodes into RGBA rows bottom-up (as GL wants them), after the checks of
    // ReadPngSize. The pixels are freed with FreePngPixels. None, with the decoder's
    // reason in `why`, when the image data is damaged.
    unsigned char* DecodePng(const unsigned char* bytes, size_t size, PngSize& out, std::string& why);
    void FreePngPixels(unsigned char* pixels);
}
