#include "Engine/Graphics/Components/Texture.h"

#include "Engine/Graphics/GLState.h"

#include "Engine/Graphics/Components/PngDecoder.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Platform/System/BoundedFile.h"
#include "Platform/System/Path.h"

#include <GL/glew.h>
#include <json/json.h>

#include <vector>

namespace Engine
{
    std::size_t Texture::memoryBudget = Texture::DefaultMemoryBudget;
    std::size_t Texture::memoryInUse = 0;

    namespace
    {
        // "3 KB", "256 MB": rounded up, so a small share never reads as none.
        std::string Amount(std::size_t bytes)
        {
            constexpr std::size_t Kilobyte = 1024, Megabyte = 1024 * 1024;
            if (bytes < Megabyte)
                return std::to_string((bytes + Kilobyte - 1) / Kilobyte) + " KB";
            return std::to_string((bytes + Megabyte - 1) / Megabyte) + " MB";
        }

        // The largest side GL takes, asked once the context exists.
        int MaxTextureSide()
        {
            static int side = 0;
            if (side == 0)
            {
                glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
                if (side <= 0)
                    side = 1024; // the least any GL 3 driver must take
            }
            return side;
        }

        bool Refuse(std::string* why, const std::string& reason)
        {
            if (why)
                *why = reason;
            return false;
        }
    }

    Texture::~Texture()
    {
        FreePixels();
        ReleaseGL();
        ReturnBudget();
    }

    bool Texture::DecodeFile(const std::string& path, std::string* why)
    {
        FreePixels();
        ReturnBudget();
        std::vector<unsigned char> bytes;
        std::string reason;
        if (!System::ReadBoundedFile(System::NativePath(path), bytes, &reason))
            return Refuse(why, "the file " + reason);
        if (bytes.empty())
            return Refuse(why, "the file is empty");
        PngSize size;
        if (!ReadPngSize(bytes.data(), bytes.size(), size, reason))
            return Refuse(why, reason);
        const std::string sides = std::to_string(size.width) + " x " + std::to_string(size.height);
        if (GraphicsManager::glReady && (size.width > MaxTextureSide() || size.height > MaxTextureSide()))
            return Refuse(why, "it is " + sides + " pixels, larger than the " + std::to_string(MaxTextureSide()) +
                                   " a side GL takes here");
        const std::size_t share = std::size_t(size.width) * std::size_t(size.height) * DecodedChannels;
        if (share > memoryBudget || memoryInUse > memoryBudget - share)
            return Refuse(why, "its " + sides + " pixels need " + Amount(share) +
                                   ", past the image memory budget of " + Amount(memoryBudget) + " (" +
                                   Amount(memoryInUse) + " in use)");
        pixels = DecodePng(bytes.data(), bytes.size(), size, reason);
        if (!pixels)
            return Refuse(why, reason);
        width = size.width;
        height = size.height;
        channels = size.channels;
        budgetShare = share;
        memoryInUse += share;
        return true;
    }

    void Texture::ReturnBudget()
    {
        memoryInUse -= budgetShare < memoryInUse ? budgetShare : memoryInUse;
        budgetShare = 0;
    }

    void Texture::FreePixels()
    {
        if (pixels)
            FreePngPixels(pixels);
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
            CHECK_GL_ERROR();
        }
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
