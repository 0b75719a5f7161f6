/*
 * Reads the sections of an object file by position instead of by key. A JsonCursor stands on one
 * member; each reader takes that member and steps once, even when the value was refused, so the
 * readers that follow stay in line. Callers must therefore read in stored order. ReadOne serves
 * single values and ReadChildren groups, and both open a JsonPlace so that the JsonTo conversions
 * report a mismatch at the right field.
 */
#include "Engine/Core/JsonReaders.h"

#include "Engine/Core/JsonReport.h"

#include <climits>
#include <cstdio>

namespace Engine
{
    // A null, scalar or empty container leaves hasMembers false, so AtEnd holds without comparing
    // the iterators. The cursor keeps iterators into the container, which must outlive it.
    JsonCursor::JsonCursor(const Json::Value& container)
    {
        if ((container.isObject() || container.isArray()) && !container.empty())
        {
            current = container.begin();
            last = container.end();
            hasMembers = true;
        }
    }

    namespace
    {
        // The member's key, or its index in an array.
        std::string NameOf(const Json::Value::const_iterator& member)
        {
            const std::string key = member.name();
            return key.empty() ? "[" + std::to_string(member.index()) + "]" : key;
        }

    }

    std::string JsonCursor::Name() const
    {
        return AtEnd() ? std::string() : NameOf(current);
    }

    void JsonCursor::Next()
    {
        if (!AtEnd())
            ++current;
    }

    namespace
    {
        void ReportType(const char* expected)
        {
            ReportJson(std::string("JSON value is not ") + expected + "; keeping the default");
        }

        // Children of a group: "Position.x", "Frames.[2]".
        std::string ChildName(const std::string& group, const Json::Value::const_iterator& child)
        {
            const std::string name = NameOf(child);
            // An index follows without a dot: child x of Position is Position.x, child 2 of Frames
            // is Frames[2].
            return group + (name[0] == '[' ? "" : ".") + name;
        }

        // Calls read(value, child name) for up to n children of the current member.
        template <typename Read>
        void ReadChildren(JsonCursor& it, int n, const char* expected, Read read)
        {
            if (it.AtEnd())
                return;
            const Json::Value& v = it.Value();
            const std::string group = it.Name();
            if (v.isObject() || v.isArray())
            {
                // With n at 3, a group of two sets targets 0 and 1 only, and a fourth child is
                // ignored.
                int i = 0;
                for (auto child = v.begin(); child != v.end() && i < n; ++child, ++i)
                {
                    JsonPlace place("field", ChildName(group, child));
                    read(i, *child);
                }
            }
            else
            {
                JsonPlace place("field", group);
                ReportType(expected);
            }
            it.Next();
        }

        // Reads up to n floats from the children of the current member.
        template <typename Store>
        void ReadFloats(JsonCursor& it, int n, Store store)
        {
            ReadChildren(it, n, "a group of numbers", [&](int i, const Json::Value& child) {
                float f;
                // A refused child leaves a gap: its slot keeps the old value and the next child
                // still uses its own index.
                if (JsonToFloat(child, f))
                    store(i, f);
            });
        }

        // Runs one reader over the current member with the member named as the field.
        template <typename Read>
        void ReadOne(JsonCursor& it, Read read)
        {
            if (it.AtEnd())
                return;
            JsonPlace place("field", it.Name());
            read(it.Value());
            it.Next();
        }
    }

    // The keys sort as x, y, z, the order in which ReadJsonVec2 and ReadJsonVec3 assign
    // components.
    Json::Value JsonVec2(glm::vec2 v)
    {
        Json::Value out;
        out["x"] = v.x;
        out["y"] = v.y;
        return out;
    }

    Json::Value JsonVec3(glm::vec3 v)
    {
        Json::Value out = JsonVec2(v);
        out["z"] = v.z;
        return out;
    }

    bool JsonToFloat(const Json::Value& v, float& out)
    {
        // A boolean passes too and becomes 1 or 0, unlike in JsonToInt.
        if (!v.isNumeric() && !v.isBool())
        {
            ReportType("a number");
            return false;
        }
        out = v.asFloat();
        return true;
    }

