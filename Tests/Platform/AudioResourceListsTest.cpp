/*
 * Checks the shipped sound effect and music lists against the audio library: the names that are
 * needed must be listed, and the listed files must load and play. ReadList turns a JSON list into
 * path and name pairs, Names collects the names and reports repeats, and the tests then play the
 * entries one after another on a single ManualSystem. The list paths are relative, so the tests
 * have to run from the folder that holds Resources.
 */
#include "AudioTestSupport.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

using namespace AudioTest;

namespace
{
    struct Entry
    {
        std::string path, name;
    };

    // Reads a resource list the way the loaders do: root members in key order, each an
    // object or array whose first two children are the path and the name.
    std::vector<Entry> ReadList(const std::string& file)
    {
        std::ifstream in(file);
        Json::Value root;
        Json::Reader reader;
        EXPECT_TRUE(reader.parse(in, root)) << file << ": " << reader.getFormattedErrorMessages();
        std::vector<Entry> entries;
        EXPECT_TRUE(root.isObject()) << file;
        // JsonCpp returns member names sorted, not in file order. The same holds for the children
        // of an object, so its key names decide which is the path: {"b": "x", "a": "y"} gives path
        // y and name x.
        for (const std::string& key : root.getMemberNames())
        {
            const Json::Value& e = root[key];
            std::vector<std::string> children;
            if (e.isObject())
                for (const std::string& k : e.getMemberNames())
                    children.push_back(e[k].asString());
            else if (e.isArray())
                for (const Json::Value& v : e)
                    children.push_back(v.asString());
            // A short entry is reported and then left out, so the rest of the list is still
            // checked.
            EXPECT_GE(children.size(), 2u) << file << ": " << key;
            if (children.size() >= 2)
                entries.push_back({children[0], children[1]});
        }
        return entries;
    }

    std::set<std::string> Names(const std::vector<Entry>& entries)
    {
        std::set<std::string> names;
        for (const Entry& e : entries)
            EXPECT_TRUE(names.insert(e.name).second) << "listed twice: " << e.name;
        return names;
    }
}

TEST(AudioResourceLists, EverySoundEffectTheGamePlaysIsListedAndDecodes)
{
    const std::vector<Entry> effects = ReadList("Resources/JSON/Resources/ResourcesSoundEffectLoad.json");
    const std::set<std::string> names = Names(effects);
    for (const char* wanted :
         {"Default Sound", "PlimShot2", "StickyJelly1", "JumpOnJelly1", "BossSpawn", "PowerfullShot1", "PlimDie2",
          "PlimRecharge", "BlargIdle3", "Blargdie", "ArmagedonIdle1", "DozorRolling", "ArmagedonDie2", "AmbrosiaIdle",
          "TermitaHit", "TermitaSpawn", "TermitaDie", "MiniTermitaWalk", "MiniTermitaExplosion", "MushroomBounce",
          "Flash"})
        EXPECT_EQ(names.count(wanted), 1u) << wanted;

    ManualSystem audio;
    for (const Entry& e : effects)
    {
        SCOPED_TRACE(e.name);
        FMOD::Channel channel = audio.Play(audio.Load(e.path));
        // A quarter of a second from the start, both sides together. An effect that opens with a
        // longer silence fails, since it would lag behind the action it belongs to.
        const std::vector<float> start = audio.Mix(FMOD_MIX_RATE / 4);
        float loudest = 0;
        for (float s : start)
            loudest = std::max(loudest, std::fabs(s));
        EXPECT_GT(loudest, 0.1f) << "heard at once";
        // With the quarter second above, an effect has 5.25 seconds to end by itself.
        audio.Mix(5 * FMOD_MIX_RATE);
        EXPECT_FALSE(Playing(channel)) << "an effect is short";
    }
}

TEST(AudioResourceLists, MusicIncludesTheFallbackAndEveryTrackLoopsForHalfAMinuteOrMore)
{
    const std::vector<Entry> music = ReadList("Resources/JSON/Resources/ResourcesMusicLoad.json");
    EXPECT_EQ(Names(music).count("Jelly"), 1u) << "the music that plays where a level names none";
    ASSERT_GE(music.size(), 2u);

    ManualSystem audio;
    for (const Entry& e : music)
    {
        SCOPED_TRACE(e.name);
        // Loaded as a stream and without asking for a loop mode.
        FMOD::Channel channel = audio.Play(audio.Load(e.path, true));
        audio.Mix(30 * FMOD_MIX_RATE);
        EXPECT_TRUE(Playing(channel));
        // Frees the channel, so tracks that are still running do not pile up on the system's eight
        // channels.
        channel.stop();
    }
}
