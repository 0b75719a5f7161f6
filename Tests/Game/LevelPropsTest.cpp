// Decorative props and hint holograms on the game's own skeletons, without a window:
// which animation each one plays, the hologram's hint names by mode and controller,
// its open/idle/close timeline as the hero comes and goes, and the plant that opens.
#include "Support/LevelFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/World/Props/Hologram.h"
#include "Game/World/Props/focus.h"
#include "Game/World/Props/zMushplant.h"
#include "Platform/Skeleton/Animation.h"
#include "Platform/Skeleton/AnimationState.h"
#include "Platform/Skeleton/Skeleton.h"
#include "Platform/Skeleton/SkeletonData.h"
#include "Platform/Skeleton/Skin.h"

#include <json/json.h>

#include <string>

namespace
{
    // The folder is relative to the texture root that Prop puts in front of it, and both files are
    // looked for inside that folder.
    struct SkeletonFiles
    {
        const char* folder;
        const char* atlas;
        const char* skeleton;
    };
    constexpr SkeletonFiles HologramFiles{"props_spine/hologram", "Hologram.atlas", "Hologram.json"};
    constexpr SkeletonFiles FocusFiles{"props_spine/focus", "Focus.atlas", "Focus.json"};

    // One object of a level file: a transform at x, the skeleton and one more section.
    std::string Prop(const std::string& name, float x, SkeletonFiles files, const std::string& type,
                     const std::string& section)
    {
        const std::string base = std::string("Resources/Textures/spine_resourses/") + files.folder + "/";
        // Gives one bare "name": {...} member without outer braces, so callers join several with
        // commas and Load adds the braces. The section goes in as raw text and must itself be
        // valid JSON, either an object such as {"range": 5.0} or a plain 0. The name is not
        // escaped.
        return "\"" + name + "\": {\"EType\": 0, \"Name\": \"" + name + "\", \"ObjectTag\": \"dummy\", \"ZComponents\": {" +
               "\"ATransformComp\": {\"Position\": {\"x\": " + std::to_string(x) +
               ", \"y\": 0, \"z\": 0}, \"Rotation\": {\"x\": 0, \"y\": 0, \"z\": 0}, \"Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}}," +
               "\"SkeletonRenderable\": {\"Layer\": 3, \"atlasFile\": \"" + base + files.atlas +
               "\", \"bskinName\": \"default\", \"skelFile\": \"" + base + files.skeleton + "\"}, \"" + type + "\": " +
               section + "}}";
    }

    // The hero here is just a named transform with no skeleton, which is enough for props that
    // react to its distance. The name must stay "player", since Hero() looks it up.
    std::string HeroAt(float x)
    {
        return "\"player\": {\"EType\": 0, \"Name\": \"player\", \"ObjectTag\": \"player\", \"ZComponents\": {"
               "\"ATransformComp\": {\"Position\": {\"x\": " +
               std::to_string(x) +
               ", \"y\": 0, \"z\": 0}, \"Rotation\": {\"x\": 0, \"y\": 0, \"z\": 0}, \"Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}}}}";
    }

    // Null means either that no object has this name or that its component is not a T, so tests
    // assert on the result before using it.
    template <typename T>
    T* Part(const char* object, const char* type)
    {
        Engine::GameObject* found = GameStateManager::FindObjectByName(object);
        return found ? dynamic_cast<T*>(found->FindComponent(type)) : nullptr;
    }

    // The animation the skeleton really plays on a track (not only the name it was given).
    std::string Playing(Engine::SkeletonRenderable* skeleton, int track = 0)
    {
        // A missing skeleton, an empty track and an entry without an animation all give an empty
        // string, so a comparison with an expected name fails cleanly instead of crashing.
        skel::TrackEntry* entry = skeleton ? skeleton->GetTrack(track) : nullptr;
        return entry && entry->animation ? entry->animation->name : std::string();
    }
}

class PropsInALevel : public LevelFixture
{
protected:
    void Load(const std::string& objects)
    {
        // The fixture owns the scratch level, so it lives on through the test body; another Load
        // replaces it.
        level = std::make_unique<ScratchLevel>("{" + objects + "}");
        GameStateManager::LoadLevel(level->Path());
    }

    Engine::GameObject* Hero() const { return Named("player"); }
    // Needs a level that was loaded with HeroAt, because the hero is not checked for null. The
    // props are seen to react only once a Frame has run after the move.
    void MoveHeroTo(float x) { Hero()->transform->localPosition.x = x; }

    std::unique_ptr<ScratchLevel> level;
};

