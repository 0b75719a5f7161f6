// Levels, saves, copies, archetypes and object lifetimes through the state manager.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Game/GameStates.h"
#include "Support/EngineFixture.h"
#include "Support/FakeClock.h"
#include "Support/FileSizeLimit.h"
#include "Support/GameFolder.h"
#include "Support/GameHarness.h"
#include "Support/TextFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using Engine::GameObject;

namespace
{
    // What the probes saw, in order: "init Name", "shutdown Name".
    std::vector<std::string> journal;

    // The "?" keeps the journal usable for a component that has no owner.
    std::string OwnerName(const Engine::Component* c) { return c->owner ? c->owner->name : "?"; }

    // A logic-free component that records its life and stores no settings (section 0).
    struct Probe : Engine::Component
    {
        void Initialize() override { journal.push_back("init " + OwnerName(this)); }
        void Shutdown() override { journal.push_back("shutdown " + OwnerName(this)); }
        // Writes the same "Probe":0 entry that ObjectJson puts into level files, so the part can
        // be found again in a saved file.
        void WriteJson(Json::Value& json) override { json["Probe"] = 0; }
    };

    // Two settings, read back positionally.
    struct Health : Engine::Component
    {
        // A freshly built Health has 3 lives. Tests use other numbers in their level files, so a 3
        // reveals a part that was rebuilt and not read.
        int lives = 3;
        float speed = 1.0f;
        void ReadJson(Engine::JsonCursor& it) override
        {
            // The cursor goes by position, not by name, and members arrive in sorted key order.
            // "Lives" sorts before "Speed", so lives must be read first; a new setting has to be
            // read at the place where its key sorts.
            Engine::ReadJsonInt(it, lives);
            Engine::ReadJsonFloat(it, speed);
        }
        void WriteJson(Json::Value& json) override
        {
            json["Health"]["Lives"] = lives;
            json["Health"]["Speed"] = speed;
        }
    };

    // Stands in for the renderer's sprite: records the tag it saw when initialised.
    struct FakeSprite : Engine::Component
    {
        // Copied during Initialize, so a test can tell whether the object's tag was set before or
        // after its components were initialised.
        std::string tagAtInit;
        bool initialised = false;
        void Initialize() override
        {
            initialised = true;
            tagAtInit = owner->tag;
        }
    };

    // Counts the calls the state manager makes and does nothing else, so a change in the level
    // can't come from the state itself.
    struct CountingState : Engine::GameState
    {
        int initializes = 0, updates = 0, shutdowns = 0;
        void Initialize() override { ++initializes; }
        void Update() override { ++updates; }
        void Shutdown() override { ++shutdowns; }
    };

    // Kept outside the fixture because the loading hook is a plain function pointer, which can't
    // carry a reference to a test object.
    int loadingFrames = 0;
    void CountLoadingFrame() { ++loadingFrames; }

    Json::Value ParseFile(const std::string& path)
    {
        Json::Value v;
        // A parse failure fails the test but does not stop it; the caller then gets whatever the
        // value holds and its own checks go on.
        EXPECT_TRUE(Engine::ParseJsonFile(path, v)) << path;
        return v;
    }

    // Keeps the order of the list, so comparing the result checks the order of the objects as well
    // as which ones are there.
    std::vector<std::string> Names(const std::vector<GameObject*>& list)
    {
        std::vector<std::string> names;
        for (GameObject* o : list)
            names.push_back(o->name);
        return names;
    }

    std::vector<std::string> RootMembers(const Json::Value& root)
    {
        // JsonCpp returns member names sorted, so the expected lists in the tests are alphabetical
        // and say nothing about the order in which objects were saved.
        return root.getMemberNames();
    }

    // One object of a level file: transform at (x, 0, 0), a probe, and optional extras.
    std::string ObjectJson(const std::string& name, const std::string& tag, float x = 0.0f,
                           const std::string& extraSections = "", const std::string& childs = "")
    {
        // Builds one entry, such as "Hat":{...}, without outer braces or a trailing comma. Callers
        // join entries with commas, and the same text serves at the root of a level or, passed as
        // childs, inside a parent.
        std::string out = "\"" + name + "\":{";
        // The member is left out altogether when there are no children, which is also how a saved
        // object without children looks.
        if (!childs.empty())
            out += "\"Childs\":{" + childs + "},";
        out += "\"EType\":0,\"Name\":\"" + name + "\",\"ObjectTag\":\"" + tag + "\",\"ZComponents\":{";
        out += "\"ATransformComp\":{\"Position\":{\"x\":" + std::to_string(x) +
               ",\"y\":0,\"z\":0},\"Rotation\":{\"x\":0,\"y\":0,\"z\":0},\"Scale\":{\"x\":1,\"y\":1,\"z\":1}},";
        // The caller passes bare sections such as "Health":{...}; the comma is added here because
        // the probe's section follows. Empty extras must add no comma, or the text would not be
        // valid JSON.
        if (!extraSections.empty())
            out += extraSections + ",";
        out += "\"Probe\":0}}";
        return out;
    }

