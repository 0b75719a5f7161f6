#pragma once
#include <json/json.h>

#include <string>

namespace Engine
{
    // Parses a whole file. On failure the reader's message is printed and `out`
    // holds what could be read (normally nothing); returns false.
    bool ParseJsonFile(const std::string& path, Json::Value& out);
    bool ParseJsonText(const std::string& text, Json::Value& out, std::string* errors = nullptr);

    // The document as object files store it: tab indents, 17 digits, a final line end.
    std::string JsonToText(const Json::Value& document);

    // Writes beside the target and renames over it, so a failed write never loses
    // the file that was there. Prints one line naming the file on failure.
    bool WriteJsonFile(const std::string& path, const Json::Value& document);
}
