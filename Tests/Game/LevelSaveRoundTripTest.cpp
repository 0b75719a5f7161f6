// The editor's save of each shipped level and of the menu: loaded through its state,
// saved to a temporary file and loaded back the same way, the level starts with the same
// objects, the same components (none twice) and the same values; and the saved file
// holds what the author wrote, not what the start-up adds or changes, in the author's
// text: byte for byte but, in the menu, for the values its start-up sets.
#include "Support/LevelFixture.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonFile.h"
#include "Support/TextFiles.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    struct SavedLevelCase
    {
        int state;
        const char* name;
    };

    const SavedLevelCase Levels[] = {
        {0, "MenuLevel"}, {4, "TutorialLevel"}, {5, "1_1_Level"},
        {6, "1_2_Level"}, {7, "2_1_Level"}, {8, "2_2_Level"},
    };

    // What the menu's start-up sets and a save then holds: the fade takes its tag, its
    // black and its place in front, the first button is lit, the marker sits on it.
    const char* const MenuStartUpChanges[] = {
        "fade/ObjectTag",
        "fade/ZComponents/ATransformComp/Position/z",
        "fade/ZComponents/Sprite/Color/Ar",
        "fade/ZComponents/Sprite/Color/Bg",
        "fade/ZComponents/Sprite/Color/Cb",
        "light_button/ZComponents/Sprite/Color/Da",
        "selected_button/ZComponents/ATransformComp/Position/z",
    };

    // The components hold floats: every real as the float the game reads.
    void AsFloats(Json::Value& value)
    {
        if (value.isObject() || value.isArray())
            for (Json::Value& child : value)
                AsFloats(child);
        else if (value.type() == Json::realValue)
            value = static_cast<double>(static_cast<float>(value.asDouble()));
    }

    Json::Value* At(Json::Value& root, const std::string& path)
    {
        Json::Value* at = &root;
        size_t from = 0;
        while (from <= path.size())
        {
            const size_t slash = std::min(path.find('/', from), path.size());
            const std::string key = path.substr(from, slash - from);
            if (!at->isObject() || !at->isMember(key))
                return nullptr;
            at = &(*at)[key];
            from = slash + 1;
        }
        return at;
    }

    // The first line where two texts part, with its neighbours, or empty when equal.
    std::string FirstDifference(const std::string& expected, const std::string& actual)
    {
        if (expected == actual)
            return "";
        size_t at = 0;
        while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
            ++at;
        const size_t line = static_cast<size_t>(std::count(expected.begin(), expected.begin() + at, '\n')) + 1;
        auto around = [at](const std::string& text) {
            const size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
            const size_t from = begin == std::string::npos ? 0 : begin + 1;
            return text.substr(from, std::min<size_t>(160, text.size() - from));
        };
        return "line " + std::to_string(line) + "\nexpected: " + around(expected) + "\nsaved:    " + around(actual);
    }

    // Objects made with the default name carry the run's object count.
    std::string Stable(const std::string& name)
    {
        static const std::regex counted("GameObject[0-9]+");
        return std::regex_replace(name, counted, "GameObject#");
    }

    // One live object as the level has started: what it is, where it hangs, and every
    // component's settings as the component itself writes them (run-time parts too).
    struct ObjectShot
    {
        std::string tag;
        int type = 0;
        std::string parent;
        std::vector<std::string> children;
        std::map<std::string, Json::Value> components;

        bool operator==(const ObjectShot& o) const
        {
            return tag == o.tag && type == o.type && parent == o.parent && children == o.children &&
                   components == o.components;
        }
    };

    std::string Describe(const std::multimap<std::string, ObjectShot>& shots, const std::string& name)
    {
        std::string out;
        auto range = shots.equal_range(name);
        for (auto it = range.first; it != range.second; ++it)
        {
            out += "tag " + it->second.tag + ", parent '" + it->second.parent + "', children";
            for (const std::string& c : it->second.children)
                out += " " + c;
            out += "\n";
            for (const auto& [type, section] : it->second.components)
                out += "  " + type + ": " + Engine::JsonToText(section);
        }
        return out;
    }

    // Every live object by name; a component listed twice is a failure of its own.
    std::multimap<std::string, ObjectShot> Snapshot(const std::string& when)
    {
        std::multimap<std::string, ObjectShot> shots;
        for (Engine::GameObject* object : GameStateManager::objects)
        {
            ObjectShot shot;
            shot.tag = object->tag;
            shot.type = object->EType;
            shot.parent = object->parent ? Stable(object->parent->name) : std::string();
            for (Engine::GameObject* child : object->children)
                shot.children.push_back(Stable(child->name));
            for (const auto& [type, component] : object->components)
            {
                Json::Value written;
                component->WriteJson(written);
                const bool fresh = shot.components.emplace(type, written).second;
                EXPECT_TRUE(fresh) << when << ": " << object->name << " holds " << type << " twice";
            }
            shots.emplace(Stable(object->name), shot);
        }
        return shots;
    }

    void ExpectSameLevel(const std::multimap<std::string, ObjectShot>& first,
                         const std::multimap<std::string, ObjectShot>& second)
    {
        std::set<std::string> names;
        for (const auto& entry : first)
            names.insert(entry.first);
        for (const auto& entry : second)
            names.insert(entry.first);
        for (const std::string& name : names)
        {
            auto a = first.equal_range(name);
            auto b = second.equal_range(name);
            std::vector<ObjectShot> before, after;
            for (auto it = a.first; it != a.second; ++it)
                before.push_back(it->second);
            for (auto it = b.first; it != b.second; ++it)
                after.push_back(it->second);
            EXPECT_TRUE(before == after) << name << "\nfirst load:\n"
                                         << Describe(first, name) << "after the saved file:\n"
                                         << Describe(second, name);
        }
    }

    bool SameNumber(const Json::Value& a, const Json::Value& b)
    {
        return a.isNumeric() && b.isNumeric() && !a.isBool() && !b.isBool() && a.asFloat() == b.asFloat();
    }

    // Every value the author wrote is in the saved file as written (numbers as the
    // floats the game reads; a section written as 0, "no settings", may come back with
    // the component's settings), and the saved file adds no object and no component.
    void ExpectAuthored(const Json::Value& authored, const Json::Value& saved, const std::string& path,
                        std::vector<std::string>& differences)
    {
        if (authored.isObject() && saved.isObject())
        {
            for (const std::string& key : authored.getMemberNames())
                if (!saved.isMember(key))
                    differences.push_back("lost " + path + "/" + key);
                else
                    ExpectAuthored(authored[key], saved[key], path + "/" + key, differences);
            for (const std::string& key : saved.getMemberNames())
                if (!authored.isMember(key))
                    differences.push_back("added " + path + "/" + key);
            return;
        }
        const bool noSettings = authored.isIntegral() && authored.asInt() == 0 && saved.isObject() &&
                                path.find("/ZComponents/") != std::string::npos &&
                                path.rfind('/') == path.find("/ZComponents/") + 12;
        if (authored != saved && !SameNumber(authored, saved) && !noSettings)
            differences.push_back("changed " + path + ": " + authored.toStyledString() + " -> " +
                                  saved.toStyledString());
    }

    std::string LevelFile(const char* name)
    {
        return std::string("Resources/JSON/Demos/") + name + ".json";
    }
}

