#pragma once
#include <string>

namespace Engine
{
    // The interface of the resource loaders (the sound loaders derive from it; the
    // texture loader offers the same operations as a static service).
    class ResourceManager
    {
    public:
        virtual ~ResourceManager() = default;
        virtual void Load(const std::string& path, const std::string& name) = 0;
        virtual void Unload(const std::string& name) = 0;
        virtual void Clear() = 0;
        // Reads a list file of resources.
        virtual void LoadFromFile(const std::string& listPath) = 0;
        // Writes the loader's list back; nothing for loaders that have no list to write.
        virtual void SaveToFile() {}
    };
}