TEST_F(PropsInALevel, EachPropLoopsItsOwnAnimationFromTheStart)
{
    struct Case
    {
        // Serves as the object's name, as the component type and as the key of the written
        // section, so one string finds all three.
        const char* type;
        SkeletonFiles files;
        const char* animation;
    };
    const Case cases[] = {
        {"zAllyAlive", {"plim_spine/ally", "PlimAlly.atlas", "PlimAlly.json"}, "Crossfire3"},
        {"zAllyDead", {"plim_spine/ally", "PlimAlly.atlas", "PlimAlly.json"}, "Dying"},
        {"zFishplant", {"props_spine/fishplant", "Fishplant.atlas", "Fishplant.json"}, "Idle"},
        {"plant_1", {"props_spine/plant", "Plant.atlas", "Plant.json"}, "test 2"},
    };
    std::string objects;
    for (const Case& c : cases)
        objects += (objects.empty() ? "" : ",") + Prop(c.type, 0, c.files, c.type, "0");
    Load(objects);
    // No frame has run yet, so the animation must already have been set while the level loaded.
    for (const Case& c : cases)
    {
        auto* skeleton = Part<Engine::SkeletonRenderable>(c.type, "SkeletonRenderable");
        ASSERT_NE(skeleton, nullptr) << c.type;
        EXPECT_EQ(Playing(skeleton), c.animation) << c.type;
        ASSERT_NE(skeleton->GetTrack(0), nullptr);
        EXPECT_TRUE(skeleton->GetTrack(0)->loop) << c.type;

        Json::Value written;
        GameStateManager::FindObjectByName(c.type)->FindComponent(c.type)->WriteJson(written);
        EXPECT_EQ(written[c.type], 0) << "no settings";
    }
}

TEST_F(PropsInALevel, TheMushroomPlantWearsTheSkinOfItsSettingFromTheStartAndLoopsIdle)
{
    const SkeletonFiles files{"props_spine/mushplant", "Mushplant.atlas", "Mushplant.json"};
    // Both plants use the same files and the same "default" skin name in their skeleton section;
    // only the setting differs. The skins checked below can therefore only come from that setting.
    Load(Prop("dark", 0, files, "zMushplant", "{\"skin\": 0}") + "," +
         Prop("glowing", 5, files, "zMushplant", "{\"skin\": 3}"));
    for (const auto& [name, skin] : {std::pair<const char*, const char*>{"dark", "MushPlant pieces"},
                                     {"glowing", "MushPlant pieces Light"}})
    {
        auto* skeleton = Part<Engine::SkeletonRenderable>(name, "SkeletonRenderable");
        ASSERT_TRUE(skeleton && skeleton->IsLoaded()) << name;
        ASSERT_NE(skeleton->skeleton->getSkin(), nullptr) << name;
        EXPECT_EQ(skeleton->skeleton->getSkin()->getName(), skin) << name;
        EXPECT_EQ(skeleton->skinName, skin) << "a reload keeps it";
        EXPECT_EQ(Playing(skeleton), "Idle") << name;
    }
}

// The names are compared with the hologram's fields and also looked up in the skeleton's data, so
// they must match it letter for letter, including the double space in "Close  Eyes" and the
// spelling of "Close Ckeckpoint".
struct HintCase
{
    int mode;
    bool controller;
    const char* open;
    const char* close;
    const char* idle;
};

class HologramHints : public PropsInALevel, public ::testing::WithParamInterface<HintCase>
{
};

TEST_P(HologramHints, TakeTheirAnimationsFromTheModeAndTheControllerAndTheInspectorPreviewFollows)
{
    const HintCase& c = GetParam();
    // The controller has to be set before loading, because the names are checked straight after
    // Load, with no frame and no SetAnimationNames call in between.
    PlugController(c.controller);
    Load(Prop("hint", 0, HologramFiles, "Hologram", "{\"Mode\": " + std::to_string(c.mode) + ", \"Range\": 5.0}") + "," +
         HeroAt(100));
    auto* hologram = Part<Hologram>("hint", "Hologram");
    ASSERT_NE(hologram, nullptr);
    EXPECT_EQ(hologram->openName, c.open);
    EXPECT_EQ(hologram->closeName, c.close);
    EXPECT_EQ(hologram->idleName, c.idle);

    // The same names come back when the editor switches the mode away and back.
    hologram->Mode = 5;
    // The names are worked out from the mode by this call, so it follows each change of Mode. In
    // the row for mode 5 the first switch changes nothing.
    hologram->SetAnimationNames();
    hologram->Mode = c.mode;
    hologram->SetAnimationNames();
    EXPECT_EQ(hologram->closeName, c.close);

    // Every name is one the hologram skeleton has.
    auto* skeleton = Part<Engine::SkeletonRenderable>("hint", "SkeletonRenderable");
    ASSERT_TRUE(skeleton && skeleton->IsLoaded());
    // "Idle Static" is in no row of the table because it does not depend on the mode: it is what a
    // closed hologram plays.
    for (const char* name : {c.open, c.close, c.idle, "Idle Static"})
        EXPECT_NE(skeleton->skeletonData->findAnimation(name), nullptr) << name;
}

