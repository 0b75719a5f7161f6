#include "Engine/Graphics/Components/PngDecoder.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
    // The most one allocation of the decoder may take for the image in hand: what its
    // stated size needs, with room to spare. Compressed data that unpacks to far more
    // (a few KB can unpack to gigabytes) is refused when it asks for more.
    thread_local size_t allocationCap = 0;
    thread_local bool capReached = false;

    void* CappedMalloc(size_t bytes)
    {
        capReached = capReached || bytes > allocationCap;
        return bytes > allocationCap ? nullptr : std::malloc(bytes);
    }

    void* CappedRealloc(void* block, size_t bytes)
    {
        capReached = capReached || bytes > allocationCap;
        return bytes > allocationCap ? nullptr : std::realloc(block, bytes);
    }
}

// Debian's stb_image, compiled here with PNG alone and private to this file: its other
// decoders cannot be reached through any file the game reads, and nothing clashes
// with the copy in libstb that the tools and tests link.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MALLOC(bytes) CappedMalloc(bytes)
#define STBI_REALLOC(block, bytes) CappedRealloc(block, bytes)
#define STBI_FREE(block) std::free(block)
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

        // What the decoder would trip on in the chunk list, before it sees it: a chunk
        // stating more bytes than the file holds (it would allocate them first), and
        // an image data chunk of no bytes (copied through a null pointer). Empty when
        // the chunks are sound.
        std::string ChunkFault(const unsigned char* bytes, size_t size)
        {
            // The decoder reads a chunk once its length and type are there; the
            // checksum after the data it never checks.
            constexpr size_t ChunkHeader = 8, Checksum = 4;
            for (size_t at = sizeof(PngSignature); at < size && size - at >= ChunkHeader;)
            {
                const uint32_t length = BigEndian(bytes + at);
                if (length > size - at - ChunkHeader)
                    return "it is cut short (a chunk states " + std::to_string(length) +
                           " bytes, past the end of the file)";
                if (length == 0 && std::memcmp(bytes + at + 4, "IDAT", 4) == 0)
                    return "it has an empty image data chunk";
                if (std::memcmp(bytes + at + 4, "IEND", 4) == 0)
                    break;
                at += ChunkHeader + length + Checksum;
            }
            return "";
        }

        // Room the decoder may take beyond what the image's size needs.
        constexpr size_t Slack = 1 << 20;

        // The largest buffer a sound image of this size needs: its unpacked rows (at
        // most 8 bytes a pixel, 16-bit RGBA, and a filter byte a row; as large as any
        // of its pixel buffers), which the decoder may overshoot by doubling once.
        size_t AllocationCapFor(const PngSize& size, size_t fileBytes)
        {
            const size_t w = size_t(size.width), h = size_t(size.height);
            const size_t rows = h * (w * 8 + 1);
            return 2 * rows + fileBytes + Slack;
        }

        // Sets the cap for one call of the decoder.
        struct CapScope
        {
            explicit CapScope(size_t cap)
            {
                allocationCap = cap;
                capReached = false;
            }
            ~CapScope() { allocationCap = 0; }
        };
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
        const CapScope cap(size + Slack);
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
        why = ChunkFault(bytes, size);
        if (!why.empty())
        {
            out = PngSize{};
            return nullptr;
        }
        stbi_set_flip_vertically_on_load(1);
        int w = 0, h = 0, channels = 0;
        const CapScope cap(AllocationCapFor(out, size));
        unsigned char* pixels =
            stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, DecodedChannels);
        if (!pixels && capReached)
        {
            why = "its data unpacks to more than its " + std::to_string(out.width) + " x " +
                  std::to_string(out.height) + " pixels need";
            out = PngSize{};
            return nullptr;
        }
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
