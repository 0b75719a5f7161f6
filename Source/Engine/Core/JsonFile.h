#pragma once
#include <json/json.h>

#include <string>

namespace Engine
{
    // Parses a whole file (a regular file within the size limit). On failure `out` is
    // null and false is returned; the reason goes into `reason` when one is given, else
    // one line naming the file and the reason is printed.
    bool ParseJsonFile(const std::string& path, Json::Value& out, std::string* reason = nullptr);
    // Never throws: nesting past the limit and every parser failure give false and a reason.
    bool ParseJsonText(const std::string& text, Json::Value& out, std::string* errors = nullptr);

    // The document as object files store it: tab indents, 17 digits, a final line end.
    std::string JsonToText(const Json::Value& document);

    // Writes beside the target and renames over it, so a failed write never loses
    // the file that was there. Prints one line naming the file on failure.
    bool WriteJsonFile(const std::string& path, const Json::Value& document);
}