// Modes 0 and 3 share their names, and so do 2 and 4; in these pairs a controller swaps the key
// hint for a controller one. Mode 1 gives the same names either way, and mode 5 is tried only with
// a controller.
INSTANTIATE_TEST_SUITE_P(
    ModesAndPads, HologramHints,
    ::testing::Values(HintCase{0, false, "Open A D", "Close A D", "Idle A D"},
                      HintCase{0, true, "Open Controler 1", "Close  Controler 1", "Idle Controler 1"},
                      HintCase{3, false, "Open A D", "Close A D", "Idle A D"},
                      HintCase{3, true, "Open Controler 1", "Close  Controler 1", "Idle Controler 1"},
                      HintCase{1, false, "Open Eyes", "Close  Eyes", "Idle Eyes"},
                      HintCase{1, true, "Open Eyes", "Close  Eyes", "Idle Eyes"},
                      HintCase{2, false, "Open Jelly", "Close Jelly", "Idle Jelly"},
                      HintCase{2, true, "Open Controler 2", "Close  Controler 2", "Idle Controler 2"},
                      HintCase{4, false, "Open Jelly", "Close Jelly", "Idle Jelly"},
                      HintCase{4, true, "Open Controler 2", "Close  Controler 2", "Idle Controler 2"},
                      HintCase{5, true, "Open Checkpoint", "Close Ckeckpoint", "Idle Checkpoint"}));

TEST_F(PropsInALevel, AHologramClosesBeforeTheHeroArrivesOpensWhileItIsNearAndClosesWhenItLeaves)
{
    Load(Prop("hint", 0, HologramFiles, "Hologram", "{\"Mode\": 0, \"Range\": 5.0}") + "," + HeroAt(40));
    auto* hologram = Part<Hologram>("hint", "Hologram");
    auto* skeleton = Part<Engine::SkeletonRenderable>("hint", "SkeletonRenderable");
    ASSERT_TRUE(hologram && skeleton);
    EXPECT_EQ(hologram->state, Hologram::Closing) << "a new hologram starts closing";

    // A state changes in one frame and its animation is seen on the track after the next, which is
    // why single frames separate the state checks from the Playing checks below.
    Frame(1);
    EXPECT_EQ(Playing(skeleton), "Close A D");
    EXPECT_FALSE(skeleton->GetTrack(0)->loop);
    Frame(40);
    EXPECT_EQ(hologram->state, Hologram::Closing) << "42 frames from the first one";
    // The frames add up to 1 + 40 + 1 = 42 when the state turns Closed, and "Idle Static" shows on
    // the 43rd.
    Frame(1);
    EXPECT_EQ(hologram->state, Hologram::Closed);
    Frame(1);
    EXPECT_EQ(Playing(skeleton), "Idle Static");

    MoveHeroTo(4.9f);
    Frame(1);
    EXPECT_EQ(hologram->state, Hologram::Opening);
    Frame(1);
    EXPECT_EQ(Playing(skeleton), "Open A D");
    // With the single frame before it this makes 42 frames since the state became Opening, the
    // same length as the closing above.
    Frame(41);
    EXPECT_EQ(hologram->state, Hologram::Idle);
    Frame(1);
    EXPECT_EQ(Playing(skeleton), "Idle A D");
    EXPECT_FLOAT_EQ(skeleton->GetTrack(0)->timeScale, Hologram::IdleTimeScale);
    Frame(30);
    EXPECT_EQ(hologram->state, Hologram::Idle) << "it idles while the hero stays";

    // The hero goes to the other side, so this also shows that the distance counts and not the
    // sign of x: 4.9 was near enough, while -5.0 is 5 away and not below the range.
    MoveHeroTo(-5.0f);
    Frame(1);
    EXPECT_EQ(hologram->state, Hologram::Closing) << "exactly Range away is out of range";
}

