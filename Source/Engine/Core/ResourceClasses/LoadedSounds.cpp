#include "Engine/Core/ResourceClasses/LoadedSounds.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReport.h"
#include "Engine/Core/ObjectFactory.h"

#include <cstdio>

namespace Engine
{
    void LoadedSounds::Shutdown()
    {
        if (sound)
            sound->release();
        // Cleared so that a second call does not release the sound again.
        sound = nullptr;
    }

    namespace
    {
        bool IsEntry(const Json::Value& entry)
        {
            // The type is checked first because only objects and arrays have children to count and
            // walk.
            if ((!entry.isObject() && !entry.isArray()) || entry.size() < 2)
                return false;
            // JsonCpp walks an object's members in key order, not in the order written: {"b": "x",
            // "a": "y"} gives the path y and the name x.
            auto child = entry.begin();
            const Json::Value& path = *child;
            const Json::Value& name = *++child;
            return path.isString() && name.isString();
        }

        // Failures of the file itself leave the game without the sound; anything else
        // is a misuse of the library.
        bool IsFileFailure(FMOD_RESULT result)
        {
            return result == FMOD_ERR_FILE_NOTFOUND || result == FMOD_ERR_FILE_BAD || result == FMOD_ERR_FORMAT;
        }

        std::unique_ptr<LoadedSounds> MakeRecord()
        {
            // The factory hands over a bare pointer. It is owned by the record on a match, and
            // deleted if it is of another type; deleting null does nothing.
            FBase* made = ObjectFactory::Create("LoadedSounds");
            if (auto* record = dynamic_cast<LoadedSounds*>(made))
                return std::unique_ptr<LoadedSounds>(record);
            delete made;
            return std::make_unique<LoadedSounds>();  // creators not registered (tools, tests)
        }
    }

    std::vector<SoundListEntry> ReadSoundList(const std::string& listPath, const char* what)
    {
        std::vector<SoundListEntry> entries;
        Json::Value root;
        std::string why;
        if (!ParseJsonFile(listPath, root, &why))
        {
            std::printf("The %s list \"%s\" could not be read (%s); none was loaded\n", what, listPath.c_str(),
                        why.c_str());
            return entries;
        }
        if (!root.isObject() && !root.isArray())
        {
            std::printf("The %s list \"%s\" holds no entries (its root is not an object or an array)\n", what,
                        listPath.c_str());
            return entries;
        }
        // Many bad entries make one line with their count.
        JsonFileReport report(listPath);
        // Advances for skipped entries too, so a reported number is the entry's position in the
        // array.
        int index = 0;
        for (auto it = root.begin(); it != root.end(); ++it, ++index)
        {
            if (!IsEntry(*it))
            {
                JsonPlace place("entry", root.isObject() ? it.name() : std::to_string(index));
                ReportJson(std::string("is not a path and a name; skipped from the ") + what + " list");
                continue;
            }
            auto child = it->begin();
            SoundListEntry entry;
            entry.path = child->asString();
            entry.name = (++child)->asString();
            entries.push_back(entry);
        }
        return entries;
    }

    std::unique_ptr<LoadedSounds> LoadSoundFile(const std::string& path, const std::string& name, bool stream)
    {
        FMOD::System* system = NewAudioManager::system;
        if (!system)
        {
            std::printf("Sound \"%s\" (\"%s\") not loaded: the audio system is not running\n", name.c_str(),
                        path.c_str());
            return nullptr;
        }
        std::unique_ptr<LoadedSounds> record = MakeRecord();
        record->name = name;
        const FMOD_RESULT result = stream ? system->createStream(path.c_str(), FMOD_DEFAULT, nullptr, &record->sound)
                                          : system->createSound(path.c_str(), FMOD_DEFAULT, nullptr, &record->sound);
        if (result == FMOD_OK)
            return record;
        if (IsFileFailure(result))
        {
            const std::string& why = system->getLoadFailure();
            std::printf("Sound \"%s\" could not be loaded from \"%s\": %s\n", name.c_str(), path.c_str(),
                        why.empty() ? FMOD_ErrorString(result) : why.c_str());
        }
        else
            NewAudioManager::CheckResult(result);
        return nullptr;
    }

    // The list keeps ownership. The pointer survives growth of the vector, because the records are
    // separate heap objects.
    LoadedSounds* FindSound(const std::vector<std::unique_ptr<LoadedSounds>>& sounds, const std::string& name)
    {
        for (const auto& sound : sounds)
            if (sound->name == name)
                return sound.get();
        return nullptr;
    }
}
