#pragma once
#include "Engine/Core/Component.h"

#include <string>

namespace Engine
{
    // A decoded image and its GL texture. The texture loader makes, names and owns them.
    class Texture : public Component
    {
    public:
        ~Texture() override;

        // Decodes an image file into `pixels` (always 4 channels, rows bottom-up);
        // `channels` keeps what the file had. False when the file cannot be decoded.
        bool DecodeFile(const std::string& path);
        // Sends the pixels to GL and frees them.
        void Upload();
        // Deletes the GL texture while the context still exists; safe to call twice.
        void ReleaseGL();
        void FreePixels();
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
    };
}
