#pragma once
// Parsing JSON text that may be hostile: any failure, nesting past our own limit
// included, is a false result with a one-line reason, never an exception.
#include <json/json.h>

#include <string>

namespace System
{
    // Far deeper than any file of ours (a level nests a dozen levels), far below the
    // point where the parser's recursion or the value's destructor gets into trouble.
    constexpr int MaxJsonDepth = 200;

    // Parses [begin, end) with the reader's default settings (comments allowed);
    // `keepComments` false drops them. On failure `out` is null and `reason` is one line.
    bool ParseJson(const char* begin, const char* end, Json::Value& out, std::string& reason,
                   bool keepComments = true);

    // The deepest nesting of arrays and objects in the text (strings and comments skipped).
    int JsonNestingDepth(const char* begin, const char* end);
}
