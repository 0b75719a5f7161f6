/*
 * Checks how SkeletonJson turns text into SkeletonData, which defaults it fills in and how it
 * refuses a faulty file. Most of the work is in one table, where each row is a text with a single
 * broken rule and a piece of the message it must cause. A refused file gives null data and one
 * report that matches the reader's error, while an unknown attachment type or a setup attachment
 * found in no skin still loads. The files live in FakeHooks, so no disk is touched.
 */
#include "SkeletonFakeHooks.h"

#include <gtest/gtest.h>

using SkeletonTest::FakeHooks;
using SkeletonTest::load;

TEST(SkeletonJson, ReadsBonesSlotsSkinsAndAnimationsWithDefaults)
{
    FakeHooks hooks;
    auto l = load(hooks, R"({ "skelData": 1,
        "bones": [ { "name": "root" }, { "name": "body", "parent": "root", "x": 3, "y": 4, "rotation": 30 } ],
        "slots": [ { "name": "body", "bone": "body", "attachment": "body" }, { "name": "empty", "bone": "root" } ],
        "skins": { "default": { "body": { "body": { "x": 1 } } },
                   "Plim": { "body": { "body": { "type": "region", "path": "eye" } } } },
        "animations": { "Idle": { "bones": { "body": { "rotate": [ { "t": 0, "v": 0 }, { "t": 0.75, "v": 5 } ] } } },
                        "Long": { "duration": 2 } } })");
    ASSERT_NE(l.data, nullptr) << l.error;
    const skel::SkeletonData& d = *l.data;
    ASSERT_EQ(d.bones.size(), 2u);
    // Parents are stored as indices into the bone list, so 0 means "root".
    EXPECT_EQ(d.bones[1].parent, 0);
    EXPECT_FLOAT_EQ(d.bones[1].rotation, 30);
    EXPECT_FLOAT_EQ(d.bones[0].scaleX, 1);
    // A slot that names no attachment gets an empty string, and that is not an error.
    EXPECT_EQ(d.findSlot("empty")->attachment, "");
    ASSERT_NE(d.defaultSkin, nullptr);
    // This entry gives only x. The type falls back to region, the atlas region to the attachment's
    // own name "body", and the size to that region's 64 x 32 pixels. The 0 is the slot's index,
    // not a bone's.
    const auto* body = d.defaultSkin->getAttachment(0, "body")->asRegion();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->width, 64);  // the region's pixel size
    EXPECT_FLOAT_EQ(body->height, 32);
    // The same slot and attachment name lead to another region here, since "path" takes the place
    // of the name in the atlas lookup.
    EXPECT_EQ(d.findSkin("Plim")->getAttachment(0, "body")->asRegion()->region->name, "eye");
    EXPECT_FLOAT_EQ(d.findAnimation("Idle")->duration, 0.75f);  // the last key
    // An explicit duration works without any timeline, where there is no last key to take it from.
    EXPECT_FLOAT_EQ(d.findAnimation("Long")->duration, 2);
    EXPECT_EQ(d.findAnimation("idle"), nullptr);  // names are case-sensitive
    // The flags are indexed by bone and kept apart by property: "Idle" rotates bone 1 but never
    // translates it.
    EXPECT_TRUE(d.rotateKeyed[1]);
    EXPECT_FALSE(d.translateKeyed[1]);
    // A valid file must load silently, defaults included.
    EXPECT_TRUE(hooks.reports.empty());
}

TEST(SkeletonJson, AttachmentOfAnUnknownTypeIsKeptButDrawsNothing)
{
    // The atlas has no region "box". Loading succeeds only because no region is looked up for a
    // type the reader does not know; a region attachment with that name would fail the file.
    FakeHooks hooks;
    auto l = load(hooks, R"({ "skelData": 1, "bones": [ { "name": "root" } ],
        "slots": [ { "name": "s", "bone": "root", "attachment": "box" } ],
        "skins": { "default": { "s": { "box": { "type": "boundingbox", "vertices": [0, 0] } } } } })");
    ASSERT_NE(l.data, nullptr) << l.error;
    ASSERT_NE(l.skeleton->slots[0]->attachment, nullptr);
    EXPECT_EQ(l.skeleton->slots[0]->attachment->type, skel::AttachmentType::Other);
}

