// The texture's decode path on any bytes: the signature check, the header read and the
// PNG decoder. Whatever it gives back must be the size the header stated.
#include "Engine/Graphics/Components/PngDecoder.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::PngSize header;
    std::string why;
    const bool sized = Engine::ReadPngSize(data, size, header, why);
    Engine::PngSize decoded;
    unsigned char* pixels = Engine::DecodePng(data, size, decoded, why);
    if (!pixels)
        return 0;
    if (!sized || decoded.width != header.width || decoded.height != header.height ||
        static_cast<long long>(decoded.width) * decoded.height > Engine::MaxImagePixels)
        std::abort();
    // Every byte of the image is there to be read (ASan sees a short buffer).
    const size_t bytes = size_t(decoded.width) * decoded.height * Engine::DecodedChannels;
    volatile unsigned char sum = 0;
    sum = sum + pixels[0] + pixels[bytes - 1];
    Engine::FreePngPixels(pixels);
    return 0;
}
