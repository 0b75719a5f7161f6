#include "Platform/System/JsonText.h"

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

    int JsonNestingDepth(const char* begin, const char* end)
    {
        int depth = 0, deepest = 0;
        for (const char* p = begin; p < end; ++p)
        {
            switch (*p)
            {
            case '"':
                for (++p; p < end && *p != '"'; ++p)
                    if (*p == '\\')
                        ++p;
                break;
            case '/':
                if (p + 1 < end && p[1] == '/')
                    while (p < end && *p != '\n')
                        ++p;
                else if (p + 1 < end && p[1] == '*')
                {
                    for (p += 2; p + 1 < end && !(p[0] == '*' && p[1] == '/'); ++p)
                    {
                    }
                    ++p;
                }
                break;
            case '[':
            case '{':
                if (++depth > deepest)
                    deepest = depth;
                break;
            case ']':
            case '}':
                if (depth > 0)
                    --depth;
                break;
            default:
                break;
            }
        }
        return deepest;
    }

    bool ParseJson(const char* begin, const char* end, Json::Value& out, std::string& reason, bool keepComments)
    {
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
        if (ok)
            return true;
        out = Json::Value();
        reason = OneLine(errors);
        return false;
    }
}
