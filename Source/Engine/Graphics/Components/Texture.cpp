#include "Engine/Graphics/Components/Texture.h"

#include "Engine/Graphics/GLState.h"

#include "Engine/Graphics/GraphicsManager.h"
#include "Platform/System/BoundedFile.h"
#include "Platform/System/Path.h"

#include <GL/glew.h>
#include <json/json.h>
#include <stb/stb_image.h>

#include <climits>
#include <cstdio>
#include <vector>

namespace Engine
{
    namespace
    {
        // Asking for 4 channels means grey and RGB images of any width upload
        // without GL reading past the end of a row.
        constexpr int DecodedChannels = 4;
        // 8192 x 8192 pixels, 256 MB decoded: far more than any image of ours, and a
        // small file cannot make the decoder allocate more by stating a huge size.
        constexpr long long MaxImagePixels = 8192LL * 8192;
    }

    Texture::~Texture()
    {
        FreePixels();
        ReleaseGL();
    }

    bool Texture::DecodeFile(const std::string& path)
    {
        FreePixels();
        stbi_set_flip_vertically_on_load(1);
        int w = 0, h = 0, fileChannels = 0;
        std::vector<unsigned char> bytes;
        if (!System::ReadBoundedFile(System::NativePath(path), bytes) || bytes.empty() ||
            bytes.size() > static_cast<size_t>(INT_MAX))
            return false;
        const int size = static_cast<int>(bytes.size());
        if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &fileChannels) || w <= 0 || h <= 0 ||
            static_cast<long long>(w) * h > MaxImagePixels)
            return false;
        pixels = stbi_load_from_memory(bytes.data(), size, &w, &h, &fileChannels, DecodedChannels);
        if (!pixels)
            return false;
        width = w;
        height = h;
        channels = fileChannels;
        return true;
    }

    void Texture::FreePixels()
    {
        if (pixels)
            stbi_image_free(pixels);
        pixels = nullptr;
    }

    void Texture::Upload()
    {
        if (!GraphicsManager::glReady)
        {
            FreePixels();
            return;
        }
        if (glTexture == 0)
            glGenTextures(1, &glTexture);
        GLState::BindTexture(glTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        if (pixels)
        {
            // Images with alpha (grey+alpha or RGBA) keep it; the others are stored as RGB.
            const bool hasAlpha = channels == 2 || channels > 3;
            const GLint internalFormat = hasAlpha ? GL_RGBA : GL_RGB;
            glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        else
            std::printf("Failed to load texture\n");
        FreePixels();
    }

    void Texture::ReleaseGL()
    {
        if (glTexture != 0 && GraphicsManager::glReady)
            glDeleteTextures(1, &glTexture);
        GLState::Forget();
        glTexture = 0;
    }

    void Texture::WriteJson(Json::Value& entry)
    {
        entry["FilePath"] = filePath;
        entry["NameIdentifier"] = name;
    }
}
