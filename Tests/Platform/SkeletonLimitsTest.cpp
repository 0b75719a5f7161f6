// Every count of a skeleton or atlas file that scales work has a limit: a file
// exactly at it loads, one past it is refused with one line naming the count.
#include "SkeletonFakeHooks.h"

#include "Platform/Skeleton/JsonCounts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using SkeletonTest::FakeHooks;
using SkeletonTest::load;
using namespace skel::limits;
using namespace std::string_literals;

namespace
{
    std::string list(size_t n, const std::function<std::string(size_t)>& item)
    {
        std::string text;
        for (size_t i = 0; i < n; ++i)
            text += (i ? ", " : "") + item(i);
        return text;
    }

    std::string repeat(size_t n, const std::string& item)
    {
        return list(n, [&](size_t) { return item; });
    }

    std::string number(size_t i) { return std::to_string(i); }

    std::string skeletonOf(const std::string& bones, const std::string& slots, const std::string& skins = "",
                           const std::string& animations = "")
    {
        return R"({ "skelData": 1, "bones": [ )" + bones + R"( ], "slots": [ )" + slots + R"( ], "skins": { )" + skins +
               R"( }, "animations": { )" + animations + " } }";
    }

    const std::string Root = R"({ "name": "root" })";
    const std::string OneSlot = R"({ "name": "s", "bone": "root" })";

    std::string mesh(size_t vertices, size_t triangles)
    {
        return R"({ "type": "mesh", "path": "body", "vertices": [ )" +
               list(vertices, [](size_t i) { return number(i % 7) + ", " + number(i % 5); }) + R"( ], "uvs": [ )" +
               repeat(vertices, "0, 0") + R"( ], "triangles": [ )" + repeat(triangles, "0, 1, 2") + " ] }";
    }

