#include "Engine/Core/JsonFile.h"

#include "Platform/System/BoundedFile.h"
#include "Platform/System/JsonText.h"
#include "Platform/System/Path.h"

#include <cstdio>
#include <fstream>

namespace Engine
{
    bool ParseJsonText(const std::string& text, Json::Value& out, std::string* errors)
    {
        std::string reason;
        const bool ok = System::ParseJson(text.data(), text.data() + text.size(), out, reason);
        if (errors)
            *errors = ok ? std::string() : reason;
        return ok;
    }

    bool ParseJsonFile(const std::string& path, Json::Value& out, std::string* reason)
    {
        out = Json::Value();
        std::string text, why;
        bool ok = false;
        if (!System::ReadBoundedFile(System::NativePath(path), text, &why, System::MaxJsonFileBytes))
        {
            // The line that names a file that is not there stays as it was.
            if (!reason && why == "does not exist")
            {
                std::printf("Cannot open \"%s\"\n", path.c_str());
                return false;
            }
        }
        else if (ParseJsonText(text, out, &why))
            ok = true;
        else
            why = "is not valid JSON (" + why + ")";
        if (ok)
            return true;
        if (reason)
            *reason = why;
        else
            std::printf("\"%s\" %s\n", path.c_str(), why.c_str());
        return false;
    }

    std::string JsonToText(const Json::Value& document)
    {
        Json::StreamWriterBuilder builder;
        return Json::writeString(builder, document) + "\n";
    }

    bool WriteJsonFile(const std::string& path, const Json::Value& document)
    {
        const std::string target = System::NativePath(path);
        const std::string temporary = target + ".tmp";
        const std::string text = JsonToText(document);
        bool ok = false;
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            if (file)
            {
                file << text;
                file.flush();
                ok = static_cast<bool>(file);
            }
        }
        if (ok && std::rename(temporary.c_str(), target.c_str()) == 0)
            return true;
        std::remove(temporary.c_str());
        std::printf("Could not write \"%s\"\n", path.c_str());
        return false;
    }
}
