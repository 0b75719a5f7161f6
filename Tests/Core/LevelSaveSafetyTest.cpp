// What a save may and may not do to the files on disk: it never replaces a file the game
// could not read, it goes through a new file beside the real target (never through a
// planted link), keeps the target's link and mode, leaves nothing behind when it fails,
// and writes what the game can read back, however large, or nothing at all.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonFile.h"
#include "Platform/System/BoundedFile.h"
#include "Platform/System/FileReplace.h"
#include "Platform/System/JsonText.h"
#include "Support/FileSizeLimit.h"
#include "Support/GameFolder.h"
#include "Support/TextFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace
{
    std::set<std::string> Listing(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    unsigned Mode(const fs::path& path)
    {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0u;
    }

    int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    std::string ObjectJson(const std::string& name, float x = 0.0f)
    {
        return "\"" + name + "\":{\"EType\":0,\"Name\":\"" + name +
               "\",\"ObjectTag\":\"dummy\",\"ZComponents\":{\"ATransformComp\":{\"Position\":{\"x\":" +
               std::to_string(x) + ",\"y\":0,\"z\":0},\"Rotation\":{\"x\":0,\"y\":0,\"z\":0},\"Scale\":{\"x\":1,"
               "\"y\":1,\"z\":1}}}}";
    }

    class SaveFolder : public GameFolder
    {
    protected:
        // Runs `call` and returns what it printed.
        std::string Printed(const std::function<void()>& call)
        {
            testing::internal::CaptureStdout();
            call();
            return testing::internal::GetCapturedStdout();
        }
    };
}

// Each way the target can stand on disk, replaced through ReplaceFile.
TEST_F(SaveFolder, ReplacingGoesToTheRealTargetKeepsLinksAndModesAndLeavesNothingBeside)
{
    struct Case
    {
        const char* what;
        std::function<void()> plant;  // lays out "dir/" before the call
        const char* path;             // what is saved
        const char* written;          // where the bytes must land
        unsigned mode;                // the mode they must have
    };
    const Case cases[] = {
        {"a plain file", [] { TextFiles::Write("dir/level.json", "old"); fs::permissions("dir/level.json", fs::perms(0644)); },
         "dir/level.json", "dir/level.json", 0644},
        {"a link planted at the old fixed temporary name",
         [] {
             TextFiles::Write("dir/level.json", "old");
             TextFiles::Write("victim/passwd", "victim");
             fs::create_symlink("../victim/passwd", "dir/level.json.tmp");
         },
         "dir/level.json", "dir/level.json", 0644},
        {"a level that is a link",
         [] {
             TextFiles::Write("real/level.json", "old");
             fs::permissions("real/level.json", fs::perms(0640));
             fs::create_directories("dir");
             fs::create_symlink("../real/level.json", "dir/level.json");
         },
         "dir/level.json", "real/level.json", 0640},
        {"a link to a link to a file not there yet",
         [] {
             fs::create_directories("dir");
             fs::create_directories("real");
             fs::create_symlink("hop.json", "dir/level.json");
             fs::create_symlink("../real/level.json", "dir/hop.json");
         },
         "dir/level.json", "real/level.json", 0644},
        {"a read-only level",
         [] { TextFiles::Write("dir/level.json", "old"); fs::permissions("dir/level.json", fs::perms(0444)); },
         "dir/level.json", "dir/level.json", 0444},
        {"a private level",
         [] { TextFiles::Write("dir/level.json", "old"); fs::permissions("dir/level.json", fs::perms(0600)); },
         "dir/level.json", "dir/level.json", 0600},
    };
    const mode_t mask = ::umask(022);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all("dir");
        fs::remove_all("real");
        fs::remove_all("victim");
        c.plant();
        const std::set<std::string> before = Listing("dir");
        const bool wasLink = fs::is_symlink(c.path);

        std::string reason;
        ASSERT_TRUE(System::ReplaceFile(c.path, "new", reason)) << reason;

        EXPECT_EQ(TextFiles::Read(c.written), "new");
        EXPECT_EQ(Mode(c.written), c.mode);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.written)));
        EXPECT_EQ(fs::is_symlink(c.path), wasLink) << "a link stays a link";
        EXPECT_EQ(Listing("dir"), before) << "nothing left beside";
        if (fs::path(c.written).parent_path() != "dir")
        {
            EXPECT_EQ(Listing(fs::path(c.written).parent_path()).size(), 1u) << "nothing left beside the target";
        }
        if (fs::exists("victim/passwd"))
        {
            EXPECT_EQ(TextFiles::Read("victim/passwd"), "victim");
        }
        EXPECT_TRUE(fs::is_symlink("dir/level.json.tmp") || !fs::exists(fs::symlink_status("dir/level.json.tmp")));
    }
    ::umask(mask);
}

