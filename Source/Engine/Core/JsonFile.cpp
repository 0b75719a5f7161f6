#include "Engine/Core/JsonFile.h"

#include "Platform/System/BoundedFile.h"
#include "Platform/System/FileReplace.h"
#include "Platform/System/JsonText.h"
#include "Platform/System/Path.h"

#include <cstdio>

namespace
{
    // The text a file of the document gets: tab indents as authored while they fit the
    // read limit, else compact, so any level the game could read can be saved and read
    // again. False when even the compact text would not fit.
    bool JsonFileText(const Json::Value& document, std::string& text)
    {
        return System::WriteJsonText(document, text, false, System::MaxJsonFileBytes) ||
               System::WriteJsonText(document, text, true, System::MaxJsonFileBytes);
    }
}

namespace Engine
{
    bool ParseJsonText(const std::string& text, Json::Value& out, std::string* errors)
    {
        std::string reason;
        const bool ok = System::ParseJson(text.data(), text.data() + text.size(), out, reason);
        // A success also empties the caller's string, so no older reason is left in it.
        if (errors)
            *errors = ok ? std::string() : reason;
        return ok;
    }

    bool ParseJsonFile(const std::string& path, Json::Value& out, std::string* reason)
    {
        out = Json::Value();
        std::string text, why;
        if (System::ReadBoundedFile(System::NativePath(path), text, &why, System::MaxJsonFileBytes))
        {
            if (ParseJsonText(text, out, &why))
                return true;
            why = "is not valid JSON (" + why + ")";
        }
        if (reason)
            *reason = why;
        else
            PrintJsonFileFailure(path, why);
        return false;
    }

    void PrintJsonFileFailure(const std::string& path, const std::string& reason)
    {
        // The line that names a file that is not there stays as it was.
        if (reason == "does not exist")
            std::printf("Cannot open \"%s\"\n", path.c_str());
        else
            std::printf("\"%s\" %s\n", path.c_str(), reason.c_str());
    }

    std::string JsonToText(const Json::Value& document)
    {
        std::string text;
        System::WriteJsonText(document, text);
        return text;
    }

    bool WriteJsonFile(const std::string& path, const Json::Value& document)
    {
        std::string text;
        if (!JsonFileText(document, text))
        {
            std::printf("Not saving \"%s\": even written compactly it would be larger than %llu bytes, more "
                        "than the game reads; the file keeps its bytes\n",
                        path.c_str(), static_cast<unsigned long long>(System::MaxJsonFileBytes));
            return false;
        }
        std::string why;
        if (System::ReplaceFile(System::NativePath(path), text, why))
            return true;
        std::printf("Could not write \"%s\": it %s; the file keeps its bytes\n", path.c_str(), why.c_str());
        return false;
    }
}