TEST_F(PropsInALevel, AHologramLeftWhileOpeningClosesAtOnce)
{
    Load(Prop("hint", 0, HologramFiles, "Hologram", "{\"Mode\": 1, \"Range\": 5.0}") + "," + HeroAt(40));
    auto* hologram = Part<Hologram>("hint", "Hologram");
    ASSERT_NE(hologram, nullptr);
    // Closing takes 42 frames, so 44 leave two to spare.
    Frame(44);
    ASSERT_EQ(hologram->state, Hologram::Closed);
    MoveHeroTo(2.0f);
    // The first of these frames starts the opening and nine more pass, far short of the 42 it
    // needs, so the hero leaves in the middle of it.
    Frame(10);
    ASSERT_EQ(hologram->state, Hologram::Opening);
    MoveHeroTo(20.0f);
    Frame(1);
    EXPECT_EQ(hologram->state, Hologram::Closing);
    Frame(1);
    EXPECT_EQ(Playing(Part<Engine::SkeletonRenderable>("hint", "SkeletonRenderable")), "Close  Eyes");
}

TEST_F(PropsInALevel, AHologramSectionKeepsItsModeWhenTheFileGivesNoValidOneAndStillReadsTheRange)
{
    Hologram hologram;
    // Set to a value other than the one in the section, so that a kept mode can be told from one
    // that was read.
    hologram.Mode = 2;
    Json::Value section;
    // The modes used in these tests run from 0 to 5, so 9 is refused; the range after it must be
    // read all the same.
    section["Mode"] = 9;
    section["Range"] = 7.5;
    Engine::JsonCursor it(section);
    hologram.ReadJson(it);
    EXPECT_EQ(hologram.Mode, 2);
    EXPECT_FLOAT_EQ(hologram.Range, 7.5f);

    // A valid mode read into the same object shows that only bad values are refused, not every
    // later change.
    section["Mode"] = 4;
    Engine::JsonCursor again(section);
    hologram.ReadJson(again);
    EXPECT_EQ(hologram.Mode, 4);

    Json::Value written;
    hologram.WriteJson(written);
    EXPECT_EQ(written["Hologram"]["Mode"], 4);
    EXPECT_TRUE(written["Hologram"]["Range"].isDouble());
    // 7.5 is exact in binary, so it survives a trip through a float unchanged; a value such as 7.1
    // would not pass this comparison.
    EXPECT_DOUBLE_EQ(written["Hologram"]["Range"].asDouble(), 7.5);
}

TEST_F(PropsInALevel, APlantOpensOnlyWhenTheHeroIsCloserThanItsRangeAndClosesAfterItLeaves)
{
    Load(Prop("bloom", 0, FocusFiles, "focus", "{\"range\": 5.0}") + "," + HeroAt(5.0f));
    auto* plant = Part<focus>("bloom", "focus");
    auto* skeleton = Part<Engine::SkeletonRenderable>("bloom", "SkeletonRenderable");
    ASSERT_TRUE(plant && skeleton);
    // Unlike the hologram, which starts by closing, the plant is closed and plays its closed idle
    // before any frame has run.
    EXPECT_EQ(plant->state, focus::Closed);
    EXPECT_EQ(Playing(skeleton), "IdleClosed");
    // Longer than the 42 frames an opening takes, so an opening begun by mistake would have shown
    // by now.
    Frame(60);
    EXPECT_EQ(plant->state, focus::Closed) << "exactly range away stays closed";

    MoveHeroTo(4.5f);
    Frame(1);
    EXPECT_EQ(plant->state, focus::Opening);
    Frame(42);
    EXPECT_EQ(plant->state, focus::Open);
    Frame(1);
    EXPECT_EQ(Playing(skeleton), "Idle");

    MoveHeroTo(30.0f);
    Frame(1);
    EXPECT_EQ(plant->state, focus::Closing);
    Frame(1);
    EXPECT_EQ(Playing(skeleton), "Close");
    // Together with the frame before it, 43 frames have passed since the state became Closing.
    Frame(42);
    EXPECT_EQ(plant->state, focus::Closed);
    Frame(1);
    EXPECT_EQ(Playing(skeleton), "IdleClosed");
}

TEST_F(PropsInALevel, PropsWithoutASkeletonOrAHeroDoNothing)
{
    // Capture starts before the object is made, so messages printed while components are added are
    // caught as well as those from the frames.
    StartCapture();
    GameStateManager::CreateObject("bare");
    Engine::GameObject* bare = Named("bare");
    for (const char* type : {"zAllyAlive", "zAllyDead", "zFishplant", "plant_1", "zMushplant", "Hologram", "focus"})
        bare->AddComponent(type);
    Frame(60);
    EXPECT_EQ(Printed(), "");
    // It starts as Closing, and 60 frames are more than the 42 it needs, so it reaches Closed with
    // no skeleton to play and no hero to measure.
    EXPECT_EQ(Part<Hologram>("bare", "Hologram")->state, Hologram::Closed) << "it still counts its frames";
}