// A disk that fills meanwhile: the old bytes stay, nothing half-written is left.
TEST_F(SaveFolder, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    TextFiles::Write("dir/level.json", "old");
    fs::permissions("dir/level.json", fs::perms(0444));
    std::string reason;
    bool ok = true;
    {
        const FileSizeLimit full(16);
        ok = System::ReplaceFile("dir/level.json", std::string(4096, 'x'), reason);
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(reason.find(std::strerror(EFBIG)), std::string::npos) << reason;
    EXPECT_EQ(TextFiles::Read("dir/level.json"), "old");
    EXPECT_EQ(Mode("dir/level.json"), 0444u);
    EXPECT_EQ(Listing("dir"), std::set<std::string>{"level.json"});
}

// What a save killed before its rename left is cleared by the next save beside it, once
// the process that made it is gone; another running save's file is left alone.
TEST_F(SaveFolder, ASaveClearsWhatAKilledSaveLeftBesideTheFile)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    TextFiles::Write("dir/level.json", "old");
    const std::string dead = ".level.json." + std::to_string(child) + "-1-0.tmp";
    const std::string running = ".level.json.1-1-0.tmp";  // init never ends
    const std::string other = ".other.json." + std::to_string(child) + "-1-0.tmp";
    for (const std::string& name : {dead, running, other})
        TextFiles::Write("dir/" + name, "half");

    std::string reason;
    ASSERT_TRUE(System::ReplaceFile("dir/level.json", "new", reason)) << reason;
    EXPECT_EQ(Listing("dir"), (std::set<std::string>{"level.json", running, other}));
}