    std::string attachmentsIn(size_t n, size_t from)
    {
        return list(n, [&](size_t i) { return "\"a" + number(from + i) + R"(": { "path": "body" })"; });
    }

    struct Case
    {
        const char* what;
        size_t limit;
        std::function<std::string(size_t)> file;
        const char* noun;   // the line reads "<limit + 1> <noun>..., more than <limit>"
        bool atlas = false; // the file is an atlas, read on its own
    };

    const Case Cases[] = {
        {"bones", MaxBones,
         [](size_t n) {
             return skeletonOf(
                 Root + ", " +
                     list(n - 1, [](size_t i) { return R"({ "name": "b)" + number(i) + R"(", "parent": "root" })"; }),
                 OneSlot);
         },
         "bones"},
        {"slots", MaxSlots,
         [](size_t n) {
             return skeletonOf(
                 Root, list(n, [](size_t i) { return R"({ "name": "s)" + number(i) + R"(", "bone": "root" })"; }));
         },
         "slots"},
        {"skins", MaxSkins,
         [](size_t n) {
             return skeletonOf(Root, OneSlot, list(n, [](size_t i) { return "\"k" + number(i) + "\": {}"; }));
         },
         "skins"},
        {"attachments of one slot", MaxAttachments,
         [](size_t n) { return skeletonOf(Root, OneSlot, R"("default": { "s": { )" + attachmentsIn(n, 0) + " } }"); },
         "attachments of slot \"s\" in skin \"default\""},
        {"attachments over two skins", MaxAttachments,
         [](size_t n) {
             return skeletonOf(Root, OneSlot,
                               R"("one": { "s": { )" + attachmentsIn(n / 2, 0) + R"( } }, "two": { "s": { )" +
                                   attachmentsIn(n - n / 2, n / 2) + " } }");
         },
         "attachments in all skins"},
        {"vertices of a mesh", MaxMeshVertices,
         [](size_t n) { return skeletonOf(Root, OneSlot, R"("default": { "s": { "m": )" + mesh(n, 1) + " } }"); },
         "vertices of attachment \"m\" of slot \"s\" in skin \"default\""},
        {"triangles of a mesh over three vertices", MaxMeshTriangles,
         [](size_t n) { return skeletonOf(Root, OneSlot, R"("default": { "s": { "m": )" + mesh(3, n) + " } }"); },
         "triangles in mesh \"m\" of slot \"s\" in skin \"default\""},
        {"triangles of all meshes", MaxSkeletonTriangles,
         [](size_t n) {
             const size_t meshes = (n + MaxMeshTriangles - 1) / MaxMeshTriangles;
             const std::string slots =
                 list(meshes, [](size_t i) { return R"({ "name": "s)" + number(i) + R"(", "bone": "root" })"; });
             const std::string skin = list(meshes, [&](size_t i) {
                 return "\"s" + number(i) + R"(": { "m": )" +
                        mesh(3, std::min(MaxMeshTriangles, n - i * MaxMeshTriangles)) + " }";
             });
             return skeletonOf(Root, slots, R"("default": { )" + skin + " }");
         },
         "triangles in all meshes"},
        {"points of a clip", MaxClippingPoints,
         [](size_t n) {
             const std::string circle = list(n, [&](size_t i) {
                 const double a = 2 * 3.141592653589793 * static_cast<double>(i) / static_cast<double>(n);
                 return std::to_string(100 * std::cos(a)) + ", " + std::to_string(100 * std::sin(a));
             });
             return skeletonOf(Root, OneSlot,
                               R"("default": { "s": { "c": { "type": "clipping", "vertices": [ )" + circle +
                                   " ] } } }");
         },
         "points in clipping attachment \"c\""},
        {"animations", MaxAnimations,
         [](size_t n) {
             return skeletonOf(Root, OneSlot, "", list(n, [](size_t i) { return "\"a" + number(i) + "\": {}"; }));
         },
         "animations"},
        {"timelines of an animation", MaxTimelines,
         [](size_t n) {
             // One slot timeline, the rest three to a bone.
             const size_t boneTimelines = n - 1, bones = (boneTimelines + 2) / 3;
             const char* const properties[] = {"rotate", "translate", "scale"};
             const std::string boneList = Root + ", " + list(bones, [](size_t i) {
                                              return R"({ "name": "b)" + number(i) + R"(", "parent": "root" })";
                                          });
             const std::string keyed = list(bones, [&](size_t b) {
                 const size_t here = std::min<size_t>(3, boneTimelines - 3 * b);
                 return "\"b" + number(b) + "\": { " +
                        list(here,
                             [&](size_t p) { return std::string("\"") + properties[p] + "\": [ { \"t\": 0 } ]"; }) +
                        " }";
             });
             return skeletonOf(boneList, OneSlot, "",
                               R"("A": { "bones": { )" + keyed +
                                   R"( }, "slots": { "s": { "attachment": [ { "t": 0, "name": null } ] } } })");
         },
         "timelines in animation \"A\""},
        {"keys of a timeline", MaxKeys,
         [](size_t n) {
             return skeletonOf(Root, OneSlot, "", R"("A": { "bones": { "root": { "rotate": [ )" + list(n, [](size_t i) {
                                                      return R"({ "t": )" + number(i) + R"(, "v": 1 })";
                                                  }) + " ] } } }");
         },
         "keys in animation \"A\" bone \"root\" rotate"},
        {"fields of a bone", MaxOtherEntries,
         [](size_t n) {
             return skeletonOf(R"({ "name": "root", )" +
                                   list(n - 1, [](size_t i) { return "\"f" + number(i) + "\": 0"; }) + " }",
                               OneSlot);
         },
         "entries in an entry of \"bones\""},
        {"pages of an atlas", MaxAtlasPages,
         [](size_t n) {
             return R"({ "skelAtlas": 1, "pages": [ )" +
                    list(n,
                         [](size_t i) {
                             return R"({ "file": "p)" + number(i) + R"(.png", "width": 8, "height": 8 })";
                         }) +
                    R"( ], "regions": [ { "name": "r", "page": 0, "x": 0, "y": 0, "w": 8, "h": 8 } ] })";
         },
         "pages", true},
        {"regions of an atlas", MaxAtlasRegions,
         [](size_t n) {
             return R"({ "skelAtlas": 1, "pages": [ { "file": "p.png", "width": 64, "height": 64 } ], "regions": [ )" +
                    list(n,
                         [](size_t i) {
                             return R"({ "name": "r)" + number(i) + R"(", "page": 0, "x": )" + number(i % 64) +
                                    R"(, "y": )" + number(i / 64 % 64) + R"(, "w": 1, "h": 1 })";
                         }) +
                    " ] }";
         },
         "regions", true},
    };
} // namespace

TEST(SkeletonLimits, AFileAtEachLimitLoadsAndOnePastIsRefusedNamingTheCount)
{
    for (const Case& c : Cases)
    {
        for (const size_t n : {c.limit, c.limit + 1})
        {
            SCOPED_TRACE(std::string(c.what) + ": " + std::to_string(n));
            FakeHooks hooks;
            bool loaded = false;
            if (c.atlas)
            {
                hooks.files["t/big.atlas"] = c.file(n);
                loaded = skel::Atlas::fromFile("t/big.atlas") != nullptr;
            }
            else
                loaded = load(hooks, c.file(n)).data != nullptr;

            if (n == c.limit)
            {
                EXPECT_TRUE(loaded);
                EXPECT_TRUE(hooks.reports.empty()) << hooks.reports[0];
                continue;
            }
            EXPECT_FALSE(loaded);
            ASSERT_EQ(hooks.reports.size(), 1u);
            const std::string& line = hooks.reports[0];
            EXPECT_NE(line.find(c.atlas ? "\"t/big.atlas\": " : "\"t/test.json\": "), std::string::npos) << line;
            EXPECT_NE(line.find(": " + std::to_string(n) + " " + c.noun), std::string::npos) << line;
            EXPECT_NE(line.find(", more than " + std::to_string(c.limit)), std::string::npos) << line;
        }
    }
}

// The counting that guards the parser, with small limits: one rule "list" of pairs
// (at most 3), 4 entries in any other list or object, 20 values in all.
TEST(SkeletonLimits, CountingBeforeParsingFollowsTheTextsStructure)
{
    const std::vector<skel::detail::CountRule> rules = {
        {{"list"}, "pairs", 2, 3, [](const std::vector<std::string>& path) { return " in " + path[0]; }},
        {{"deep", "*", "x"}, "xs", 1, 1, nullptr},
    };
    struct Case
    {
        const char* what;
        std::string text;
        std::string line; // empty: within the limits
    };
    const Case cases[] = {
        {"a rule at its limit", R"({"list": [1, 2, 3, 4, 5, 6]})", ""},
        {"a rule one value past, rounded up", R"({"list": [1, 2, 3, 4, 5, 6, 7]})", "4 pairs in list, more than 3"},
        {"a rule's path with a wildcard", R"({"deep": {"a": {"x": [1, 2]}}})", "2 xs, more than 1"},
        {"the same name elsewhere is no rule", R"({"deep": {"list": [1, 2, 3, 4, 5]}})",
         "5 entries in \"list\", more than 4"},
        {"another list at its limit", R"({"other": [1, 2, 3, 4]})", ""},
        {"another object past it", R"({"o": {"a": 1, "b": 2, "c": 3, "d": 4, "e": 5}})",
         "5 entries in \"o\", more than 4"},
        {"an entry of a list", R"({"list": [[1, 2, 3, 4, 5]]})", "5 entries in an entry of \"list\", more than 4"},
        {"the root", R"({"a": 1, "b": 2, "c": 3, "d": 4, "e": 5})", "5 entries in the file, more than 4"},
        {"strings hold no structure",
         R"({"s": "[[1, 2, 3, 4, 5]] {\"a\": 1, \"b\": 2, \"c\": 3, \"d\": 4, \"e\": 5}"})", ""},
        {"comments hold no values", "{\"list\": [1, 2 /* , 3, 4, 5, 6, 7 */ ], // , 8, 9\n \"b\": 1}", ""},
        {"a NUL inside a comment hides nothing", "{\"list\": [1 /* \0 */, 2, 3, 4, 5, 6, 7]}"s,
         "4 pairs in list, more than 3"},
        // The root, its four members and their fifteen or sixteen entries.
        {"20 values", R"({"a": [1, 2, 3, 4], "b": [1, 2, 3, 4], "c": [1, 2, 3, 4], "d": [1, 2, 3]})", ""},
        {"21 values", R"({"a": [1, 2, 3, 4], "b": [1, 2, 3, 4], "c": [1, 2, 3, 4], "d": [1, 2, 3, 4]})",
         "21 values in all, more than 20"},
        {"text cut short inside a long list", R"({"list": [1, 2, 3, 4, 5, 6, 7, 8)", "4 pairs in list, more than 3"},
        {"nesting past the parser's limit is left to it", std::string(300, '[') + std::string(300, ']'), ""},
        {"stray closers are left to the parser", "]]]", ""},
        {"binary", "\0\xff{[\x01,,\0"s, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(skel::detail::countPastLimit(c.text, rules, 4, 20), c.line);
    }
}
