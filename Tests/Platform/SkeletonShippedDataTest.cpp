// Loads every skeleton the game ships (written by the data generator before the
// tests run) and checks the names gameplay plays, finds and wears.
#include "Engine/Graphics/Components/PngDecoder.h"
#include "Platform/Skeleton/SkeletonRuntime.h"
#include "Support/TextFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace
{
    // Width and height from a PNG's header, as the game reads it; 0 x 0 when it is no PNG.
    std::pair<int, int> pngSize(const std::string& path)
    {
        const std::string bytes = TextFiles::Read(path);
        Engine::PngSize size;
        std::string why;
        if (!Engine::ReadPngSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), size, why))
            return {0, 0};
        return {size.width, size.height};
    }

    // Relative to the working directory the tests run in. The closing slash matters, as paths are
    // joined by plain concatenation.
    const std::string Folder = "Resources/Textures/spine_resourses/";

    // One row per skeleton. The three name lists hold what must be found in the data, not all that
    // it contains; an empty list asks for nothing.
    struct ShippedSkeleton
    {
        // Shown in failure traces, and also the key by which the aiming test finds its rows, so
        // renaming one means changing both places.
        const char* who;
        std::string atlas;
        std::string skeleton;
        std::vector<std::string> animations;
        std::vector<std::string> bones;
        std::vector<std::string> skins;
        // Comes last with a default so that rows can leave it out; only those that end in true are
        // checked for matching bones.
        bool stacksTracks = false;  // driven by PlayAnimation: every animation keys the same bones
    };

    // Built on the first call and returned by reference, so begin() and end() from separate calls
    // belong to the same vector.
    const std::vector<ShippedSkeleton>& shipped()
    {
        // Names are compared exactly, including case, spelling and doubled spaces as in "Close
        // Eyes". Tidying a name here makes the lookup fail unless the data changes with it.
        static const std::vector<ShippedSkeleton> list = {
            {"hero", "plim_spine/Plim.atlas", "plim_spine/Plim.json",
             {"Idle", "Run Forward", "Run Backwards", "Jump", "Falling", "Shot", "Damage", "death", "Recharge", "Health",
              "Aim Shot", "Aim Powerful Shot"},
             {"AimingBone"}, {"Plim"}},
            {"allies", "plim_spine/ally/PlimAlly.atlas", "plim_spine/ally/PlimAlly.json", {"Crossfire3", "Dying"}, {}, {}},
            {"horizontal boss", "boss_spine/hori/BossHori.atlas", "boss_spine/hori/BossHori.json",
             {"Walk", "Shoot", "NoShoot", "Silouette"}, {"Aim"}, {}},
            {"vertical boss", "boss_spine/vert/BossVert.atlas", "boss_spine/vert/BossVert.json",
             {"IdleWallLeft", "IdleWallRight", "Idle", "Shoot", "NoShoot"}, {"Aim"}, {}},
            {"flying enemy", "enemies_spine/blarg/Blarg.atlas", "enemies_spine/blarg/Blarg.json",
             {"Idle", "Descending", "Attack", "Damage", "Death2"}, {}, {}},
            {"rolling enemy", "enemies_spine/armagedon/Armagedon.atlas", "enemies_spine/armagedon/Armagedon.json",
             {"Idle", "Roll", "Lift", "Kill", "Jump", "Damage"}, {}, {}},
            {"mother", "termita_spine/Termita.atlas", "termita_spine/Termita.json",
             {"Idle", "Damage", "GivingBirth", "Dead"}, {}, {"Ambrosia"}},
            {"child", "termita_spine/Ambroskid.atlas", "termita_spine/Ambroskid.json", {"Falling", "Walk", "Exploding"},
             {}, {}},
            {"mushroom", "enemies_spine/mushroom/Mushroom.atlas", "enemies_spine/mushroom/Mushroom.json",
             {"Idle", "IdelJelly", "Damage", "Bounce", "Gas"}, {}, {"Mushroom", "MushroomJelly"}},
            {"clone", "clone_spine/PlimClone.atlas", "clone_spine/PlimClone.json", {"AntiIdle", "AntiShot", "AntiAim"},
             {}, {}},
            {"sticky jelly", "plim_spine/jelly/skeletonhalf.atlas", "plim_spine/jelly/skeleton.json",
             {"contact", "idle", "shooting"}, {}, {"Jelly"}, true},
            {"flashing enemy", "enemies_spine/flashiboi/FlashiBoi.atlas", "enemies_spine/flashiboi/FlashiBoi.json",
             {"Idle", "Flash", "Damage"}, {}, {}},
            {"rat", "critters_spine/rat/Rat.atlas", "critters_spine/rat/Rat.json", {"Idle", "Run"}, {}, {}, true},
            {"robot", "critters_spine/robot/Robot.atlas", "critters_spine/robot/Robot.json", {"IdleRough", "Jump"}, {},
             {}, true},
            {"fish plant", "props_spine/fishplant/Fishplant.atlas", "props_spine/fishplant/Fishplant.json", {"Idle"}, {},
             {}},
            {"plant", "props_spine/plant/Plant.atlas", "props_spine/plant/Plant.json", {"test 2"}, {}, {}},
            {"mushroom plant", "props_spine/mushplant/Mushplant.atlas", "props_spine/mushplant/Mushplant.json", {"Idle"},
             {}, {"MushPlant pieces", "MushPlant pieces Light"}},
            {"hologram", "props_spine/hologram/Hologram.atlas", "props_spine/hologram/Hologram.json",
             {"Open Controler 1", "Close  Controler 1", "Idle Controler 1", "Open A D", "Close A D", "Idle A D",
              "Open Eyes", "Close  Eyes", "Idle Eyes", "Open Controler 2", "Close  Controler 2", "Idle Controler 2",
              "Open Jelly", "Close Jelly", "Idle Jelly", "Open Checkpoint", "Close Ckeckpoint", "Idle Checkpoint",
              "Idle Static"},
             {}, {}},
            {"focus", "props_spine/focus/Focus.atlas", "props_spine/focus/Focus.json",
             {"Close", "Idle", "IdleShaky", "Open", "IdleClosed"}, {}, {}, true},
            {"beam", "props_spine/beam/Beam.atlas", "props_spine/beam/Beam.json", {"Beam"}, {}, {}},
            {"pause panel", "Pause/Pause.atlas", "Pause/Pause.json", {"Open", "Opened", "Close"}, {}, {}},
            {"options background", "Menu/Menu.atlas", "Menu/Menu.json", {"Open"}, {}, {}},
        };
        return list;
    }

    // Texture names the engine loads besides the skeleton pages.
    const std::set<std::string> OtherTextureNames = {"Default", "DefaultParticle", "jelly", "cursor", "mira",
                                                     "LoadBack", "LoadText"};

    // The data's attachments refer to regions of the atlas, so the two travel together. Members
    // are destroyed in reverse order, which frees the data before the atlas it was read with.
    struct LoadedSkeleton
    {
        std::unique_ptr<skel::Atlas> atlas;
        std::unique_ptr<skel::SkeletonData> data;
    };

    // Either pointer may come back null, and a missing atlas leaves both null, so callers assert
    // on the one they need before using it. The reader is a temporary and its error text goes with
    // it.
    LoadedSkeleton loadShipped(const ShippedSkeleton& s)
    {
        LoadedSkeleton l;
        l.atlas = skel::Atlas::fromFile(Folder + s.atlas);
        if (l.atlas)
            l.data = skel::SkeletonJson(*l.atlas).readSkeletonDataFile(Folder + s.skeleton);
        return l;
    }

    // Everything drawn at one time of an animation, to tell whether it moves.
    std::vector<float> drawnAt(const skel::SkeletonData& data, const skel::Animation& animation, float time)
    {
        // Everything is made afresh for each sample, so a result depends only on the animation and
        // the time, not on poses left by earlier samples.
        skel::Skeleton skeleton(data);
        skel::AnimationStateData stateData(data);
        skel::AnimationState state(stateData);
        state.setAnimation(0, &animation, true);
        // The order matters: update moves the track's time, apply writes the pose at that time to
        // the skeleton, and updateWorldTransform carries it to the world positions the batch is
        // built from.
        state.update(time);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        skel::DrawBatch batch;
        skel::buildDrawBatch(skeleton, batch);
        // Flattened to plain floats so two samples compare with ==. A moved vertex, another region
        // or a different number of vertices all make a difference; nothing but x, y, u and v is
        // looked at.
        std::vector<float> out;
        for (const skel::DrawVertex& v : batch.vertices)
            out.insert(out.end(), {v.x, v.y, v.u, v.v});
        return out;
    }

    // True as soon as one animation has a rotate timeline for the bone, whatever values its keys
    // hold. The bone is an index into the data's bone list.
    bool keysRotation(const skel::SkeletonData& data, int bone)
    {
        for (const auto& animation : data.animations)
            for (const skel::BoneTimeline& t : animation->boneTimelines)
                if (t.bone == bone && t.property == skel::BoneProperty::Rotate)
                    return true;
        return false;
    }
}