    // The game's folder with the components and states these tests use.
    class LevelFolder : public GameFolder
    {
    protected:
        void SetUp() override
        {
            GameFolder::SetUp();
            ObjectFactory::Register<FakeSprite>("Sprite");
            ObjectFactory::Register<Probe>("Probe");
            ObjectFactory::Register<Health>("Health");
            for (int i = 0; i < 9; ++i)
                GameStateManager::RegisterState(&states[i], "State" + std::to_string(i));
            GameStateManager::currentState = 0;
            GameStateManager::objectListChanged = false;
            GameStateManager::drawLoadingFrame = &CountLoadingFrame;
            loadingFrames = 0;
            journal.clear();
        }

        // Writes a level file from object entries and loads it.
        void Load(const std::string& objects, const std::string& path = "Resources/JSON/Demos/Test.json")
        {
            TextFiles::Write(path, "{" + objects + "}");
            GameStateManager::LoadLevel(path);
        }

        // A missing object fails the test but null is still returned, so a test that goes on to
        // dereference the result relies on the object being there.
        GameObject* Live(const std::string& name)
        {
            GameObject* o = GameStateManager::FindObjectByName(name);
            EXPECT_NE(o, nullptr) << name;
            return o;
        }

        CountingState states[9];
    };
}

TEST_F(LevelFolder, LoadReadsObjectsInKeyOrderAndInitialisesCameraGOFirst)
{
    Load(ObjectJson("Zed", "dummy") + "," + ObjectJson("Alpha", "dummy", 0, "", ObjectJson("Beta", "dummy")) + "," +
         ObjectJson("CameraGO", "dummy"));

    // Root objects come in key order, whatever their order in the text, and a child follows
    // directly after its parent: Beta stands between Alpha and CameraGO.
    EXPECT_EQ(Names(GameStateManager::objects), (std::vector<std::string>{"Alpha", "Beta", "CameraGO", "Zed"}));
    // Initialisation differs from list order in one point: CameraGO goes first, and the others
    // follow in the order of the list.
    EXPECT_EQ(journal, (std::vector<std::string>{"init CameraGO", "init Alpha", "init Beta", "init Zed"}));
    GameObject* beta = Live("Beta");
    EXPECT_EQ(beta->parent, Live("Alpha"));
    EXPECT_TRUE(beta->isChild);
    EXPECT_NE(beta->transform, nullptr);
    // Input must be unlocked again by the time a load returns.
    EXPECT_FALSE(InputManager::inputLocked);
}

TEST_F(LevelFolder, DefaultMeansTheCurrentStatesLevelFile)
{
    GameStateManager::stateNames[5] = "1_1_Level";
    TextFiles::Write("Resources/JSON/Demos/1_1_Level.json", "{" + ObjectJson("CameraGO", "dummy") + "}");
    GameStateManager::currentState = 5;
    GameStateManager::LoadLevel("default");
    EXPECT_EQ(GameStateManager::currentFile, "Resources/JSON/Demos/1_1_Level.json");
    EXPECT_NE(GameStateManager::FindObjectByName("CameraGO"), nullptr);
}

TEST_F(LevelFolder, LoadingScreenFramesPerState)
{
    struct Case
    {
        int state;
        int frames; // for a file of three objects
    };
    // The file is the same size each time, so the state alone decides: 0, 7 and 8 draw a single
    // frame, while 1 and 5 draw five for the three objects.
    const Case cases[] = {{0, 1}, {7, 1}, {8, 1}, {1, 5}, {5, 5}};
    for (const Case& c : cases)
    {
        GameStateManager::currentState = c.state;
        // Reset per case, since the counter would otherwise add up over the table.
        loadingFrames = 0;
        Load(ObjectJson("A", "dummy") + "," + ObjectJson("B", "dummy") + "," + ObjectJson("CameraGO", "dummy"));
        EXPECT_EQ(loadingFrames, c.frames) << "state " << c.state;
    }
}

TEST_F(LevelFolder, LoadReplacesTheLevelAndRestartsTheFrameClock)
{
    // A fixed clock makes the result exact: starting at 5000 and advancing 250 must leave the
    // frame start at 5250 after the second load.
    FakeClock::Install(5000);
    Load(ObjectJson("Old", "dummy") + "," + ObjectJson("Keep1", "NotDoverodud") + "," +
         ObjectJson("Keep2", "NotDoverodud") + "," + ObjectJson("Gone", "dummy"));
    // Gone has left the object list but still waits for its shutdown when the next load begins, so
    // the load has to deal with the waiting queue too.
    GameStateManager::DestroyObject(Live("Gone"));
    // Drops the entries of the first load, so the journal holds just what the second one does.
    journal.clear();
    FakeClock::Advance(250);

    Load(ObjectJson("New", "dummy"));

    // Of the "NotDoverodud" objects only the first is shut down; all leave the level.
    EXPECT_EQ(journal, (std::vector<std::string>{"shutdown Old", "shutdown Keep1", "shutdown Gone", "init New"}));
    EXPECT_EQ(Names(GameStateManager::objects), (std::vector<std::string>{"New"}));
    EXPECT_TRUE(GameStateManager::pendingDestroy.empty());
    EXPECT_EQ(FrameTimer::frameStart, 5250u);
    EXPECT_FALSE(InputManager::inputLocked);
    // Put back because the clock is shared with tests that run later.
    FakeClock::Uninstall();
}

