#include "SkeletonFakeHooks.h"

#include <gtest/gtest.h>

#include <algorithm>

using SkeletonTest::FakeHooks;

// The page files are looked up next to the atlas: "HeroA.png" in "art/hero/Hero.atlas" becomes
// "art/hero/HeroA.png". The atlas owns the textures, so the inner block ends its life before the
// disposals are counted.
TEST(SkeletonAtlas, ReadsPagesAndRegionsAndMakesOneTexturePerPage)
{
    FakeHooks hooks;
    hooks.files["art/hero/Hero.atlas"] = R"({ "skelAtlas": 1,
        "pages": [ { "file": "HeroA.png", "width": 200, "height": 100 },
                   { "file": "HeroB.png", "width": 64, "height": 64 } ],
        "regions": [ { "name": "body", "page": 0, "x": 50, "y": 25, "w": 100, "h": 50 },
                     { "name": "gun", "page": 1, "x": 0, "y": 0, "w": 64, "h": 64 } ] })";
    {
        auto atlas = skel::Atlas::fromFile("art/hero/Hero.atlas");
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(hooks.created, (std::vector<std::string>{"art/hero/HeroA.png", "art/hero/HeroB.png"}));
        ASSERT_EQ(atlas->getPages().size(), 2u);
        EXPECT_EQ(atlas->getPages()[0]->rendererObject, &hooks.textureTag);

        const skel::AtlasRegion* body = atlas->findRegion("body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->page, atlas->getPages()[0].get());
        // Pixels divided by the page size: 50 / 200 and 25 / 100 for the first corner, (50 + 100)
        // / 200 and (25 + 50) / 100 for the second.
        EXPECT_FLOAT_EQ(body->u, 0.25f);
        EXPECT_FLOAT_EQ(body->v, 0.25f);
        EXPECT_FLOAT_EQ(body->u2, 0.75f);
        EXPECT_FLOAT_EQ(body->v2, 0.75f);
        EXPECT_EQ(atlas->findRegion("gun")->page, atlas->getPages()[1].get());
        EXPECT_EQ(atlas->findRegion("missing"), nullptr);
        EXPECT_EQ(hooks.disposed, 0);
    }
    // One disposal for each of the two pages, made when the atlas was destroyed at the end of the
    // block.
    EXPECT_EQ(hooks.disposed, 2);
    EXPECT_TRUE(hooks.reports.empty());
}

