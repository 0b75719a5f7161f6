#pragma once
#include <string>

// The editor's texture reload: images added to the texture folder while the game runs.
namespace TextureReload
{
    // The file name with its extension: the part after the last "/" or "\".
    std::string FileNameOf(const std::string& path);
    // Loads every image under `directory` (ending in "\") whose path contains ".png"
    // and that no loaded texture comes from, under its file name; then rewrites the
    // texture list. Nothing is unloaded or replaced. Gives the number of textures added.
    int ReloadFrom(const std::string& directory);
}
