#pragma once
// Parsing JSON text that may be hostile: any failure, nesting past our limit included,
// is a false result with a one-line reason, never an exception; and writing it in the
// form of our object files.
#include <json/json.h>

#include <cstddef>
#include <limits>
#include <string>

namespace System
{
    // How deep a value may sit, the root being the first: far deeper than any file of
    // ours (a level nests a dozen levels), far below the point where the parser's
    // recursion or the value's destructor gets into trouble.
    constexpr int MaxJsonDepth = 200;

    // Parses [begin, end) with the reader's default settings (comments allowed);
    // `keepComments` false drops them. On failure `out` is null and `reason` is one line.
    bool ParseJson(const char* begin, const char* end, Json::Value& out, std::string& reason,
                   bool keepComments = true);

    // The document in the form our object files keep: tab indents, `"key" : value`, short
    // arrays of scalars on one line, a final line end; `compact` leaves out every space
    // and line end but the last. Numbers take their shortest form that reads back the
    // same (a double that is exactly a float as the float's), texts keep their bytes.
    // False when the text would pass `limit` bytes; `out` is then of no use.
    bool WriteJsonText(const Json::Value& document, std::string& out, bool compact = false,
                       size_t limit = std::numeric_limits<size_t>::max());
    std::string ShortestNumberText(double value);
    bool IsValidUtf8(const std::string& text);
}