// Each kind of file the game reads objects from, unreadable in each way: the save of what
// it showed is refused with one line naming the file and why, and the file keeps every
// byte; a save to a new path still works.
TEST_F(SaveFolder, AFileTheGameCouldNotReadIsNeverReplacedByASaveOfWhatItShowed)
{
    struct Kind
    {
        const char* name;
        std::string path;
        std::function<void()> read;
        std::function<bool()> save;
    };
    const Kind kinds[] = {
        {"level", "Resources/JSON/Demos/Broken.json",
         [] { GameStateManager::LoadLevel("Resources/JSON/Demos/Broken.json"); },
         [] { return GameStateManager::SaveLevel("Resources/JSON/Demos/Broken.json"); }},
        {"archetypes", GameStateManager::defaultArchetypeFile, [] { GameStateManager::LoadArchetypes(); },
         [] { return GameStateManager::SaveArchetypes(); }},
        {"copy", GameStateManager::defaultCloneFile, [] { GameStateManager::ReadCloneFile(); },
         [] { return GameStateManager::WriteCloneFile(GameStateManager::objects.front()); }},
    };
    struct Damage
    {
        const char* what;
        std::string text;
        std::string reason;  // part of the refusal's line
    };
    const std::string good = "{" + ObjectJson("A") + "," + ObjectJson("B") + "}";
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    const Damage damages[] = {
        {"a missing comma", "{" + ObjectJson("A") + ObjectJson("B") + "}", "is not valid JSON"},
        {"an array at the root", "[" + good + "]", "its root is not an object"},
        {"past the read limit", good + std::string(System::MaxJsonFileBytes, ' '), "larger than " + std::to_string(System::MaxJsonFileBytes) + " bytes"},
        {"nested too deep", deep, "nested deeper than " + std::to_string(System::MaxJsonDepth) + " levels"},
    };
    for (const Kind& kind : kinds)
        for (const Damage& damage : damages)
        {
            SCOPED_TRACE(std::string(kind.name) + ", " + damage.what);
            TextFiles::Write("Resources/JSON/Demos/Shown.json", "{" + ObjectJson("Shown") + "}");
            GameStateManager::LoadLevel("Resources/JSON/Demos/Shown.json");
            TextFiles::Write(kind.path, damage.text);

            const std::string readLine = Printed(kind.read);
            EXPECT_EQ(Lines(readLine), 1) << readLine;
            bool saved = true;
            const std::string line = Printed([&] { saved = kind.save(); });

            EXPECT_FALSE(saved);
            EXPECT_EQ(Lines(line), 1) << line;
            EXPECT_EQ(line.rfind("Not saving \"" + kind.path + "\"", 0), 0u) << line;
            EXPECT_NE(line.find(damage.reason), std::string::npos) << line;
            EXPECT_TRUE(TextFiles::Read(kind.path) == damage.text) << "the file keeps every byte";
            EXPECT_EQ(Listing(fs::path(kind.path).parent_path()).count(fs::path(kind.path).filename().string()), 1u);

            // Elsewhere the same objects save, and the auto-save snapshot is always written.
            EXPECT_TRUE(GameStateManager::SaveLevel("Resources/JSON/Demos/Elsewhere.json"));
            EXPECT_TRUE(GameStateManager::SaveLevel(GameStateManager::autoSaveFile));
            fs::remove(kind.path);
        }
}

// Nothing to lose: a level that was missing saves while it still is, and again after.
// One that appeared since it was shown as empty is not replaced.
TEST_F(SaveFolder, AMissingLevelSavesWhileItIsStillMissing)
{
    const std::string path = "Resources/JSON/Demos/New.json";
    const std::string loaded = Printed([&] { GameStateManager::LoadLevel(path); });
    EXPECT_EQ(loaded, "Cannot open \"" + path + "\"\n");
    GameStateManager::LoadLevel(path);
    TextFiles::Write(path, "{" + ObjectJson("Appeared") + "}");
    const std::string line = Printed([&] { EXPECT_FALSE(GameStateManager::SaveLevel(path)); });
    EXPECT_NE(line.find("has appeared since"), std::string::npos) << line;
    EXPECT_EQ(TextFiles::Read(path), "{" + ObjectJson("Appeared") + "}");

    fs::remove(path);
    GameStateManager::LoadLevel(path);
    Engine::GameObject* made = GameStateManager::NewObjectRecord();
    made->name = "Made";
    GameStateManager::objects.push_back(made);
    EXPECT_TRUE(GameStateManager::SaveLevel(path));
    EXPECT_TRUE(GameStateManager::SaveLevel(path)) << "the file now holds what is shown";
    Json::Value back;
    ASSERT_TRUE(Engine::ParseJsonFile(path, back));
    EXPECT_TRUE(back.isMember("Made"));
}

// A level that is a link to a file not made yet reads as missing, and so saves: through
// the link, which stays.
TEST_F(SaveFolder, ALevelLinkedToNothingYetSavesThroughTheLink)
{
    const std::string path = "Resources/JSON/Demos/Linked.json";
    fs::create_symlink("Later.json", path);
    const std::string loaded = Printed([&] { GameStateManager::LoadLevel(path); });
    EXPECT_EQ(loaded, "Cannot open \"" + path + "\"\n");
    Engine::GameObject* made = GameStateManager::NewObjectRecord();
    made->name = "Made";
    GameStateManager::objects.push_back(made);
    EXPECT_TRUE(GameStateManager::SaveLevel(path));
    EXPECT_TRUE(fs::is_symlink(path));
    Json::Value back;
    ASSERT_TRUE(Engine::ParseJsonFile("Resources/JSON/Demos/Later.json", back));
    EXPECT_TRUE(back.isMember("Made"));
}