class SavedLevel : public LevelFixture, public ::testing::WithParamInterface<SavedLevelCase>
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        const std::string stem = std::string("plim_saved_") + GetParam().name + "_" + std::to_string(::getpid());
        first = (std::filesystem::temp_directory_path() / (stem + "_1.json")).string();
        second = (std::filesystem::temp_directory_path() / (stem + "_2.json")).string();
    }

    void TearDown() override
    {
        // Tools/Reform/reform.sh takes the first save as the settings a level's sections
        // given as 0 spell out.
        if (const char* keep = std::getenv("PLIM_KEEP_SAVED_LEVELS"))
        {
            std::error_code ignored;
            std::filesystem::copy_file(first, std::filesystem::path(keep) / (std::string(GetParam().name) + ".json"),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
        std::remove(first.c_str());
        std::remove(second.c_str());
        LevelFixture::TearDown();
    }

    // What a level change does, over the given file instead of the state's own.
    void Restart(Engine::GameState* state, const std::string& file)
    {
        state->Shutdown();
        EnterWith(state, file);
    }

    std::string first, second;
};

TEST_P(SavedLevel, LoadsBackAsTheLevelStartedAndKeepsWhatTheAuthorWrote)
{
    const SavedLevelCase& level = GetParam();
    StartCapture();
    Engine::GameState* state = Enter(level.state);
    ASSERT_NE(state, nullptr);
    const auto started = Snapshot("first load");
    ASSERT_FALSE(started.empty());

    ASSERT_TRUE(GameStateManager::SaveLevel(first));
    Restart(state, first);
    const auto restarted = Snapshot("saved file");
    ASSERT_TRUE(GameStateManager::SaveLevel(second));
    Printed();

    ExpectSameLevel(started, restarted);

    const std::string authoredText = TextFiles::Read(LevelFile(level.name));
    const std::string savedText = TextFiles::Read(first);
    Json::Value authored, saved, savedAgain;
    ASSERT_TRUE(Engine::ParseJsonText(authoredText, authored));
    ASSERT_TRUE(Engine::ParseJsonText(savedText, saved));
    ASSERT_TRUE(Engine::ParseJsonFile(second, savedAgain));
    // Nothing piles up from one save to the next.
    EXPECT_EQ(Engine::JsonToText(saved), Engine::JsonToText(savedAgain));

    // The saved text is the authored text wherever the values did not change.
    Json::Value expected = authored;
    AsFloats(expected);
    // Each shipped level is laid out as the game writes it (Tools/Reform re-forms one).
    EXPECT_EQ(FirstDifference(Engine::JsonToText(expected), authoredText), "")
        << level.name << " is not laid out as the game writes it";
    if (level.state == 0)
        for (const char* change : MenuStartUpChanges)
        {
            Json::Value* want = At(expected, change);
            const Json::Value* got = At(saved, change);
            ASSERT_TRUE(want && got) << change;
            EXPECT_NE(*want, *got) << change << " is no longer changed by the start-up";
            *want = *got;
        }
    EXPECT_EQ(FirstDifference(Engine::JsonToText(expected), savedText), "") << level.name;

    std::vector<std::string> differences;
    ExpectAuthored(authored, saved, "", differences);
    // The menu's start-up lights its first button and places its markers; those values
    // are set again at every start, so only the levels are held to the letter here.
    if (level.state != 0)
        for (const std::string& difference : differences)
            ADD_FAILURE() << level.name << ": " << difference;
    else
        for (const std::string& difference : differences)
            EXPECT_EQ(difference.rfind("changed ", 0), 0u) << level.name << ": " << difference;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SavedLevel, ::testing::ValuesIn(Levels),
                         [](const ::testing::TestParamInfo<SavedLevelCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '_', 'x');
                             return name;
                         });
