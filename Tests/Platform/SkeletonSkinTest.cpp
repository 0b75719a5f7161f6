/*
 * Loads a small three-slot skeleton from inline JSON and checks which attachment each slot shows
 * as skins change. Region names stand for the attachments: each skin maps a slot to a different
 * path, so the name reveals which skin supplied it. Both tests load their own skeleton, so no skin
 * choice carries over between them.
 */
#include "SkeletonFakeHooks.h"

#include <gtest/gtest.h>

using SkeletonTest::FakeHooks;
using SkeletonTest::load;

namespace
{
    // The cap differs per skin; the stem only exists in the default skin; "spots" only in "Mushroom".
    const char* const SkinnedSkeleton = R"({ "skelData": 1, "bones": [ { "name": "root" } ],
        "slots": [ { "name": "stem", "bone": "root", "attachment": "stem" },
                   { "name": "cap", "bone": "root", "attachment": "cap" },
                   { "name": "spots", "bone": "root", "attachment": "spots" } ],
        "skins": {
            "default": { "stem": { "stem": { "path": "body" } }, "cap": { "cap": { "path": "body" } } },
            "Mushroom": { "cap": { "cap": { "path": "eye" } }, "spots": { "spots": { "path": "quad" } } },
            "MushroomJelly": { "cap": { "cap": { "path": "quad" } } } } })";

    // Returns a std::string so that EXPECT_EQ compares the text, not pointers. A slot without an
    // attachment and one whose attachment is not a region give the same result.
    std::string regionOf(const skel::Slot& slot)
    {
        const skel::RegionAttachment* region = slot.attachment ? slot.attachment->asRegion() : nullptr;
        return region ? region->region->name : "";
    }
}

TEST(SkeletonSkin, AttachmentsResolveThroughTheSkinThenTheDefaultSkin)
{
    FakeHooks hooks;
    auto l = load(hooks, SkinnedSkeleton);
    ASSERT_NE(l.skeleton, nullptr) << l.error;
    skel::Skeleton& s = *l.skeleton;
    const skel::Slot& stem = *s.findSlot("stem");
    const skel::Slot& cap = *s.findSlot("cap");
    const skel::Slot& spots = *s.findSlot("spots");
    struct Case
    {
        const char* skin;
        const char* stem;
        const char* cap;
        const char* spots;
    };
    // The rows run in order on one skeleton. For "Mushroom", cap gives "eye" from the skin itself,
    // while stem, missing there, falls back to the default's "body". The second "Mushroom" row
    // must follow a different skin, or it would only repeat the current one.
    const Case cases[] = {
        {"default", "body", "body", ""},
        {"Mushroom", "body", "eye", "quad"},
        {"MushroomJelly", "body", "quad", ""},  // spots return when a skin that has them comes back
        {"Mushroom", "body", "eye", "quad"},
    };
    EXPECT_EQ(regionOf(cap), "body");  // no skin yet: the default skin
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        ASSERT_TRUE(s.setSkin(std::string(c.skin)));
        EXPECT_EQ(regionOf(stem), c.stem);
        EXPECT_EQ(regionOf(cap), c.cap);
        EXPECT_EQ(regionOf(spots), c.spots);
    }
}

TEST(SkeletonSkin, SameSkinAgainKeepsAnimatedAttachmentsAndUnknownSkinChangesNothing)
{
    FakeHooks hooks;
    auto l = load(hooks, SkinnedSkeleton);
    ASSERT_NE(l.skeleton, nullptr) << l.error;
    skel::Skeleton& s = *l.skeleton;
    ASSERT_TRUE(s.setSkin(std::string("Mushroom")));
    skel::Slot& cap = *s.findSlot("cap");
    s.setAttachment(cap, "");  // an animation hid the cap
    // Applying the skin afresh would bring the cap back as "eye"; the call still has to return
    // true.
    EXPECT_TRUE(s.setSkin(std::string("Mushroom")));  // a driver that sets the skin every frame
    EXPECT_EQ(cap.attachment, nullptr);

    const skel::Skin* before = s.getSkin();
    EXPECT_FALSE(s.setSkin(std::string("Ambrosia")));
    EXPECT_EQ(s.getSkin(), before);
    EXPECT_EQ(l.data->findSkin("Ambrosia"), nullptr);
}
