#include "Engine/Graphics/Components/SkeletonHooks.h"

#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Platform/Skeleton/Atlas.h"
#include "Platform/System/Path.h"

#include <cstdio>
#include <filesystem>

namespace Engine
{
    namespace
    {
        // ".\Resources\a.png" and "Resources/a.png" name the same file.
        std::string SameFileSpelling(const std::string& path)
        {
            return std::filesystem::path(System::NativePath(path)).lexically_normal().string();
        }
    }

    void CreateSkeletonPageTexture(skel::AtlasPage& page, const std::string& path)
    {
        // Data may spell the atlas path with backslashes; the name is taken from the
        // spelling the file system opens, so "a\b\Menu.png" is "Menu" as well.
        const std::string native = System::NativePath(path);
        const std::string name = skel::pageTextureName(native);
        TextureLoader::Load(path, name);
        Texture* texture = TextureLoader::FindTexture(name);
        // Pages are shared by name only: another image under the same name would draw
        // this skeleton with the wrong picture, so say so once per page.
        if (texture && SameFileSpelling(texture->filePath) != SameFileSpelling(path))
            std::printf("Skeleton page \"%s\" uses the texture \"%s\" already loaded from \"%s\"\n", path.c_str(),
                        name.c_str(), texture->filePath.c_str());
        page.rendererObject = texture;
        // The atlas compares the page's stated size with the image actually loaded.
        if (texture)
        {
            page.imageWidth = texture->width;
            page.imageHeight = texture->height;
        }
    }

    void DisposeSkeletonPageTexture(skel::AtlasPage& page)
    {
        page.rendererObject = nullptr;
    }

    std::optional<std::string> ReadSkeletonFile(const std::string& path)
    {
        return skel::readWholeFile(System::NativePath(path));
    }

    skel::Hooks EngineSkeletonHooks()
    {
        skel::Hooks hooks = skel::defaultHooks();
        hooks.createPageTexture = &CreateSkeletonPageTexture;
        hooks.disposePageTexture = &DisposeSkeletonPageTexture;
        hooks.readFile = &ReadSkeletonFile;
        return hooks;
    }

    void InstallSkeletonHooks()
    {
        skel::hooks() = EngineSkeletonHooks();
    }
}
