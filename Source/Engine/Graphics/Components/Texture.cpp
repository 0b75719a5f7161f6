#include "Engine/Graphics/Components/Texture.h"

#include "Engine/Graphics/GLState.h"

#include "Engine/Graphics/GraphicsManager.h"
#include "Platform/System/Path.h"

#include <GL/glew.h>
#include <json/json.h>
#include <stb/stb_image.h>

#include <cstdio>

namespace Engine
{
    namespace
    {
        // Asking for 4 channels means grey and RGB images of any width upload
        // without GL reading past the end of a row.
        constexpr int DecodedChannels = 4;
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
        pixels = stbi_load(System::NativePath(path).c_str(), &w, &h, &fileChannels, DecodedChannels);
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