TEST_F(LevelFolder, UnreadableLevelPrintsTheReasonAndLeavesAnEmptyLevel)
{
    struct Case
    {
        const char* what;
        const char* text; // nullptr: no file at all
        const char* expected;
    };
    const Case cases[] = {{"malformed", "{\"CameraGO\": {", "Line 1"}, {"missing", nullptr, "Nowhere.json"}};
    for (const Case& c : cases)
    {
        Load(ObjectJson("Before", "dummy"));
        const std::string path = std::string("Resources/JSON/Demos/") + (c.text ? "Broken.json" : "Nowhere.json");
        if (c.text)
            TextFiles::Write(path, c.text);
        testing::internal::CaptureStdout();
        GameStateManager::LoadLevel(path);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.what << ": " << out;
        EXPECT_TRUE(GameStateManager::objects.empty()) << c.what;
        EXPECT_FALSE(InputManager::inputLocked) << c.what;
    }
}

TEST_F(LevelFolder, SaveLeavesOutBulletsNoSaveAndRunTimeObjectsButKeepsTheirChildren)
{
    Load(ObjectJson("Keep", "dummy") + "," + ObjectJson("Hidden", "NoSave") + "," +
         ObjectJson("Sticky", "sticky_bullet") + "," + ObjectJson("Shot", "normal_bullet") + "," +
         ObjectJson("Ship", "NoSave", 0, "", ObjectJson("Pilot", "dummy")) + "," +
         ObjectJson("Tree", "dummy", 0, "", ObjectJson("Leaf", "dummy")) + "," +
         // Tags the pause menu gives its own objects; an author may use them too.
         ObjectJson("Sign", "button") + "," + ObjectJson("Pointer", "mouse"));
    // What the game makes while playing carries the transient mark, whatever its tag.
    GameStateManager::CreateObjectWithTag("Glow", "button")->transient = true;
    // Glow and Proxy have the same tags as Sign and Pointer, which came from the file. The first
    // pair is dropped and the second saved, so the mark decides and not the tag.
    GameStateManager::CreateObjectWithTag("Proxy", "mouse")->transient = true;

    ASSERT_TRUE(GameStateManager::SaveLevel("Resources/JSON/Demos/Saved.json"));
    const Json::Value saved = ParseFile("Resources/JSON/Demos/Saved.json");

    // The child of a "NoSave" parent moves to the root; a saved parent holds its own.
    EXPECT_EQ(RootMembers(saved), (std::vector<std::string>{"Keep", "Pilot", "Pointer", "Sign", "Tree"}));
    // Leaf stays nested under Tree and does not also appear at the root, unlike Pilot, whose
    // parent was left out.
    EXPECT_EQ(RootMembers(saved["Tree"]["Childs"]), (std::vector<std::string>{"Leaf"}));
    EXPECT_EQ(saved["Sign"]["ObjectTag"].asString(), "button");
    // The mark is set per object during a save. One left behind could affect the next save, so it
    // must be clear on the skipped objects as well.
    for (GameObject* o : GameStateManager::objects)
        EXPECT_FALSE(o->written) << o->name;
    EXPECT_FALSE(GameStateManager::saving);
    EXPECT_FALSE(InputManager::inputLocked);
}

TEST_F(LevelFolder, PartsTheGameAddsToALoadedObjectAreNotSavedButTheEditorsAreAndCopiesTakeAll)
{
    Load(ObjectJson("Crate", "box") + "," + ObjectJson("Barrel", "box"));
    // Crate and Barrel get the same part in the same way; the one difference is the TakeAsAuthored
    // call below, which is what makes Barrel's part count for the save.
    Live("Crate")->AddComponent("Health"); // as a level state or a sibling's Initialize would
    Live("Barrel")->AddComponent("Health"); // as the editor's "Add Component" does
    Live("Barrel")->TakeAsAuthored("Health");
    // An object the game makes itself saves what it was given, as it always has.
    GameStateManager::CreateObject("Made")->AddComponent("Health");

    ASSERT_TRUE(GameStateManager::SaveLevel("Resources/JSON/Demos/Saved.json"));
    const Json::Value saved = ParseFile("Resources/JSON/Demos/Saved.json");
    // The part is still on the live Crate; it is missing from the file alone.
    EXPECT_FALSE(saved["Crate"]["ZComponents"].isMember("Health"));
    EXPECT_TRUE(saved["Crate"]["ZComponents"].isMember("Probe")) << "the file's own parts stay";
    EXPECT_TRUE(saved["Barrel"]["ZComponents"].isMember("Health"));
    EXPECT_TRUE(saved["Made"]["ZComponents"].isMember("Health"));

    // A copy is the object as it stands, run-time parts and all.
    GameObject* copy = GameStateManager::CloneObject(Live("Crate"), false);
    // Cloning does not apply the filter that saving does, so the part left out of the file above
    // is present here.
    EXPECT_NE(copy->FindComponent("Health"), nullptr);
}

