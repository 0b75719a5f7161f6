/*
 * Keeps the sound-effect records: LoadFromFile reads the list and loads each entry in full, not as
 * a stream, and FindSoundEffect searches the one global loader. Unloaded records move to a second
 * list until Clear.
 */
#include "Engine/Core/ResourceClasses/SoundEffectLoader.h"

#include <algorithm>
#include <iterator>

namespace Engine
{
    SoundEffectLoader soundEffectLoader;

    void SoundEffectLoader::Load(const std::string& path, const std::string& name)
    {
        if (std::unique_ptr<LoadedSounds> record = LoadSoundFile(path, name, false))
            sounds.push_back(std::move(record));
    }

    // Takes every record of that name; an unknown name changes nothing. The stable partition keeps
    // the others in load order.
    void SoundEffectLoader::Unload(const std::string& name)
    {
        // Out of the list but alive until Clear: a component may still point at one.
        auto kept = std::stable_partition(sounds.begin(), sounds.end(),
                                          [&name](const auto& sound) { return sound->name != name; });
        std::move(kept, sounds.end(), std::back_inserter(unloaded));
        sounds.erase(kept, sounds.end());
    }

    void SoundEffectLoader::Clear()
    {
        sounds.clear();
        unloaded.clear();
    }

    void SoundEffectLoader::LoadFromFile(const std::string& listPath)
    {
        for (const SoundListEntry& entry : ReadSoundList(listPath, "sound-effect"))
            Load(entry.path, entry.name);
    }

    LoadedSounds* SoundEffectLoader::FindSoundEffect(const std::string& name)
    {
        return FindSound(soundEffectLoader.sounds, name);
    }
}
