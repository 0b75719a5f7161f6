#pragma once
// Positional readers for object files. JSON objects keep their members sorted by
// key, and every component reads its section member by member in that order.
#include "Engine/Graphics/ColorRGBA.h"

#include <json/json.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>


namespace Engine
{
    // Walks the members of one JSON object (or array) in stored order.
    class JsonCursor
    {
    public:
        JsonCursor() = default; // already at the end: a section written as 0
        explicit JsonCursor(const Json::Value& container);

        bool AtEnd() const { return !hasMembers || current == last; }
        const Json::Value& Value() const { return *current; }
        std::string Key() const { return current.name(); }
        // The key, or "[index]" in an array: how report lines name the member.
        std::string Name() const;
        void Next();

    private:
        Json::Value::const_iterator current;
        Json::Value::const_iterator last;
        bool hasMembers = false;
    };

    // Each reader consumes the current member into its target and moves on. A member
    // that is missing, too short or of the wrong type leaves the target unchanged
    // (a wrong type prints one line).
    void ReadJsonString(JsonCursor& it, std::string& out);
    void ReadJsonVec2(JsonCursor& it, glm::vec2& out);
    void ReadJsonVec3(JsonCursor& it, glm::vec3& out);
    void ReadJsonVec4(JsonCursor& it, glm::vec4& out);
    void ReadJsonColor(JsonCursor& it, ColorRGBA& out);
    void ReadJsonInts5(JsonCursor& it, int out[5]);
    void ReadJsonObjectType(JsonCursor& it, int& out);
    void ReadJsonInt(JsonCursor& it, int& out);
    void ReadJsonFloat(JsonCursor& it, float& out);
    void ReadJsonBool(JsonCursor& it, bool& out);
    void ReadJsonMat3(JsonCursor& it, glm::mat3& out);
    // 12 values: rows 0..2 of columns 0..3; row 3 is left as it was.
    void ReadJsonMat4(JsonCursor& it, glm::mat4& out);
    void ReadJsonStringList(JsonCursor& it, int count, std::vector<std::string>& out);

    // The writers' side: vectors as {"x", "y"(, "z")} objects, the shape the readers take.
    Json::Value JsonVec2(glm::vec2 v);
    Json::Value JsonVec3(glm::vec3 v);

    // Value conversions that check the type first; false (and the target untouched) on a mismatch.
    bool JsonToFloat(const Json::Value& v, float& out);
    bool JsonToInt(const Json::Value& v, int& out);
    bool JsonToBool(const Json::Value& v, bool& out);
    bool JsonToString(const Json::Value& v, std::string& out);
}