TEST(SkeletonShippedData, EverySkeletonLoadsWithTheNamesGameplayUses)
{
    for (const ShippedSkeleton& s : shipped())
    {
        SCOPED_TRACE(s.who);
        const LoadedSkeleton l = loadShipped(s);
        // An ASSERT, because the checks below dereference the data; a skeleton that fails here
        // also ends the run for the rows after it.
        ASSERT_NE(l.data, nullptr) << "run the data generator first (the build does)";
        // EXPECT lets the loop go on, so one run lists all the missing names of a skeleton.
        for (const std::string& name : s.animations)
            EXPECT_NE(l.data->findAnimation(name), nullptr) << "animation \"" << name << "\"";
        for (const std::string& name : s.bones)
            EXPECT_NE(l.data->findBone(name), nullptr) << "bone \"" << name << "\"";
        for (const std::string& name : s.skins)
            EXPECT_NE(l.data->findSkin(name), nullptr) << "skin \"" << name << "\"";

        skel::Skeleton skeleton(*l.data);
        skel::DrawBatch batch;
        // Built with no animation applied, so this sees the setup pose alone.
        skel::buildDrawBatch(skeleton, batch);
        EXPECT_FALSE(batch.vertices.empty()) << "the setup pose shows nothing";
        // Goes through the skins found in the file, not just the names in the row, so a skin that
        // gameplay does not ask for must show something too.
        for (const auto& skin : l.data->skins)
        {
            skeleton.setSkin(skin.get());
            // The batch can be reused because a build replaces its contents. Were they kept, the
            // vertices of the previous skin would hide an empty one.
            skel::buildDrawBatch(skeleton, batch);
            EXPECT_FALSE(batch.vertices.empty()) << "skin \"" << skin->getName() << "\" shows nothing";
        }
    }
}