TEST_F(LevelFolder, StartUpChangesAndRemovalsSaveTheAuthorsSectionUntilTheEditorTakesIt)
{
    Load(ObjectJson("Hero", "player", 0, "\"Health\":{\"Lives\":5,\"Speed\":0.5}") + "," +
         ObjectJson("Area", "drama", 0, "\"Health\":{\"Lives\":4,\"Speed\":1}"));
    GameObject* hero = Live("Hero");
    GameObject* area = Live("Area");
    // Each call saves the level anew and reads the result, so it shows what a save at that moment
    // would contain. It gives -1 when the object has no Health section in the file.
    const auto savedLives = [](const std::string& name) {
        EXPECT_TRUE(GameStateManager::SaveLevel("Resources/JSON/Demos/Saved.json"));
        const Json::Value section = ParseFile("Resources/JSON/Demos/Saved.json")[name]["ZComponents"]["Health"];
        return section.isNull() ? -1 : section["Lives"].asInt();
    };

    // A start-up change the next load would read back changed.
    hero->KeepAuthoredSection("Health");
    // From here the live value and the author's differ: 1 in play, 5 in the file.
    hero->GetComponent<Health>()->lives = 1;
    hero->KeepAuthoredSection("Health"); // once: the first keeps the author's
    EXPECT_EQ(savedLives("Hero"), 5);
    EXPECT_EQ(hero->GetComponent<Health>()->lives, 1) << "the level plays on with its own value";

    // The game takes a part of the author's away and rebuilds it with its own values.
    area->RemoveComponent("Health");
    area->AddComponent("Health");
    // The rebuilt part has the default of 3 lives and not the author's 4, so the 4 in the save
    // below must come from the remembered section.
    EXPECT_EQ(area->GetComponent<Health>()->lives, 3);
    EXPECT_EQ(savedLives("Area"), 4);
    area->RemoveComponent("Health");
    EXPECT_EQ(savedLives("Area"), 4) << "a part the game removed is still the author's";

    // The editor's edits and removals are the author's own.
    hero->TakeAsAuthored("Health");
    // Drops the remembered section in favour of the part as it stands, so the save changes from 5
    // to 1.
    EXPECT_EQ(savedLives("Hero"), 1);
    // Area has no Health part at this point, so taking its present state as the author's removes
    // the section from the file altogether.
    area->TakeAsAuthored("Health");
    EXPECT_EQ(savedLives("Area"), -1);
}

TEST_F(LevelFolder, ChildrenLetGoStillSaveInsideTheirParentWhileTheyLive)
{
    Load(ObjectJson("Ship", "dummy", 0, "", ObjectJson("Door", "dummy") + "," + ObjectJson("Hull", "dummy")));
    GameObject* ship = Live("Ship");
    GameObject* door = Live("Door");
    // Cuts the links in both directions, yet the objects stay in the level. The save must
    // therefore know by other means which parent they were loaded under.
    ship->ReleaseChildren();
    EXPECT_TRUE(ship->children.empty());
    EXPECT_FALSE(ship->hasChildren);
    EXPECT_EQ(door->parent, nullptr);

    ASSERT_TRUE(GameStateManager::SaveLevel("Resources/JSON/Demos/Saved.json"));
    Json::Value saved = ParseFile("Resources/JSON/Demos/Saved.json");
    EXPECT_EQ(RootMembers(saved), std::vector<std::string>{"Ship"});
    // Both are written inside Ship although its list of children is empty, and the root check
    // above shows they are not written a second time.
    EXPECT_EQ(RootMembers(saved["Ship"]["Childs"]), (std::vector<std::string>{"Door", "Hull"}));
    for (GameObject* o : GameStateManager::objects)
        EXPECT_FALSE(o->written) << o->name;

    GameStateManager::DestroyObject(door);
    ASSERT_TRUE(GameStateManager::SaveLevel("Resources/JSON/Demos/Saved.json"));
    saved = ParseFile("Resources/JSON/Demos/Saved.json");
    // A destroyed child is left out even though Ship held it when the level was loaded; Hull,
    // still alive, keeps its place.
    EXPECT_EQ(RootMembers(saved["Ship"]["Childs"]), std::vector<std::string>{"Hull"});
}

