#pragma once
// Checked access to the members of the runtime's JSON files: every wrong type or
// value becomes one message instead of a JsonCpp exception.
#include <json/json.h>

#include <string>

namespace skel::detail
{
    bool parseJson(const std::string& text, Json::Value& root, std::string& error);

    class JsonFields
    {
    public:
        // Keeps only the first failure; later calls return defaults.
        bool fail(const std::string& message);
        bool ok() const { return error.empty(); }
        const std::string& message() const { return error; }

        // A member that is absent gives the default; present with a wrong type fails.
        float number(const Json::Value& object, const char* key, float fallback, const std::string& where);
        int integer(const Json::Value& object, const char* key, int fallback, const std::string& where);
        std::string text(const Json::Value& object, const char* key, const std::string& fallback,
                         const std::string& where);
        // The member must be present and have the type.
        const Json::Value& array(const Json::Value& object, const char* key, const std::string& where,
                                 bool required = true);
        const Json::Value& object(const Json::Value& object, const char* key, const std::string& where,
                                  bool required = true);

    private:
        std::string error;
    };

    // Safe member lookup: null unless parent is an object holding key.
    const Json::Value& member(const Json::Value& parent, const char* key);
}
