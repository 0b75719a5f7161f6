#pragma once
#include <json/json.h>

#include <string>

namespace Engine
{
    // Parses a whole file (a regular file within the size limit). On failure `out` is
    // null and false is returned; the reason goes into `reason` when one is given, else
    // one line naming the file and the reason is printed.
    bool ParseJsonFile(const std::string& path, Json::Value& out, std::string* reason = nullptr);
    // The one line a failed read of `path` prints, given the reason ParseJsonFile gave.
    void PrintJsonFileFailure(const std::string& path, const std::string& reason);
    // Never throws: nesting past the limit and every parser failure give false and a reason.
    bool ParseJsonText(const std::string& text, Json::Value& out, std::string* errors = nullptr);

    // The document as object files store it: tab indents, `"key" : value`, numbers in
    // their shortest form, texts byte for byte, a final line end.
    std::string JsonToText(const Json::Value& document);
    // Writes the whole text beside the real target (a link stays a link, the mode is
    // kept) and renames it over, so a failed write never loses the file that was there.
    // Refuses a document the game could not read back. Prints one line naming the file
    // on failure.
    bool WriteJsonFile(const std::string& path, const Json::Value& document);
}