TEST(SkeletonShippedData, OnePagePerSkeletonWithANameNoOtherTextureUses)
{
    std::map<std::string, std::string> pageOwners;
    for (const ShippedSkeleton& s : shipped())
    {
        SCOPED_TRACE(s.who);
        const LoadedSkeleton l = loadShipped(s);
        ASSERT_NE(l.atlas, nullptr);
        // The renderer binds the page of the last attachment drawn, so one page only.
        ASSERT_EQ(l.atlas->getPages().size(), 1u);
        const skel::AtlasPage& page = *l.atlas->getPages()[0];
        EXPECT_TRUE(std::filesystem::exists(page.path)) << page.path;
        // The game draws none of a page whose image has another size.
        EXPECT_EQ(pngSize(page.path), std::make_pair(page.width, page.height)) << page.path;
        const std::string name = skel::pageTextureName(page.path);
        EXPECT_EQ(OtherTextureNames.count(name), 0u) << name;
        const auto [owner, fresh] = pageOwners.emplace(name, s.who);
        EXPECT_TRUE(fresh) << "page \"" << name << "\" is also used by " << owner->second;
    }
}

TEST(SkeletonShippedData, AimingBonesAreLeftToGameplay)
{
    // The same three rows whose bone lists are not empty. A further skeleton with an aimed bone
    // has to be added here as well as to shipped().
    const std::pair<const char*, const char*> aimed[] = {
        {"hero", "AimingBone"}, {"horizontal boss", "Aim"}, {"vertical boss", "Aim"}};
    for (const auto& [who, boneName] : aimed)
    {
        SCOPED_TRACE(who);
        // One side is made a std::string so that the text is compared; two character pointers
        // would compare addresses.
        const auto s = std::find_if(shipped().begin(), shipped().end(),
                                    [&](const ShippedSkeleton& x) { return std::string(x.who) == who; });
        // Catches a name here that no longer matches a row, before the iterator is dereferenced.
        ASSERT_NE(s, shipped().end());
        const LoadedSkeleton l = loadShipped(*s);
        ASSERT_NE(l.data, nullptr);
        const skel::BoneData* bone = l.data->findBone(boneName);
        ASSERT_NE(bone, nullptr);
        // A rotate timeline would write the bone's angle whenever its animation is applied, over
        // the one gameplay has set.
        EXPECT_FALSE(keysRotation(*l.data, bone->index)) << "an animation would fight the aim";
        // Gameplay writes angles in skeleton space, so nothing above the bone may turn.
        for (int parent = bone->parent; parent >= 0; parent = l.data->bones[static_cast<size_t>(parent)].parent)
        {
            // The setup rotation must be exactly 0: a parent turned by 30 degrees would put the
            // aim 30 degrees off. The walk follows parent indices and ends after the root, whose
            // parent is negative.
            EXPECT_EQ(l.data->bones[static_cast<size_t>(parent)].rotation, 0) << l.data->bones[static_cast<size_t>(parent)].name;
            // A parent with no turn in the setup pose could still be turned by an animation, so
            // both are checked at each step up.
            EXPECT_FALSE(keysRotation(*l.data, parent)) << l.data->bones[static_cast<size_t>(parent)].name;
        }
    }
}