// Once the file reads again (the author mended it), saves go through.
TEST_F(SaveFolder, AMendedFileThatReadsAgainSavesAgain)
{
    const std::string path = "Resources/JSON/Demos/Mended.json";
    TextFiles::Write(path, "{" + ObjectJson("A"));
    Printed([&] { GameStateManager::LoadLevel(path); });
    Printed([&] { EXPECT_FALSE(GameStateManager::SaveLevel(path)); });
    TextFiles::Write(path, "{" + ObjectJson("A") + "}");
    GameStateManager::LoadLevel(path);
    EXPECT_TRUE(GameStateManager::SaveLevel(path));
}

// A level as large as the game reads: tab indents would take it past the limit, so it is
// written compactly and reads back whole. One that even compact would not fit is not
// written, and the file keeps its bytes.
TEST_F(SaveFolder, ALevelTheGameCouldReadSavesInAFormItReadsBack)
{
    const std::string path = "Resources/JSON/Demos/Big.json";
    // Some 7.5 MB written compactly, as an author's tool may write it.
    std::string big = "{";
    int count = 0;
    for (; big.size() < System::MaxJsonFileBytes - 1024 * 1024; ++count)
        big += (count ? "," : "") + ObjectJson("Sprite" + std::to_string(100000 + count), count * 0.1f);
    big += "}";
    TextFiles::Write(path, big);
    GameStateManager::LoadLevel(path);
    ASSERT_EQ(GameStateManager::objects.size(), static_cast<size_t>(count));

    const std::string printed = Printed([&] { EXPECT_TRUE(GameStateManager::SaveLevel(path)); });
    EXPECT_EQ(printed, "");
    EXPECT_LE(fs::file_size(path), System::MaxJsonFileBytes);
    EXPECT_EQ(TextFiles::Read(path).substr(0, 2), "{\"") << "written compactly";
    GameStateManager::LoadLevel(path);
    ASSERT_EQ(GameStateManager::objects.size(), static_cast<size_t>(count));
    EXPECT_FLOAT_EQ(GameStateManager::objects.back()->transform->localPosition.x, (count - 1) * 0.1f);

    // Long names take even the compact text past the limit.
    for (Engine::GameObject* object : GameStateManager::objects)
        object->name += std::string(400, 'n');
    const std::string before = TextFiles::Read(path);
    const std::string refused = Printed([&] { EXPECT_FALSE(GameStateManager::SaveLevel(path)); });
    EXPECT_EQ(Lines(refused), 1) << refused;
    EXPECT_NE(refused.find("\"" + path + "\""), std::string::npos) << refused;
    EXPECT_NE(refused.find("larger than " + std::to_string(System::MaxJsonFileBytes) + " bytes"), std::string::npos)
        << refused;
    EXPECT_TRUE(TextFiles::Read(path) == before);
}

// A name that is not UTF-8 is named once at read and written back byte for byte.
TEST_F(SaveFolder, ANameThatIsNotUtf8IsNamedAtReadAndSavedUnchanged)
{
    const std::string path = "Resources/JSON/Demos/Names.json";
    const std::string bad = "Bad\xE8(name)";
    TextFiles::Write(path, "{" + ObjectJson(bad) + "," + ObjectJson("Fine\xC3\xA9") + "}");
    const std::string line = Printed([&] { GameStateManager::LoadLevel(path); });
    EXPECT_EQ(line, "\"" + path + "\", object \"Bad\\xE8(name)\": its name is not valid UTF-8; it is kept byte for "
                                  "byte\n");
    ASSERT_TRUE(GameStateManager::SaveLevel(path));
    const std::string text = TextFiles::Read(path);
    EXPECT_NE(text.find("\"Name\" : \"" + bad + "\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Fine\xC3\xA9\" : "), std::string::npos) << text;
    GameStateManager::LoadLevel(path);
    EXPECT_NE(GameStateManager::FindObjectByName(bad), nullptr);
}
