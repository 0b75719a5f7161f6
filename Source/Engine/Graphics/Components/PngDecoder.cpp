#include "Engine/Graphics/Components/PngDecoder.h"

#include <climits>
#include <cstdint>
#include <cstring>

// Debian's stb_image, compiled here with PNG alone and private to this file: its other
// decoders cannot be reached through any file the game reads, and nothing clashes
// with the copy in libstb that the tools and tests link.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace Engine
{
    namespace
    {
        const unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

        uint32_t BigEndian(const unsigned char* at)
        {
            return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
        }

        // The decoder copies an image data chunk of no bytes into a buffer it has not
        // made yet (a null pointer); no writer of ours makes such chunks, so the file
        // is refused before the decoder sees it.
        bool HasEmptyImageData(const unsigned char* bytes, size_t size)
        {
            constexpr size_t ChunkOverhead = 12; // length, type, checksum
            for (size_t at = sizeof(PngSignature); at < size && size - at >= ChunkOverhead;)
            {
                const uint32_t length = BigEndian(bytes + at);
                if (length == 0 && std::memcmp(bytes + at + 4, "IDAT", 4) == 0)
                    return true;
                if (std::memcmp(bytes + at + 4, "IEND", 4) == 0 || length > size - at - ChunkOverhead)
                    return false;
                at += ChunkOverhead + length;
            }
            return false;
        }
    }

    bool ReadPngSize(const unsigned char* bytes, size_t size, PngSize& out, std::string& why)
    {
        out = PngSize{};
        if (size < sizeof(PngSignature) || std::memcmp(bytes, PngSignature, sizeof(PngSignature)) != 0)
        {
            why = "it is not a PNG image";
            return false;
        }
        if (size > static_cast<size_t>(INT_MAX))
        {
            why = "it is larger than the decoder reads";
            return false;
        }
        // The size first, from the header chunk that must come first: the decoder's
        // own refusal of a huge size reads as an unknown format.
        constexpr size_t HeaderEnd = 24;
        if (size >= HeaderEnd && std::memcmp(bytes + 12, "IHDR", 4) == 0)
        {
            const long long statedWidth = BigEndian(bytes + 16), statedHeight = BigEndian(bytes + 20);
            // Each side alone first: two sides of 2^32 would overflow the product.
            if (statedWidth > MaxImagePixels || statedHeight > MaxImagePixels ||
                statedWidth * statedHeight > MaxImagePixels)
            {
                why = "its " + std::to_string(statedWidth) + " x " + std::to_string(statedHeight) +
                      " pixels are more than the " + std::to_string(MaxImagePixels) + " an image may have";
                return false;
            }
        }
        int w = 0, h = 0, channels = 0;
        if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) || w <= 0 || h <= 0 ||
            static_cast<long long>(w) * h > MaxImagePixels)
        {
            const char* reason = stbi_failure_reason();
            why = std::string("its PNG header is damaged (") + (reason ? reason : "unknown") + ")";
            return false;
        }
        out = {w, h, channels};
        return true;
    }

    unsigned char* DecodePng(const unsigned char* bytes, size_t size, PngSize& out, std::string& why)
    {
        if (!ReadPngSize(bytes, size, out, why))
            return nullptr;
        if (HasEmptyImageData(bytes, size))
        {
            why = "it has an empty image data chunk";
            out = PngSize{};
            return nullptr;
        }
        stbi_set_flip_vertically_on_load(1);
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels =
            stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, DecodedChannels);
        // The header said one size: the pixels must be of that size, or they are not used.
        if (pixels && (w != out.width || h != out.height))
        {
            stbi_image_free(pixels);
            pixels = nullptr;
        }
        if (!pixels)
        {
            const char* reason = stbi_failure_reason();
            why = std::string("the PNG decoder refused it (") + (reason ? reason : "unknown") + ")";
            out = PngSize{};
        }
        return pixels;
    }

    void FreePngPixels(unsigned char* pixels)
    {
        stbi_image_free(pixels);
    }
}