TEST(SkeletonAtlas, BadFilesGiveNoAtlasNoTextureAndOneLineNamingTheFile)
{
    struct Case
    {
        const char* what;
        const char* text;  // null: the file does not exist
        const char* expected;
    };
    const Case cases[] = {
        {"missing file", nullptr, "cannot be read"},
        {"not JSON", "{ pages: ", "not valid JSON"},
        {"no marker", R"({ "pages": [], "regions": [] })", "is not an atlas"},
        {"no pages", R"({ "skelAtlas": 1, "pages": [], "regions": [] })", "has no page"},
        {"page without size", R"({ "skelAtlas": 1, "pages": [ { "file": "a.png" } ], "regions": [] })", "no size"},
        {"width is text", R"({ "skelAtlas": 1, "pages": [ { "file": "a.png", "width": "big", "height": 4 } ],
            "regions": [] })", "not a number"},
        {"bad page index", R"({ "skelAtlas": 1, "pages": [ { "file": "a.png", "width": 8, "height": 8 } ],
            "regions": [ { "name": "r", "page": 1, "x": 0, "y": 0, "w": 4, "h": 4 } ] })", "page 1"},
        {"duplicate region", R"({ "skelAtlas": 1, "pages": [ { "file": "a.png", "width": 8, "height": 8 } ],
            "regions": [ { "name": "r", "page": 0, "x": 0, "y": 0, "w": 4, "h": 4 },
                         { "name": "r", "page": 0, "x": 4, "y": 4, "w": 4, "h": 4 } ] })", "listed twice"},
        {"regions not a list", R"({ "skelAtlas": 1, "pages": [ { "file": "a.png", "width": 8, "height": 8 } ],
            "regions": 3 })", "not a list"},
        {"root is a list", R"([1, 2])", "is not an atlas"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeHooks hooks;
        if (c.text)
            hooks.files["x/bad.atlas"] = c.text;
        std::string error;
        EXPECT_EQ(skel::Atlas::fromFile("x/bad.atlas", &error), nullptr);
        EXPECT_TRUE(hooks.created.empty());
        EXPECT_EQ(hooks.disposed, 0);
        ASSERT_EQ(hooks.reports.size(), 1u);
        EXPECT_EQ(hooks.reports[0], error);
        EXPECT_NE(error.find("\"x/bad.atlas\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The atlas loads; what cannot be drawn is named in one line and marked, the rest draws.
TEST(SkeletonAtlas, RegionsOffTheirPageOrOnAnImageOfAnotherSizeAreNamedOnceAndNotDrawn)
{
    const auto atlas = [](const std::string& regions) {
        return R"({ "skelAtlas": 1, "pages": [ { "file": "a.png", "width": 8, "height": 8 },
            { "file": "b.png", "width": 4, "height": 4 } ], "regions": [ )" + regions +
               R"(, { "name": "other", "page": 1, "x": 0, "y": 0, "w": 4, "h": 4 } ] })";
    };
    const std::string good = R"({ "name": "ok", "page": 0, "x": 0, "y": 0, "w": 8, "h": 8 })";
    const auto region = [](const char* name, int x, int y, int w, int h) {
        return std::string(R"({ "name": ")") + name + R"(", "page": 0, "x": )" + std::to_string(x) +
               ", \"y\": " + std::to_string(y) + ", \"w\": " + std::to_string(w) + ", \"h\": " +
               std::to_string(h) + " }";
    };
    struct Case
    {
        const char* what;
        std::string text;
        std::pair<int, int> imageA;  // what the hook loads for a.png; 0 x 0: not known
        const char* line;            // null: no line
        std::vector<std::string> notDrawn;
    };
    const Case cases[] = {
        {"all fits", atlas(good), {8, 8}, nullptr, {}},
        {"image size unknown", atlas(good), {0, 0}, nullptr, {}},
        {"past the right edge", atlas(good + ", " + region("r", 6, 0, 4, 4)), {8, 8},
         "region \"r\" (x 6, y 0, 4 x 4) lies outside its page \"a.png\" (8 x 8); it is not drawn", {"r"}},
        {"past the bottom edge by one", atlas(region("r", 0, 4, 4, 5)), {8, 8}, "(x 0, y 4, 4 x 5) lies outside",
         {"r"}},
        {"no width", atlas(region("r", 0, 0, 0, 4)), {8, 8}, "lies outside its page", {"r"}},
        {"left of the page", atlas(region("r", -1, 0, 2, 2)), {8, 8}, "(x -1, y 0, 2 x 2)", {"r"}},
        {"two off the page", atlas(region("r", 7, 7, 2, 2) + ", " + good + ", " + region("s", 9, 0, 1, 1)),
         {8, 8}, "region \"r\" (x 7, y 7, 2 x 2) lies outside its page \"a.png\" (8 x 8); it is not drawn "
                 "(2 regions in all)", {"r", "s"}},
        {"image twice as wide", atlas(good), {16, 8},
         "page \"a.png\" is 8 x 8 in the atlas but its image is 16 x 8; its regions are not drawn", {"ok"}},
        {"image shorter, and a region off the page", atlas(good + ", " + region("r", 8, 0, 1, 1)), {8, 4},
         "its image is 8 x 4; its regions are not drawn; region \"r\" (x 8, y 0, 1 x 1) lies outside",
         {"ok", "r"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeHooks hooks;
        hooks.files["x/a.atlas"] = c.text;
        hooks.imageSizes["x/a.png"] = c.imageA;
        hooks.imageSizes["x/b.png"] = {4, 4};
        auto loaded = skel::Atlas::fromFile("x/a.atlas");
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(hooks.created.size(), 2u);
        if (!c.line)
            EXPECT_TRUE(hooks.reports.empty());
        else
        {
            ASSERT_EQ(hooks.reports.size(), 1u);
            EXPECT_EQ(hooks.reports[0].rfind("Skeleton atlas \"x/a.atlas\": ", 0), 0u) << hooks.reports[0];
            EXPECT_NE(hooks.reports[0].find(c.line), std::string::npos) << hooks.reports[0];
        }
        for (const skel::AtlasRegion& r : loaded->getRegions())
        {
            const bool listed = std::find(c.notDrawn.begin(), c.notDrawn.end(), r.name) != c.notDrawn.end();
            EXPECT_EQ(r.drawable, !listed) << r.name;
        }
    }
}

TEST(SkeletonAtlas, PageTextureNameIsTheFileNameUpToItsFirstDot)
{
    // The folder is cut off first, so the dot in "a.b/" does not count. A dot that starts the name
    // is skipped too: ".hidden.png" gives ".hidden", while "c.d.png" gives "c".
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/Menu.png", "Menu"},
        {"x/.hidden.png", ".hidden"},
        {"dir/noext", "noext"},
        {"a.b/c.d.png", "c"},
        {"Plain.png", "Plain"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(skel::pageTextureName(path), name) << path;
}

TEST(SkeletonAtlas, DefaultFileHookReadsFromDiskAndMissesCleanly)
{
    // A missing file is an empty optional, which keeps it distinct from a file that exists but has
    // no content.
    EXPECT_FALSE(skel::readWholeFile("no/such/file.atlas").has_value());
    const std::string path = testing::TempDir() + "skeleton_atlas_disk.txt";
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("abc", f);
        // Closing flushes the text to disk, so it has to happen before the file is read back.
        std::fclose(f);
    }
    // With value_or a failed read shows up as a wrong text instead of an exception.
    EXPECT_EQ(skel::readWholeFile(path).value_or(""), "abc");
    std::remove(path.c_str());
}

TEST(SkeletonAtlas, DefaultHooksPrintOneLineAndEmptyHooksActAsDefaults)
{
    {
        // These hooks apply until the end of the block. The default report goes to standard
        // output, so the capture has to start before the atlas is loaded.
        skel::ScopedHooks defaults(skel::defaultHooks());
        testing::internal::CaptureStdout();
        EXPECT_EQ(skel::Atlas::fromFile("no/such/Hero.atlas"), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Skeleton atlas \"no/such/Hero.atlas\": cannot be read\n");
    }
    const std::string path = testing::TempDir() + "skeleton_empty_hooks.atlas";
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(SkeletonTest::TestAtlas, f);
        std::fclose(f);
    }
    {
        // No hook is set here, yet the file is still read. The atlas is declared after the hooks
        // and so is destroyed before them, while they are still in place.
        skel::ScopedHooks empty{skel::Hooks{}};
        auto atlas = skel::Atlas::fromFile(path);  // read from disk, no texture made
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->getPages()[0]->rendererObject, nullptr);
    }
    std::remove(path.c_str());
}