TEST_F(LevelFolder, SavedLevelLoadsBackWithNamesTagsChildrenAndEverySection)
{
    Load(ObjectJson("CameraGO", "dummy") + "," +
         ObjectJson("Hero", "player", 2.5f, "\"Health\":{\"Lives\":5,\"Speed\":0.5}",
                    ObjectJson("Hat", "gear", 1.0f)));
    auto* health = Live("Hero")->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    health->lives = 7;
    Live("Hat")->transform->localScale = glm::vec3(2.0f, 3.0f, 1.0f);

    const std::string path = "Resources/JSON/Demos/RoundTrip.json";
    ASSERT_TRUE(GameStateManager::SaveLevel(path));
    const std::string firstSave = TextFiles::Read(path);
    GameStateManager::LoadLevel(path);

    GameObject* hero = Live("Hero");
    GameObject* hat = Live("Hat");
    ASSERT_TRUE(hero && hat);
    EXPECT_EQ(hero->tag, "player");
    EXPECT_EQ(hat->tag, "gear");
    EXPECT_EQ(hat->parent, hero);
    EXPECT_EQ(hero->children, std::vector<GameObject*>{hat});
    ASSERT_NE(hero->GetComponent<Health>(), nullptr);
    EXPECT_EQ(hero->GetComponent<Health>()->lives, 7);
    EXPECT_FLOAT_EQ(hero->GetComponent<Health>()->speed, 0.5f);
    EXPECT_FLOAT_EQ(hero->transform->localPosition.x, 2.5f);
    EXPECT_EQ(hat->transform->localScale, glm::vec3(2.0f, 3.0f, 1.0f));
    EXPECT_NE(hat->FindComponent("Probe"), nullptr);
    EXPECT_EQ(Names(GameStateManager::objects).size(), 3u);

    // Nothing drifts: saving the reloaded level writes the same file.
    ASSERT_TRUE(GameStateManager::SaveLevel(path));
    EXPECT_EQ(TextFiles::Read(path), firstSave);
}

TEST_F(LevelFolder, FailedSaveKeepsTheOldFileAndSaysWhichFile)
{
    std::string objects = ObjectJson("CameraGO", "dummy");
    for (int i = 0; i < 20; ++i)
        objects += "," + ObjectJson("Filler" + std::to_string(i), "dummy");
    Load(objects);
    const std::string path = "Resources/JSON/Demos/Kept.json";
    TextFiles::Write(path, "{\"old\":1}\n");

    testing::internal::CaptureStdout();
    bool ok = true;
    {
        // The level's text is far past this; the printed line is not.
        const FileSizeLimit full(4096);
        ok = GameStateManager::SaveLevel(path);
    }
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_FALSE(ok);
    EXPECT_EQ(TextFiles::Read(path), "{\"old\":1}\n");
    // Nothing half-written is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("Resources/JSON/Demos"), fs::directory_iterator()), 2) << out;
    // The line says which file and why.
    EXPECT_EQ(out.rfind("Could not write \"Resources/JSON/Demos/Kept.json\"", 0), 0u) << out;
    EXPECT_NE(out.find(std::strerror(EFBIG)), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_FALSE(GameStateManager::saving);
    EXPECT_FALSE(InputManager::inputLocked);
}

TEST_F(LevelFolder, AutoSaveMakesItsFolder)
{
    Load(ObjectJson("CameraGO", "dummy"));
    // Makes sure the save itself has to create the folder; SetUp creates only Demos and Archetype.
    ASSERT_FALSE(fs::exists("Resources/JSON/AutoSave"));
    EXPECT_TRUE(GameStateManager::SaveLevel(GameStateManager::autoSaveFile));
    EXPECT_EQ(RootMembers(ParseFile(GameStateManager::autoSaveFile)), std::vector<std::string>{"CameraGO"});
}

TEST_F(LevelFolder, CreateObjectGivesATransformAndSpriteAndTagsAfterInitialising)
{
    GameObject* named = GameStateManager::CreateObjectWithTag("Bullet", "normal_bullet");
    // The name "GameObject" asks for a generated one: the object ends up with its id appended,
    // while "Bullet" is kept as given.
    GameObject* unnamed = GameStateManager::CreateObject("GameObject");

    EXPECT_EQ(named->name, "Bullet");
    EXPECT_EQ(named->tag, "normal_bullet");
    EXPECT_EQ(unnamed->name, "GameObject" + std::to_string(unnamed->id));
    ASSERT_NE(named->transform, nullptr);
    // The transform field is a shortcut to the component in the list, not a second transform.
    EXPECT_EQ(named->transform, named->FindComponent("ATransformComp"));
    auto* sprite = named->GetComponent<FakeSprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->initialised);
    // The sprite was initialised while the object still had its default tag, so code in Initialize
    // can't rely on the tag passed to CreateObjectWithTag.
    EXPECT_EQ(sprite->tagAtInit, "dummy");
    EXPECT_EQ(GameStateManager::objects, (std::vector<GameObject*>{named, unnamed}));
}

TEST_F(LevelFolder, FindsByNameAndTagAmongLiveObjectsOnly)
{
    Load(ObjectJson("A", "enemy") + "," + ObjectJson("B", "enemy") + "," + ObjectJson("C", "enemy"));
    // A destroyed object leaves the lookups at once, although it is not shut down until later.
    GameStateManager::DestroyObject(Live("A"));

    EXPECT_EQ(GameStateManager::FindObjectByName("A"), nullptr);
    EXPECT_EQ(GameStateManager::FindObjectByTag("enemy"), Live("B"));
    EXPECT_EQ(GameStateManager::FindObjectByTag("Enemy"), nullptr); // exact text
    // Starts with one null entry to show that the results are added behind what the caller already
    // has; a caller that wants a fresh list must clear it first.
    std::vector<GameObject*> found{nullptr};
    GameStateManager::FindObjectsByTag(found, "enemy");
    EXPECT_EQ(found, (std::vector<GameObject*>{nullptr, Live("B"), Live("C")})); // appended
}

