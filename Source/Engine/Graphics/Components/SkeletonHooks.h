#pragma once
// What the engine lends the skeleton runtime: atlas page textures from the texture
// loader (which owns and shares them by name) and whole files read through the
// native path spelling.
#include "Platform/Skeleton/Hooks.h"

#include <optional>
#include <string>

namespace Engine
{
    // Loads the page image under the name after its last "/" up to the first "." at
    // index 1 or later; a name already listed keeps its texture. The page gets the
    // loader's texture of that name (none when the image cannot be decoded) and its size.
    void CreateSkeletonPageTexture(skel::AtlasPage& page, const std::string& path);
    // Nothing is deleted: the texture loader keeps the texture for other users.
    void DisposeSkeletonPageTexture(skel::AtlasPage& page);
    // The whole file, or none when it cannot be opened.
    std::optional<std::string> ReadSkeletonFile(const std::string& path);

    // The three hooks above, with the runtime's own failure report.
    skel::Hooks EngineSkeletonHooks();
    // Puts the engine's hooks in force (done before main; tests may install fakes later).
    void InstallSkeletonHooks();
}
