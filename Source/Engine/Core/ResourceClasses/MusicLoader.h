#pragma once
#include "Engine/Core/ResourceClasses/LoadedSounds.h"
#include "Engine/Core/ResourceClasses/ResourceManager.h"

namespace Engine
{
    // The music, loaded once at start-up from the music list and decoded while it plays.
    // Owns its records; the audio system owns the sounds in them.
    class MusicLoader : public ResourceManager
    {
    public:
        // Appends the file's music under the name; a file that cannot be played is left out.
        void Load(const std::string& path, const std::string& name) override;
        // Takes the entries of that name out of the list; they are deleted by Clear (nothing calls it).
        void Unload(const std::string& name) override;
        // Deletes every record without releasing its sound (at exit, after the system went).
        void Clear() override;
        void LoadFromFile(const std::string& listPath) override;

        static LoadedSounds* FindMusic(const std::string& name);

        std::vector<std::unique_ptr<LoadedSounds>> sounds;  // in load order
        std::vector<std::unique_ptr<LoadedSounds>> unloaded;
    };

    extern MusicLoader musicLoader;
}