TEST_F(LevelFolder, DestroyQueuesOnceAndAlwaysMarksTheListChanged)
{
    Load(ObjectJson("A", "dummy") + "," + ObjectJson("B", "dummy"));
    GameObject* a = Live("A");
    journal.clear();
    GameStateManager::DestroyObject(a);
    // The second call must not queue the object again, or it would be shut down twice.
    GameStateManager::DestroyObject(a);
    EXPECT_EQ(GameStateManager::pendingDestroy, std::vector<GameObject*>{a});
    EXPECT_EQ(Names(GameStateManager::objects), std::vector<std::string>{"B"});
    EXPECT_TRUE(journal.empty()); // shut down only at the end of the frame

    GameStateManager::objectListChanged = false;
    // This object was never put into the level, so there is nothing to take out of it.
    GameObject* outsider = GameStateManager::NewObjectRecord();
    GameStateManager::DestroyObject(outsider);
    EXPECT_TRUE(GameStateManager::objectListChanged);
    // The one entry is still A. The outsider is not queued, though the list was marked as changed.
    EXPECT_EQ(GameStateManager::pendingDestroy.size(), 1u);

    journal.clear();
    // Does the work put off by DestroyObject: it shuts the queued objects down and empties the
    // queue.
    GameStateManager::ShutdownPendingObjects();
    EXPECT_EQ(journal, std::vector<std::string>{"shutdown A"});
    EXPECT_TRUE(GameStateManager::pendingDestroy.empty());
}

// A level that ends right after an object was destroyed (a bullet that hit something
// in the last frame) still shuts that object down, so its body and colliders leave the
// physics lists.
TEST_F(LevelFolder, ShutdownAlsoShutsDownTheObjectsDestroyedThisFrame)
{
    Load(ObjectJson("A", "dummy") + "," + ObjectJson("B", "dummy"));
    GameStateManager::DestroyObject(Live("A"));
    journal.clear();
    GameStateManager::Shutdown();
    // Sorted because the test does not care whether the waiting object or the live one is shut
    // down first, just that both are, once each.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"shutdown A", "shutdown B"}));
    EXPECT_TRUE(GameStateManager::pendingDestroy.empty());
}

TEST_F(LevelFolder, DestroyedChildLeavesItsParentAndItsSave)
{
    Load(ObjectJson("Tree", "dummy", 0, "", ObjectJson("Leaf1", "dummy") + "," + ObjectJson("Leaf2", "dummy")));
    GameObject* tree = Live("Tree");

    GameStateManager::DestroyObject(Live("Leaf1"));
    EXPECT_EQ(Names(tree->children), std::vector<std::string>{"Leaf2"});
    // The flag follows the list: it stays set while Leaf2 remains and is cleared together with the
    // last child.
    EXPECT_TRUE(tree->hasChildren);
    GameStateManager::DestroyObject(Live("Leaf2"));
    EXPECT_TRUE(tree->children.empty());
    EXPECT_FALSE(tree->hasChildren);

    ASSERT_TRUE(GameStateManager::SaveLevel("Resources/JSON/Demos/Pruned.json"));
    const Json::Value saved = ParseFile("Resources/JSON/Demos/Pruned.json");
    EXPECT_EQ(RootMembers(saved), std::vector<std::string>{"Tree"});
    // Without children the member is left out, not written as an empty object.
    EXPECT_FALSE(saved["Tree"].isMember("Childs"));
}

TEST_F(LevelFolder, ChangeStateShutsTheOldStateDownAndLoadsTheNewLevel)
{
    GameStateManager::stateNames[3] = "Third";
    TextFiles::Write("Resources/JSON/Demos/Third.json", "{" + ObjectJson("ThirdCamera", "dummy") + "}");
    TextFiles::Write("Resources/JSON/Demos/State0.json", "{" + ObjectJson("MenuCamera", "dummy") + "}");
    GameStateManager::currentState = 1;

    GameStateManager::ChangeState(3);
    EXPECT_EQ(states[1].shutdowns, 1);
    EXPECT_EQ(GameStateManager::currentState, 3);
    EXPECT_NE(GameStateManager::FindObjectByName("ThirdCamera"), nullptr);
    EXPECT_EQ(states[3].initializes, 0); // the caller initialises the new state

    for (int outside : {9, 99, -1})
    {
        GameStateManager::currentState = 3;
        GameStateManager::ChangeState(outside);
        EXPECT_EQ(GameStateManager::currentState, 0) << outside;
        EXPECT_NE(GameStateManager::FindObjectByName("MenuCamera"), nullptr) << outside;
    }
    EXPECT_EQ(states[3].shutdowns, 3);
}