TEST(SkeletonJson, SetupAttachmentThatNoSkinHasLeavesTheSlotEmpty)
{
    FakeHooks hooks;
    auto l = load(hooks, R"({ "skelData": 1, "bones": [ { "name": "root" } ],
        "slots": [ { "name": "s", "bone": "root", "attachment": "ghost" } ] })");
    ASSERT_NE(l.data, nullptr) << l.error;
    // The name outlives the failed lookup: the slot remembers "ghost" although it has nothing to
    // show.
    EXPECT_EQ(l.skeleton->slots[0]->attachment, nullptr);
    EXPECT_EQ(l.skeleton->slots[0]->attachmentName, "ghost");
}

// Each case breaks one rule of the file; the skeleton and the setup around it are otherwise valid.
TEST(SkeletonJson, BadFilesGiveNoDataAndOneLineNamingTheFileAndTheFault)
{
    // Shared valid parts. "arm" hangs under "root", slot "a" sits on "arm" and slot "b" on "root",
    // so a row can refer to real names and break just one thing.
    const std::string bones = R"("bones": [ { "name": "root" }, { "name": "arm", "parent": "root" } ])";
    const std::string slots = R"("slots": [ { "name": "a", "bone": "arm" }, { "name": "b", "bone": "root" } ])";
    // Wraps one more top-level member in an otherwise complete file, so a failure can only come
    // from that member.
    const auto with = [&](const std::string& rest) {
        return "{ \"skelData\": 1, " + bones + ", " + slots + ", " + rest + " }";
    };
    // Places the attachment under slot "a" with the name "x". The atlas has no region "x", which
    // is why the row with an empty object fails on the defaulted name.
    const auto skin = [&](const std::string& attachment) {
        return with(R"("skins": { "default": { "a": { "x": )" + attachment + " } } }");
    };
    // The body becomes the animation "Idle" itself, so it may also be something other than an
    // object, as the last row needs.
    const auto anim = [&](const std::string& body) { return with(R"("animations": { "Idle": )" + body + " }"); };
    struct Case
    {
        const char* what;
        std::string text;
        // A case-sensitive piece of the message, chosen to tell the fault apart without fixing the
        // full wording.
        const char* expected;
    };
    // Rows keep everything but the tested rule valid. The odd mesh has three uvs to match its
    // three coordinates, and the index that is too big is 3 where the vertices are 0 to 2. The
    // clip 0,0 4,0 1,1 0,4 turns left at 4,0 and right at 1,1, so it is not convex; the flat one
    // has its three points on a line and encloses nothing. A new rule in the reader needs its own
    // row here.
    const Case cases[] = {
        {"not JSON", "{ \"skelData\": 1, ", "not valid JSON"},
        {"no marker", R"({ "bones": [ { "name": "root" } ] })", "is not a skeleton"},
        {"no bones", R"({ "skelData": 1, "bones": [] })", "has no bone"},
        {"bones not a list", R"({ "skelData": 1, "bones": {} })", "not a list"},
        {"bone without name", R"({ "skelData": 1, "bones": [ {} ] })", "has no name"},
        {"bone name is a number", R"({ "skelData": 1, "bones": [ { "name": 5 } ] })", "not a string"},
        {"duplicate bone", R"({ "skelData": 1, "bones": [ { "name": "root" }, { "name": "root", "parent": "root" } ] })",
         "listed twice"},
        {"root with parent", R"({ "skelData": 1, "bones": [ { "name": "root", "parent": "x" } ] })", "has a parent"},
        {"second root", R"({ "skelData": 1, "bones": [ { "name": "root" }, { "name": "b" } ] })", "has no parent"},
        {"parent after child", R"({ "skelData": 1, "bones": [ { "name": "root" }, { "name": "a", "parent": "b" },
            { "name": "b", "parent": "root" } ] })", "not listed before it"},
        {"bone x is text", R"({ "skelData": 1, "bones": [ { "name": "root", "x": "1" } ] })", "not a number"},
        {"slot of missing bone", "{ \"skelData\": 1, " + bones + R"(, "slots": [ { "name": "a", "bone": "leg" } ] })",
         "bone \"leg\""},
        {"duplicate slot", "{ \"skelData\": 1, " + bones +
                               R"(, "slots": [ { "name": "a", "bone": "arm" }, { "name": "a", "bone": "arm" } ] })",
         "listed twice"},
        {"skin of missing slot", with(R"("skins": { "default": { "zz": {} } })"), "slot \"zz\""},
        {"missing region", skin(R"({ "path": "nothing" })"), "region \"nothing\""},
        {"region name defaults to attachment", skin(R"({})"), "region \"x\""},
        {"attachment not an object", skin("3"), "is not an object"},
        {"mesh odd vertices", skin(R"({ "type": "mesh", "path": "eye", "vertices": [0, 0, 1],
            "uvs": [0, 0, 1], "triangles": [0, 0, 0] })"), "pairs"},
        {"mesh uv count", skin(R"({ "type": "mesh", "path": "eye", "vertices": [0, 0, 1, 0, 1, 1],
            "uvs": [0, 0, 1, 0], "triangles": [0, 1, 2] })"), "u, v pairs"},
        {"mesh partial triangle", skin(R"({ "type": "mesh", "path": "eye", "vertices": [0, 0, 1, 0, 1, 1],
            "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1] })"), "three indices"},
        {"mesh index too big", skin(R"({ "type": "mesh", "path": "eye", "vertices": [0, 0, 1, 0, 1, 1],
            "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 3] })"), "outside its vertices"},
        {"mesh value is text", skin(R"({ "type": "mesh", "path": "eye", "vertices": [0, "0", 1, 0, 1, 1],
            "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2] })"), "not a number"},
        {"clip of two points", skin(R"({ "type": "clipping", "vertices": [0, 0, 1, 1] })"), "three"},
        {"clip not convex", skin(R"({ "type": "clipping", "vertices": [0, 0, 4, 0, 1, 1, 0, 4] })"), "convex"},
        {"clip flat", skin(R"({ "type": "clipping", "vertices": [0, 0, 1, 1, 2, 2] })"), "convex"},
        {"clip end missing", skin(R"({ "type": "clipping", "end": "q", "vertices": [0, 0, 1, 0, 0, 1] })"),
         "slot \"q\""},
        {"anim keys missing bone", anim(R"({ "bones": { "leg": { "rotate": [] } } })"), "bone \"leg\""},
        {"anim unknown timeline", anim(R"({ "bones": { "arm": { "shear": [] } } })"), "not a timeline"},
        {"anim times go back", anim(R"({ "bones": { "arm": { "rotate": [ { "t": 1 }, { "t": 0.5 } ] } } })"),
         "go back"},
        {"anim negative time", anim(R"({ "bones": { "arm": { "translate": [ { "t": -1 } ] } } })"), "before time 0"},
        {"anim unknown curve", anim(R"({ "bones": { "arm": { "scale": [ { "t": 0, "curve": "bezier" } ] } } })"),
         "curve"},
        {"anim keys missing slot", anim(R"({ "slots": { "zz": { "attachment": [] } } })"), "slot \"zz\""},
        {"anim slot colour", anim(R"({ "slots": { "a": { "color": [] } } })"), "not a timeline"},
        {"anim name is a number", anim(R"({ "slots": { "a": { "attachment": [ { "t": 0, "name": 4 } ] } } })"),
         "neither text nor null"},
        {"anim negative duration", anim(R"({ "duration": -1 })"), "negative duration"},
        {"anim not an object", anim("[]"), "not an object"},
    };
    // A failing ASSERT leaves the whole test, so later rows are not tried; the trace names the row
    // that stopped it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // New hooks for each row, or the reports of earlier rows would add to the count checked
        // below.
        FakeHooks hooks;
        auto l = load(hooks, c.text);
        // load() also returns early when the atlas fails, which would leave data null for the
        // wrong reason.
        ASSERT_NE(l.atlas, nullptr);
        EXPECT_EQ(l.data, nullptr);
        // Must be an ASSERT, since the next line reads element 0.
        ASSERT_EQ(hooks.reports.size(), 1u);
        EXPECT_EQ(hooks.reports[0], l.error);
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the file's name.
        EXPECT_EQ(l.error.rfind("Skeleton file \"t/test.json\": ", 0), 0u) << l.error;
        EXPECT_NE(l.error.find(c.expected), std::string::npos) << l.error;
    }
}

TEST(SkeletonJson, MissingSkeletonFileIsReportedOnce)
{
    FakeHooks hooks;
    // Set by hand because load() would store a skeleton file as well. Any path absent from the map
    // makes the read hook return nullopt.
    hooks.files["t/test.atlas"] = SkeletonTest::TestAtlas;
    auto atlas = skel::Atlas::fromFile("t/test.atlas");
    ASSERT_NE(atlas, nullptr);
    skel::SkeletonJson reader(*atlas);
    EXPECT_EQ(reader.readSkeletonDataFile("t/none.json"), nullptr);
    // Comparing the whole vector checks the wording and that nothing else was reported.
    EXPECT_EQ(hooks.reports, (std::vector<std::string>{"Skeleton file \"t/none.json\": cannot be read"}));
}
