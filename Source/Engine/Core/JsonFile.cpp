#include "Engine/Core/JsonFile.h"

#include "Platform/System/Path.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace Engine
{
    bool ParseJsonText(const std::string& text, Json::Value& out, std::string* errors)
    {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string message;
        out = Json::Value();
        const bool ok = reader->parse(text.data(), text.data() + text.size(), &out, &message);
        if (errors)
            *errors = message;
        return ok;
    }

    bool ParseJsonFile(const std::string& path, Json::Value& out)
    {
        std::ifstream file(System::NativePath(path), std::ios::binary);
        std::stringstream text;
        if (file)
            text << file.rdbuf();
        std::string errors;
        if (!file)
        {
            std::printf("Cannot open \"%s\"\n", path.c_str());
            out = Json::Value();
            return false;
        }
        if (!ParseJsonText(text.str(), out, &errors))
        {
            std::printf("%s\n", errors.c_str());
            return false;
        }
        return true;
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