TEST_F(LevelFolder, CopyWithoutRenameStaysOutOfTheLevel)
{
    Load(ObjectJson("Crate", "box", 4.0f, "\"Health\":{\"Lives\":9,\"Speed\":2}"));
    journal.clear();
    GameObject* copy = GameStateManager::CloneObject(Live("Crate"), false);

    EXPECT_EQ(copy->name, "Crate");
    EXPECT_EQ(copy->tag, "box");
    // The caller holds a complete object that the manager does not list, so it is neither updated
    // nor found by name.
    EXPECT_FALSE(GameStateManager::IsLive(copy));
    // Both objects are called Crate, and the lookup must return the one in the level.
    EXPECT_EQ(GameStateManager::FindObjectByName("Crate"), Live("Crate"));
    EXPECT_TRUE(journal.empty()); // not initialised
    ASSERT_NE(copy->transform, nullptr);
    EXPECT_FLOAT_EQ(copy->transform->localPosition.x, 4.0f);
    ASSERT_NE(copy->GetComponent<Health>(), nullptr);
    // 9 is the value from the level file. A part that was created but not filled in would have 3.
    EXPECT_EQ(copy->GetComponent<Health>()->lives, 9);
}

TEST_F(LevelFolder, LiveCopiesBringTheirChildrenLiveAndInitialised)
{
    Load(ObjectJson("Tree", "dummy", 0, "", ObjectJson("Leaf", "dummy")));
    GameObject* tree = Live("Tree");

    // Clone with rename, and paste of the clone file: both make the family live.
    struct Case
    {
        const char* how;
        // A plain function pointer is enough, as neither lambda captures anything.
        GameObject* (*copy)(GameObject*);
    };
    const Case cases[] = {
        {"clone", [](GameObject* o) { return GameStateManager::CloneObject(o, true); }},
        {"paste",
         [](GameObject* o) {
             GameStateManager::WriteCloneFile(o);
             return GameStateManager::InstantiateCloneFile();
         }},
    };
    for (const Case& c : cases)
    {
        journal.clear();
        GameObject* copy = c.copy(tree);
        // The copy's name carries the number just below its own id: a copy with id 8 is called
        // Tree7.
        const int idBefore = copy->id - 1;
        EXPECT_EQ(copy->name, "Tree" + std::to_string(idBefore)) << c.how;
        ASSERT_EQ(copy->children.size(), 1u) << c.how;
        GameObject* leaf = copy->children[0];
        // The child must be a new object. Sharing the original's child would give one object two
        // parents.
        EXPECT_NE(leaf, tree->children[0]) << c.how;
        EXPECT_EQ(leaf->parent, copy) << c.how;
        EXPECT_TRUE(GameStateManager::IsLive(copy)) << c.how;
        EXPECT_TRUE(GameStateManager::IsLive(leaf)) << c.how;
        // The parent is initialised before its child, and the child keeps its name; only the top
        // object gets a number.
        EXPECT_EQ(journal, (std::vector<std::string>{"init " + copy->name, "init Leaf"})) << c.how;
    }
}

TEST_F(LevelFolder, CopyIsRightEvenWhenTheCloneFileCannotBeWritten)
{
    Load(ObjectJson("Old", "dummy") + "," + ObjectJson("Fresh", "dummy"));
    ASSERT_TRUE(GameStateManager::WriteCloneFile(Live("Old")));

    testing::internal::CaptureStdout();
    GameObject* copy = nullptr;
    {
        const FileSizeLimit full(256);
        copy = GameStateManager::CloneObject(Live("Fresh"), false);
    }
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(copy->name, "Fresh");
    EXPECT_NE(out.find("ClonablObject.json"), std::string::npos) << out;
    EXPECT_FALSE(InputManager::inputLocked);
}

TEST_F(LevelFolder, EmptyCloneFileGivesABareObject)
{
    TextFiles::Write(GameStateManager::cloneFile, "{}\n");
    GameObject* copy = GameStateManager::ReadCloneFile();
    EXPECT_EQ(copy->name.rfind("GameObject", 0), 0u);
    EXPECT_TRUE(copy->components.empty());
    EXPECT_EQ(copy->transform, nullptr);
    EXPECT_FALSE(GameStateManager::IsLive(copy));
}

TEST_F(LevelFolder, ArchetypesAreSavedReplacedAndInstancedWithTheirChildren)
{
    Load(ObjectJson("Tree", "dummy", 0, "", ObjectJson("Leaf", "dummy")));
    journal.clear();
    GameStateManager::SaveAsArchetype(Live("Tree"));
    GameStateManager::SaveAsArchetype(Live("Tree")); // replaces, does not add
    // After saving, the list holds the top object alone. Its child hangs below it and gets an
    // entry of its own only when the file is read back.
    ASSERT_EQ(Names(GameStateManager::archetypes), std::vector<std::string>{"Tree"});
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& e) { return e.rfind("init", 0) == 0; }),
              0); // archetypes are never initialised

    const Json::Value file = ParseFile(GameStateManager::archetypeFile);
    EXPECT_EQ(RootMembers(file), std::vector<std::string>{"Tree"});
    EXPECT_EQ(RootMembers(file["Tree"]["Childs"]), std::vector<std::string>{"Leaf"});

    // Read back from the file, the archetype's child is listed too; instancing copies both.
    GameStateManager::LoadArchetypes();
    ASSERT_EQ(Names(GameStateManager::archetypes), (std::vector<std::string>{"Tree", "Leaf"}));
    journal.clear();
    // Index 0 is Tree, since children are listed after their parent.
    GameObject* instance = GameStateManager::InstantiateArchetype(GameStateManager::archetypes[0]);
    // Instances are numbered like clones, by the value one below their own id.
    EXPECT_EQ(instance->name, "Tree" + std::to_string(instance->id - 1));
    ASSERT_EQ(instance->children.size(), 1u);
    EXPECT_TRUE(GameStateManager::IsLive(instance->children[0]));
    EXPECT_EQ(journal, (std::vector<std::string>{"init " + instance->name, "init Leaf"}));
}

