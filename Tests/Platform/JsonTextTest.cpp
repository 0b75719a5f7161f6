// Parsing JSON that may be hostile: brackets inside texts and comments do not count as
// nesting, nesting up to the limit parses, one level past it is refused with a reason,
// and broken text is a reason too, never an exception.
#include "Platform/System/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
}

TEST(JsonText, NestingIsCountedOutsideTextsAndCommentsAndRefusedPastTheLimit)
{
    const std::string brackets(300, '[');
    struct Case
    {
        const char* what;
        std::string text;
        bool parses;
        const char* reason;  // part of the reason when it does not parse
    };
    const Case cases[] = {
        {"brackets in a text", "{\"a\": \"" + brackets + "\"}", true, ""},
        {"an escaped quote before the brackets", "[\"\\\"" + brackets + "\"]", true, ""},
        {"brackets in a line comment", "// " + brackets + "\n{}", true, ""},
        {"brackets in a block comment", "/* " + brackets + " */ {}", true, ""},
        {"nesting at the limit", Nested(System::MaxJsonDepth), true, ""},
        {"one level past the limit", Nested(System::MaxJsonDepth + 1), false, "nested deeper than 200 levels"},
        {"past the parser's own limit", Nested(5000), false, "nested deeper"},
        {"a number as the deepest value allowed", std::string(System::MaxJsonDepth - 1, '[') + "1" +
                                                      std::string(System::MaxJsonDepth - 1, ']'),
         true, ""},
        {"a number one deeper", std::string(System::MaxJsonDepth, '[') + "1" + std::string(System::MaxJsonDepth, ']'),
         false, "nested deeper than 200 levels"},
        {"a text never closed", "[\"" + brackets, false, "Line 1"},
        {"a comment never closed", "/* " + brackets + " {}", false, "Line 1"},
        {"a lone backslash at the end", "[\"\\", false, "Line 1"},
        {"nothing at all", "", false, "Line 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Json::Value out(7);
        std::string reason;
        EXPECT_EQ(System::ParseJson(c.text.data(), c.text.data() + c.text.size(), out, reason), c.parses) << reason;
        if (c.parses)
            continue;
        EXPECT_TRUE(out.isNull());
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(reason.find('\n'), std::string::npos) << "one line";
    }
}
