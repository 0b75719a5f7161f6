/*
 * Keeps the music records: LoadFromFile reads the list and loads each entry as a stream, and
 * FindMusic searches the one global loader. Unloaded records move to a second list until Clear.
 */
#include "Engine/Core/ResourceClasses/MusicLoader.h"

#include <algorithm>
#include <iterator>

namespace Engine
{
    MusicLoader musicLoader;

    void MusicLoader::Load(const std::string& path, const std::string& name)
    {
        if (std::unique_ptr<LoadedSounds> record = LoadSoundFile(path, name, true))
            sounds.push_back(std::move(record));
    }

    // The stable partition keeps the load order of what remains, so among equal names the earliest
    // loaded is still found first.
    void MusicLoader::Unload(const std::string& name)
    {
        // Out of the list but alive until Clear: a component may still point at one.
        auto kept = std::stable_partition(sounds.begin(), sounds.end(),
                                          [&name](const auto& sound) { return sound->name != name; });
        std::move(kept, sounds.end(), std::back_inserter(unloaded));
        sounds.erase(kept, sounds.end());
    }

    void MusicLoader::Clear()
    {
        sounds.clear();
        unloaded.clear();
    }

    void MusicLoader::LoadFromFile(const std::string& listPath)
    {
        for (const SoundListEntry& entry : ReadSoundList(listPath, "music"))
            Load(entry.path, entry.name);
    }

    LoadedSounds* MusicLoader::FindMusic(const std::string& name) { return FindSound(musicLoader.sounds, name); }
}