TEST(SkeletonShippedData, AnimationsVisiblyMoveAndStackedOnesKeyTheSameBones)
{
    // These two hold a still pose on purpose: the empty projector and the resting cannon.
    const std::set<std::string> still = {"Idle Static", "NoShoot"};
    for (const ShippedSkeleton& s : shipped())
    {
        SCOPED_TRACE(s.who);
        const LoadedSkeleton l = loadShipped(s);
        ASSERT_NE(l.data, nullptr);
        // The bone and property pairs of the skeleton's first animation, the pattern the others
        // are held against.
        std::set<std::pair<int, skel::BoneProperty>> firstKeyed;
        // Covers the animations in the file, including ones the row does not list.
        for (size_t i = 0; i < l.data->animations.size(); ++i)
        {
            const skel::Animation& a = *l.data->animations[i];
            EXPECT_GT(a.duration, 0) << a.name;
            if (!still.count(a.name))
            {
                // The picture at time 0 is the reference that the later samples are compared with.
                const std::vector<float> start = drawnAt(*l.data, a, 0);
                bool moved = false;
                // Samples at one to seven eighths, so a 2 second animation is looked at from 0.25
                // to 1.75. The end is left out because the track loops and may be back at its
                // start there. Sampling stops at the first difference.
                for (int k = 1; k < 8 && !moved; ++k)
                    moved = drawnAt(*l.data, a, a.duration * k / 8) != start;
                EXPECT_TRUE(moved) << "\"" << a.name << "\" never changes the picture";
            }
            if (s.stacksTracks)
            {
                std::set<std::pair<int, skel::BoneProperty>> keyed;
                // The set drops repeats and ignores order, times and values: only which property
                // of which bone is keyed counts. Slot timelines are not part of it.
                for (const skel::BoneTimeline& t : a.boneTimelines)
                    keyed.insert({t.bone, t.property});
                // The first animation sets the pattern and then trivially matches itself. Later
                // ones fail for a missing pair as well as an extra one, for instance if they scale
                // a bone that the first only rotates.
                if (i == 0)
                    firstKeyed = keyed;
                EXPECT_EQ(keyed, firstKeyed) << "\"" << a.name << "\" keys other bones than \""
                                             << l.data->animations[0]->name << "\"";
            }
        }
    }
}
