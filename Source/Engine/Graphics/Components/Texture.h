#pragma once
#include "Engine/Core/Component.h"

#include <cstddef>
#include <string>

namespace Engine
{
    // A decoded image and its GL texture. The texture loader makes, names and owns them.
    class Texture : public Component
    {
    public:
        ~Texture() override;

        // Decodes a PNG file into `pixels` (always 4 channels, rows bottom-up);
        // `channels` keeps what the file had. False when the file is missing, is no
        // PNG, is too large for the decoder, for GL or for the image memory budget,
        // or is damaged; `why` (when given) then says which in a few words.
        bool DecodeFile(const std::string& path, std::string* why = nullptr);
        // Sends the pixels to GL and frees them.
        void Upload();
        // Deletes the GL texture while the context still exists; safe to call twice.
        void ReleaseGL();
        void FreePixels();
        // Gives this image's share of the budget back (when it is unloaded or deleted).
        void ReturnBudget();
        // Its entry of the texture list: "FilePath" and "NameIdentifier".
        void WriteJson(Json::Value& entry) override;

        int width = 0;
        int height = 0;
        int channels = 0;
        unsigned char loaded = 0;
        std::string name;
        // Width x height x 4 bytes from the decoder, freed after the upload.
        unsigned char* pixels = nullptr;
        std::string filePath;
        unsigned int glTexture = 0;

        // Decoded image memory over all textures: each holds width x height x 4 bytes
        // of it from its decode until it is unloaded. Our shipped images come to some
        // 40 MB; an image that would take the total past the budget is refused.
        static constexpr std::size_t DefaultMemoryBudget = std::size_t(1) << 30;
        static std::size_t memoryBudget;
        static std::size_t memoryInUse;

    private:
        std::size_t budgetShare = 0;
    };
}