    bool JsonToInt(const Json::Value& v, int& out)
    {
        // asInt throws for a number outside the int range, so the conversion is tested first. The
        // numeric test keeps out null and booleans, which jsoncpp would call convertible.
        if (v.isNumeric() && v.isConvertibleTo(Json::intValue))
        {
            // 1.5 is read as 1, as it always was; the author hears of it.
            if (!v.isIntegral())
                ReportJson("JSON value is not a whole number; its whole part is taken");
            out = v.asInt();
            return true;
        }
        if (v.isDouble()) // out of the int range: clamp rather than abort
        {
            const double d = v.asDouble();
            // 3000000000 becomes INT_MAX and -3000000000 becomes INT_MIN; neither prints a line.
            out = d < 0 ? INT_MIN : INT_MAX;
            return true;
        }
        ReportType("an integer");
        return false;
    }

    bool JsonToBool(const Json::Value& v, bool& out)
    {
        if (!v.isBool() && !v.isNumeric())
        {
            ReportType("a boolean");
            return false;
        }
        out = v.asBool();
        return true;
    }

    bool JsonToString(const Json::Value& v, std::string& out)
    {
        // Only groups are refused: a number or boolean is taken as its text, and null becomes an
        // empty text.
        if (v.isObject() || v.isArray())
        {
            ReportType("a text");
            return false;
        }
        out = v.asString();
        return true;
    }

    void ReadJsonString(JsonCursor& it, std::string& out)
    {
        ReadOne(it, [&](const Json::Value& v) { JsonToString(v, out); });
    }

    void ReadJsonVec2(JsonCursor& it, glm::vec2& out)
    {
        ReadFloats(it, 2, [&](int i, float f) { out[i] = f; });
    }

    void ReadJsonVec3(JsonCursor& it, glm::vec3& out)
    {
        ReadFloats(it, 3, [&](int i, float f) { out[i] = f; });
    }

    void ReadJsonVec4(JsonCursor& it, glm::vec4& out)
    {
        ReadFloats(it, 4, [&](int i, float f) { out[i] = f; });
    }

    void ReadJsonColor(JsonCursor& it, ColorRGBA& out)
    {
        // Values go in by position, not by child name: the first child fills r and the fourth a.
        float* channels[4] = {&out.r, &out.g, &out.b, &out.a};
        ReadFloats(it, 4, [&](int i, float f) { *channels[i] = f; });
    }

    void ReadJsonInts5(JsonCursor& it, int out[5])
    {
        ReadChildren(it, 5, "a group of integers", [&](int i, const Json::Value& child) { JsonToInt(child, out[i]); });
    }

    void ReadJsonObjectType(JsonCursor& it, int& out)
    {
        // Unlike the other readers, this one overwrites the target with -1 on an unknown name or a
        // wrong type. The target stays as it was only when the cursor is at its end.
        ReadOne(it, [&](const Json::Value& v) {
            if (v.isString())
            {
                const std::string s = v.asString();
                out = s == "gNULL" ? 0 : s == "gInterectuable" ? 1 : -1;
            }
            else if (!v.isNumeric())
                out = -1; // the caller's line says what is wrong
            else if (!JsonToInt(v, out))
                out = -1;
        });
    }

    void ReadJsonInt(JsonCursor& it, int& out)
    {
        ReadOne(it, [&](const Json::Value& v) { JsonToInt(v, out); });
    }

    void ReadJsonFloat(JsonCursor& it, float& out)
    {
        ReadOne(it, [&](const Json::Value& v) { JsonToFloat(v, out); });
    }

    void ReadJsonBool(JsonCursor& it, bool& out)
    {
        ReadOne(it, [&](const Json::Value& v) { JsonToBool(v, out); });
    }

    void ReadJsonMat3(JsonCursor& it, glm::mat3& out)
    {
        // Value i goes to column i / 3 and row i % 3, since glm indexes columns first: value 5
        // lands in column 1, row 2.
        ReadFloats(it, 9, [&](int i, float f) { out[i / 3][i % 3] = f; });
    }

    void ReadJsonMat4(JsonCursor& it, glm::mat4& out)
    {
        // Three values per column again, so value 10 lands in column 3, row 1.
        ReadFloats(it, 12, [&](int i, float f) { out[i / 3][i % 3] = f; });
    }

    void ReadJsonStringList(JsonCursor& it, int count, std::vector<std::string>& out)
    {
        // The list is appended to, not cleared, and a refused entry is left out, so later texts
        // move up one place.
        ReadChildren(it, count, "a list of texts", [&](int, const Json::Value& child) {
            std::string s;
            if (JsonToString(child, s))
                out.push_back(s);
        });
    }
}
