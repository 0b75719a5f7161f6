// The writer of our object files: the same layout as JsonCpp's tab-indented styled
// writer (the form the authored files have), numbers in the shortest text that reads
// back to the same value, texts byte for byte, a compact form, and a size limit.
#include "Platform/System/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace
{
    Json::Value Parse(const std::string& text)
    {
        Json::Value value;
        std::string reason;
        EXPECT_TRUE(System::ParseJson(text.data(), text.data() + text.size(), value, reason)) << reason;
        return value;
    }

    std::string Styled(const Json::Value& value)
    {
        std::string text;
        EXPECT_TRUE(System::WriteJsonText(value, text));
        return text;
    }

    std::string LibraryStyled(const Json::Value& value)
    {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        Json::StyledStreamWriter writer("\t");
#pragma GCC diagnostic pop
        std::ostringstream out;
        writer.write(out, value);
        return out.str();
    }

    std::string Numbers(int count)
    {
        std::string text = "[";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + std::to_string(i);
        return text + "]";
    }
}

// Documents without real numbers and without bytes past ASCII, where the library's
// styled writer and ours must agree to the byte: the layout rules on their edges.
TEST(JsonWriter, LaysOutEveryDocumentAsTheLibrarysStyledWriterDoes)
{
    struct Case
    {
        const char* what;
        std::string json;
    };
    const std::string margin(62, 'm'); // with "[ \"", "\" ]" this array is 68 wide
    const Case cases[] = {
        {"an object of scalars", R"({"b": 1, "a": "x", "c": true, "d": null, "e": -7, "f": 18446744073709551615})"},
        {"nested objects and empty ones", R"({"Childs": {"A": {"EType": 0, "ZComponents": {}}}, "Name": "A"})"},
        {"a short array of scalars", R"({"MusicNamme": ["World1Theme"], "Two": [1, "two", false, null]})"},
        {"empty containers inside a short array", R"({"a": [[], {}, 3]})"},
        {"24 elements stay on one line", "{\"a\": " + Numbers(24) + "}"},
        {"25 elements do not", "{\"a\": " + Numbers(25) + "}"},
        {"a text just under the margin", "{\"a\": [\"" + margin + "\"]}"},
        {"a text at the margin", "{\"a\": [\"" + margin + "mmmmmm\"]}"},
        {"arrays of objects and of arrays", R"({"a": [{"x": 1}, [1, 2], [[3]], 4], "b": [[]]})"},
        {"an array at the root", R"([1, {"a": [2]}, [3, [4]]])"},
        {"a scalar at the root", R"("alone")"},
        {"texts that need escapes", R"({"q\"k": "tab\t nl\n cr\r bs\\ ff\f bell\u0007 del\u007f slash/"})"},
        {"comments before, beside and after", "// head\n{\n\t// before\n\t\"a\" : 1, // beside\n\t\"b\" : [ 1, 2 ]\n}"},
        {"a comment in an array", "{\"a\": [1, // one\n 2]}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Json::Value value = Parse(c.json);
        EXPECT_EQ(Styled(value), LibraryStyled(value));
    }
}

TEST(JsonWriter, NumbersTakeTheirShortestFormThatReadsBackTheSame)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {2.6f, "2.6"},          // a float a component wrote, not 2.5999999046325684
        {520.0f, "520.0"},      // whole reals keep their point, as authored
        {-19.888889f, "-19.88889"},
        {0.1, "0.1"},           // a double that is no float keeps every digit it needs
        {2.2000000000000002, "2.2"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e-5f, "1e-05"},
        {0.0001f, "0.0001"},
        {1e20, "1e+20"},
        {1e16, "10000000000000000.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "1e+9999"},
        {-std::numeric_limits<double>::infinity(), "-1e+9999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System::ShortestNumberText(c.value), c.text) << c.text;
}

// Any float written and read back is the same float; any double the same double.
TEST(JsonWriter, EveryNumberReadsBackToTheValueWritten)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i)
    {
        const std::uint64_t bits = random();
        float single;
        const std::uint32_t low = static_cast<std::uint32_t>(bits);
        std::memcpy(&single, &low, sizeof single);
        double wide;
        std::memcpy(&wide, &bits, sizeof wide);
        for (const double value : {static_cast<double>(single), wide})
        {
            if (!std::isfinite(value))
                continue;
            const std::string text = System::ShortestNumberText(value);
            const Json::Value back = Parse("[" + text + "]")[0];
            ASSERT_TRUE(back.isDouble()) << text;
            ASSERT_EQ(back.asFloat(), static_cast<float>(value)) << text;
            if (static_cast<double>(static_cast<float>(value)) != value)
                ASSERT_EQ(back.asDouble(), value) << text;
        }
    }
}

// A text's bytes are written as they are, valid UTF-8 or not: the library's writer
// swallowed the "(" after a broken sequence into one character.
TEST(JsonWriter, TextsKeepTheirBytes)
{
    using namespace std::string_literals;
    const std::string texts[] = {"Caf\xC3\xA9", "Bad\xE8(name", "\xFF\xFE", "cut \xE2\x82", "nul\0inside"s};
    for (const std::string& text : texts)
    {
        Json::Value document(Json::objectValue);
        document[text] = text;
        const std::string written = Styled(document);
        const Json::Value back = Parse(written);
        ASSERT_EQ(back.getMemberNames().size(), 1u);
        EXPECT_EQ(back.getMemberNames()[0], text);
        EXPECT_EQ(back[text].asString(), text);
    }
}

TEST(JsonWriter, CompactFormHasNoSpacesAndReadsBackTheSame)
{
    const Json::Value value = Parse(R"({"a": [1, 2.5, {"b": "c d"}], "e": {}, "f": [], "g": {"h": null}})");
    std::string compact;
    ASSERT_TRUE(System::WriteJsonText(value, compact, true));
    EXPECT_EQ(compact, "{\"a\":[1,2.5,{\"b\":\"c d\"}],\"e\":{},\"f\":[],\"g\":{\"h\":null}}\n");
    EXPECT_EQ(Parse(compact), value);
}

TEST(JsonWriter, RefusesATextPastTheLimit)
{
    const Json::Value value = Parse(R"({"a": [1, 2, 3], "b": "0123456789"})");
    const std::string styled = Styled(value);
    std::string out;
    EXPECT_TRUE(System::WriteJsonText(value, out, false, styled.size()));
    EXPECT_EQ(out, styled);
    EXPECT_FALSE(System::WriteJsonText(value, out, false, styled.size() - 1));
    // The final line end counts.
    std::string compact;
    ASSERT_TRUE(System::WriteJsonText(value, compact, true));
    EXPECT_FALSE(System::WriteJsonText(value, out, true, compact.size() - 1));
}

TEST(JsonWriter, TellsValidUtf8FromBrokenSequences)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"ASCII", "plain(name)", true},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"a lead byte before ASCII", "Bad\xE8(", false},
        {"a sequence cut at the end", "cut \xE2\x82", false},
        {"a lone continuation byte", "\x80", false},
        {"an overlong slash", "\xC0\xAF", false},
        {"a UTF-16 surrogate", "\xED\xA0\x80", false},
        {"past the last code point", "\xF4\x90\x80\x80", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System::IsValidUtf8(c.text), c.valid) << c.what;
}
