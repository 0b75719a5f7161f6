/*
 * Brings new images from the texture folder into the running game. The folder is listed, each path
 * is checked against the loaded textures, and only unknown ones are loaded. The texture list is
 * written last, so it includes them.
 */
#include "Engine/Editor/TextureReload.h"

#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Platform/System/FileListing.h"

#include <algorithm>
#include <vector>

namespace TextureReload
{
    namespace
    {
        // Paths are compared as spelt: a texture loaded from "a/b.png" does not
        // count as coming from "a\b.png".
        bool LoadedFrom(const std::string& path)
        {
            // The list may hold null entries, so each is tested before its path is read.
            const auto& textures = Engine::TextureLoader::textures;
            return std::any_of(textures.begin(), textures.end(),
                               [&](const auto& texture) { return texture && texture->filePath == path; });
        }
    }

    std::string FileNameOf(const std::string& path)
    {
        // Either separator counts: "a\b/c.png" gives "c.png".
        const size_t slash = path.find_last_of("/\\");
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    int ReloadFrom(const std::string& directory)
    {
        const size_t before = Engine::TextureLoader::textures.size();
        std::vector<std::string> paths;
        ListFiles(directory, paths, "*.png", true);
        for (const std::string& path : paths)
            if (!LoadedFrom(path))
                Engine::TextureLoader::Load(path, FileNameOf(path));
        Engine::TextureLoader::SaveTextureList();
        // Measures how far the list grew, not how many loads were tried.
        return int(Engine::TextureLoader::textures.size() - before);
    }
}

void Editor::ReloadTextures()
{
    FilePathParts folder;
    folder.Set();
    TextureReload::ReloadFrom(folder.directory);
}