TEST_F(LevelFolder, RemovingAnArchetypeTakesItsChildrenAndAlwaysRewritesTheFile)
{
    TextFiles::Write(GameStateManager::archetypeFile,
              "{" + ObjectJson("Tree", "dummy", 0, "", ObjectJson("Leaf", "dummy")) + "," + ObjectJson("Rock", "dummy") +
                  "}");
    GameStateManager::LoadArchetypes();
    ASSERT_EQ(Names(GameStateManager::archetypes), (std::vector<std::string>{"Rock", "Tree", "Leaf"}));

    GameObject* tree = GameStateManager::archetypes[1];
    GameStateManager::RemoveArchetype(tree);
    EXPECT_EQ(Names(GameStateManager::archetypes), std::vector<std::string>{"Rock"});
    EXPECT_EQ(RootMembers(ParseFile(GameStateManager::archetypeFile)), std::vector<std::string>{"Rock"});

    fs::remove(GameStateManager::archetypeFile);
    GameObject* stranger = GameStateManager::NewObjectRecord();
    GameStateManager::RemoveArchetype(stranger);
    EXPECT_EQ(RootMembers(ParseFile(GameStateManager::archetypeFile)), std::vector<std::string>{"Rock"});
}

TEST_F(LevelFolder, MissingArchetypeFileLeavesNoArchetypes)
{
    testing::internal::CaptureStdout();
    GameStateManager::LoadArchetypes();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(GameStateManager::archetypes.empty());
    EXPECT_NE(out.find("ArchetypeObjects.json"), std::string::npos) << out;
    // A failed read must release the input lock just as a failed level load does.
    EXPECT_FALSE(InputManager::inputLocked);
}

// The shipped data: every state of the game, in index order, with a level file that
// starts with its camera.
TEST(GameLevels, EveryStateIsRegisteredInOrderWithALevelFileHoldingItsCamera)
{
    ObjectFactory::Register<GameObject>("GameObject");
    ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
    RegisterGameStates();
    const std::vector<std::string> expected{
        "MenuLevel",      "SelectLevel",  "OptionsLevel",      "CreditsLevel", "TutorialLevel",
        "1_1_Level",      "1_2_Level",    "2_1_Level",         "2_2_Level",    "JellyEvolution",
        "ControlsLevel",  "EngineExperiments", "SandBoxDemo",  "spine_kems",   "BlobExperiment"};
    // Compares the complete list, so an extra, missing or moved state fails here. The order
    // matters because states are chosen by index: 5 has to be 1_1_Level.
    ASSERT_EQ(GameStateManager::stateNames, expected);
    // A set drops repeated pointers, so one state object registered under two names would leave
    // fewer than fifteen entries.
    std::set<Engine::GameState*> distinct(GameStateManager::states.begin(), GameStateManager::states.end());
    EXPECT_EQ(distinct.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const std::string path = GameStateManager::LevelPath(expected[i]);
        Json::Value level;
        // Layout is free (members are read in sorted key order whatever the text order),
        // but the file must parse cleanly.
        EXPECT_TRUE(Engine::ParseJsonFile(path, level)) << path;
        EXPECT_TRUE(level.isObject()) << path;
        // "default" takes its file from the current state, so the index must be set before the
        // load. This also checks that index and name belong together.
        GameStateManager::currentState = static_cast<int>(i);
        GameStateManager::LoadLevel("default");
        GameObject* camera = GameStateManager::FindObjectByName("CameraGO");
        // Stops the test at the first level without a camera, since the next line dereferences it.
        ASSERT_NE(camera, nullptr) << path;
        EXPECT_NE(camera->transform, nullptr) << path;
    }
    // The shipped defaults must parse as objects, even if empty, because members are looked up in
    // them by name.
    for (const char* file : {GameStateManager::defaultArchetypeFile, GameStateManager::defaultCloneFile})
        EXPECT_TRUE(ParseFile(file).isObject()) << file;
    // Clears the last level and the state index, so nothing of the shipped data is left for later
    // tests.
    GameStateManager::Shutdown();
    GameStateManager::currentState = 0;
    Engine::ReleaseDeferred();
}

TEST(GameStart, StartsInTheMenuLevelAndTheLoopRunsTheStatesUpdate)
{
    GameStateManager::currentState = 0; // as the game's start sets it
    GameHarness game("default");
    EXPECT_EQ(GameStateManager::currentFile, "Resources/JSON/Demos/MenuLevel.json");
    EXPECT_NE(GameStateManager::FindObjectByName("CameraGO"), nullptr);

    CountingState counting;
    // Put into the slot of the current state after the harness has started, so the count comes
    // from the frames run below: three frames, three updates.
    GameStateManager::states[0] = &counting;
    game.RunFrames(3);
    EXPECT_EQ(counting.updates, 3);
}
