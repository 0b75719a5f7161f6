#include "Engine/Core/JsonReaders.h"

#include <climits>
#include <cstdio>

namespace Engine
{
    JsonCursor::JsonCursor(const Json::Value& container)
    {
        if ((container.isObject() || container.isArray()) && !container.empty())
        {
            current = container.begin();
            last = container.end();
            hasMembers = true;
        }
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
            std::printf("JSON value is not %s; keeping the default\n", expected);
        }

        // Reads up to n floats from the children of the current member.
        template <typename Store>
        void ReadFloats(JsonCursor& it, int n, Store store)
        {
            if (it.AtEnd())
                return;
            const Json::Value& v = it.Value();
            if (v.isObject() || v.isArray())
            {
                int i = 0;
                for (auto child = v.begin(); child != v.end() && i < n; ++child, ++i)
                {
                    float f;
                    if (JsonToFloat(*child, f))
                        store(i, f);
                }
            }
            else
                ReportType("a group of numbers");
            it.Next();
        }
    }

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
        if (v.isNumeric() && v.isConvertibleTo(Json::intValue))
        {
            out = v.asInt();
            return true;
        }
        if (v.isDouble()) // out of the int range: clamp rather than abort
        {
            const double d = v.asDouble();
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
        if (it.AtEnd())
            return;
        JsonToString(it.Value(), out);
        it.Next();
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
        float* channels[4] = {&out.r, &out.g, &out.b, &out.a};
        ReadFloats(it, 4, [&](int i, float f) { *channels[i] = f; });
    }

    void ReadJsonInts5(JsonCursor& it, int out[5])
    {
        if (it.AtEnd())
            return;
        const Json::Value& v = it.Value();
        if (v.isObject() || v.isArray())
        {
            int i = 0;
            for (auto child = v.begin(); child != v.end() && i < 5; ++child, ++i)
                JsonToInt(*child, out[i]);
        }
        else
            ReportType("a group of integers");
        it.Next();
    }

    void ReadJsonObjectType(JsonCursor& it, int& out)
    {
        if (it.AtEnd())
            return;
        const Json::Value& v = it.Value();
        if (v.isString())
        {
            const std::string s = v.asString();
            out = s == "gNULL" ? 0 : s == "gInterectuable" ? 1 : -1;
        }
        else if (!JsonToInt(v, out))
            out = -1;
        it.Next();
    }

    void ReadJsonInt(JsonCursor& it, int& out)
    {
        if (it.AtEnd())
            return;
        JsonToInt(it.Value(), out);
        it.Next();
    }

    void ReadJsonFloat(JsonCursor& it, float& out)
    {
        if (it.AtEnd())
            return;
        JsonToFloat(it.Value(), out);
        it.Next();
    }

    void ReadJsonBool(JsonCursor& it, bool& out)
    {
        if (it.AtEnd())
            return;
        JsonToBool(it.Value(), out);
        it.Next();
    }

    void ReadJsonMat3(JsonCursor& it, glm::mat3& out)
    {
        ReadFloats(it, 9, [&](int i, float f) { out[i / 3][i % 3] = f; });
    }

    void ReadJsonMat4(JsonCursor& it, glm::mat4& out)
    {
        ReadFloats(it, 12, [&](int i, float f) { out[i / 3][i % 3] = f; });
    }

    void ReadJsonStringList(JsonCursor& it, int count, std::vector<std::string>& out)
    {
        if (it.AtEnd())
            return;
        const Json::Value& v = it.Value();
        if (v.isObject() || v.isArray())
        {
            int i = 0;
            for (auto child = v.begin(); child != v.end() && i < count; ++child, ++i)
            {
                std::string s;
                if (JsonToString(*child, s))
                    out.push_back(s);
            }
        }
        else
            ReportType("a list of texts");
        it.Next();
    }
}
