// Rewrites object files in the form the game's saves write, without changing what the
// game reads from them: every real number becomes the float the components hold, and
// the text is laid out by the game's own writer. With --settings-from, a section the
// file gives as 0 ("no settings") takes the settings a save of the started level wrote
// for it. Not part of the build: Tools/Reform/reform.sh builds and runs it.
#include "Platform/System/BoundedFile.h"
#include "Platform/System/FileReplace.h"
#include "Platform/System/JsonText.h"

#include <cstdio>
#include <string>

namespace
{
    void AsFloats(Json::Value& value)
    {
        if (value.isObject() || value.isArray())
        {
            for (Json::Value& child : value)
                AsFloats(child);
        }
        else if (value.type() == Json::realValue)
            value = static_cast<double>(static_cast<float>(value.asDouble()));
    }

    void FillUnsetSections(Json::Value& file, const Json::Value& saved)
    {
        if (!file.isObject() || !saved.isObject())
            return;
        for (const std::string& key : file.getMemberNames())
        {
            if (!saved.isMember(key))
                continue;
            if (key == "ZComponents" && file[key].isObject() && saved[key].isObject())
                for (const std::string& type : file[key].getMemberNames())
                    if (file[key][type].isIntegral() && file[key][type].asInt() == 0 && saved[key].isMember(type) &&
                        saved[key][type].isObject())
                        file[key][type] = saved[key][type];
            FillUnsetSections(file[key], saved[key]);
        }
    }

    bool Read(const char* path, std::string& text, Json::Value& document)
    {
        std::string reason;
        if (System::ReadBoundedFile(path, text, &reason, System::MaxJsonFileBytes) &&
            System::ParseJson(text.data(), text.data() + text.size(), document, reason, false))
            return true;
        std::printf("\"%s\" cannot be read: %s\n", path, reason.c_str());
        return false;
    }
}

int main(int argc, char** argv)
{
    int failed = 0;
    int first = 1;
    Json::Value saved;
    std::string savedText;
    if (argc > 2 && std::string(argv[1]) == "--settings-from")
    {
        if (!Read(argv[2], savedText, saved))
            return 1;
        first = 3;
    }
    for (int i = first; i < argc; ++i)
    {
        std::string original;
        Json::Value document;
        if (!Read(argv[i], original, document))
        {
            ++failed;
            continue;
        }
        FillUnsetSections(document, saved);
        AsFloats(document);
        std::string reformed;
        System::WriteJsonText(document, reformed);
        if (reformed == original)
            continue;
        std::string why;
        if (!System::ReplaceFile(argv[i], reformed, why))
        {
            std::printf("\"%s\" could not be rewritten: it %s\n", argv[i], why.c_str());
            ++failed;
            continue;
        }
        std::printf("\"%s\" rewritten\n", argv[i]);
    }
    return failed ? 1 : 0;
}
