#pragma once
#include "Engine/Core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace FMOD
{
    class Sound;
}

namespace Engine
{
    // One loaded sound and the name the game asks for it by. Made through the factory,
    // kept by the music or sound-effect loader, never attached to an object nor saved.
    class LoadedSounds : public Component
    {
    public:
        // Releases the sound. At exit the loaders delete their records without this: the
        // audio system has released every sound by then.
        void Shutdown() override;

        std::string name;
        FMOD::Sound* sound = nullptr;
    };

    // One entry of a sound list: the file and the name of the sound.
    struct SoundListEntry
    {
        std::string path;
        std::string name;
    };

    // Reads a music or sound-effect list. The root is an object (members in key order)
    // or an array; each entry an object or array whose first two children are the path
    // and the name. An entry of another shape is skipped with a line; a list that cannot
    // be read loads nothing, with a line. `what` names the list in those lines.
    std::vector<SoundListEntry> ReadSoundList(const std::string& listPath, const char* what);

    // A record for the sound in the file, or none when there is no audio system or the
    // file is missing or cannot be decoded (one line naming it; the game goes on).
    std::unique_ptr<LoadedSounds> LoadSoundFile(const std::string& path, const std::string& name, bool stream);

    // The first record bearing the name, byte for byte.
    LoadedSounds* FindSound(const std::vector<std::unique_ptr<LoadedSounds>>& sounds, const std::string& name);
}
