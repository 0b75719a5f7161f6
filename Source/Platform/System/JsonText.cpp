/*
 * Parses JSON text with JsonCpp and reports a failure as one line. ParseJson first has
 * JsonNestingDepth scan the text without recursion, so input nested too deep is refused before the
 * reader starts. A reader failure, returned or thrown, goes through OneLine, and the output is
 * reset to null.
 */
#include "Platform/System/JsonText.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace System
{
    namespace
    {
        // JsonCpp reports "* Line 1, Column 15\n  Missing '}' ...\n" and sometimes more
        // lines; the first position and its message make the one line.
        std::string OneLine(const std::string& errors)
        {
            std::istringstream lines(errors);
            std::string line, out;
            int taken = 0;
            while (taken < 2 && std::getline(lines, line))
            {
                size_t from = line.find_first_not_of(" *\t");
                if (from == std::string::npos)
                    continue;
                line = line.substr(from);
                while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                    line.pop_back();
                out += (taken == 0 ? "" : ": ") + line;
                ++taken;
            }
            return out.empty() ? "not valid JSON" : out;
        }
    }

    // Counts open brackets outside strings and comments, without checking that the kinds match, so
    // malformed text gets a depth too. For [{"a":"]"}] the result is 2, as the quoted bracket is
    // skipped.
    int JsonNestingDepth(const char* begin, const char* end)
    {
        const size_t n = static_cast<size_t>(end - begin);
        int depth = 0, deepest = 0;
        for (size_t i = 0; i < n; ++i)
        {
            const char c = begin[i];
            if (c == '"')
            {
                // Stops on the closing quote, which the outer loop then steps over. The character
                // after a backslash is skipped, so an escaped quote does not end the string.
                for (++i; i < n && begin[i] != '"'; ++i)
                    if (begin[i] == '\\')
                        ++i;
            }
            else if (c == '/' && i + 1 < n && begin[i + 1] == '/')
            {
                while (i < n && begin[i] != '\n')
                    ++i;
            }
            else if (c == '/' && i + 1 < n && begin[i + 1] == '*')
            {
                for (i += 2; i + 1 < n && !(begin[i] == '*' && begin[i + 1] == '/'); ++i)
                {
                }
                // After an unclosed comment this moves i to the end or beyond, which ends the
                // scan.
                ++i;  // onto the closing '/'
            }
            else if (c == '[' || c == '{')
                deepest = std::max(deepest, ++depth);
            else if ((c == ']' || c == '}') && depth > 0)
                --depth;
        }
        return deepest;
    }

    bool ParseJson(const char* begin, const char* end, Json::Value& out, std::string& reason, bool keepComments)
    {
        // Cleared before the depth check, so that refusal also leaves no old value behind.
        out = Json::Value();
        if (JsonNestingDepth(begin, end) > MaxJsonDepth)
        {
            reason = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
            return false;
        }
        Json::CharReaderBuilder builder;
        builder["collectComments"] = keepComments;
        std::string errors;
        bool ok = false;
        try
        {
            std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            ok = reader->parse(begin, end, &out, &errors);
        }
        catch (const std::exception& e)
        {
            // The parser's own limits throw; what it read so far is of no use.
            errors = e.what();
            ok = false;
        }
        // On success reason keeps whatever the caller had in it.
        if (ok)
            return true;
        // A failed parse may have filled in part of the value.
        out = Json::Value();
        reason = OneLine(errors);
        return false;
    }
}
