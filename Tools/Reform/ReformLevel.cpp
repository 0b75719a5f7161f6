// Rewrites object files in the form the game's saves write, without changing what the
// game reads from them: every real number becomes the float the components hold, and
// the text is laid out by the game's own writer. With --settings-from, a section the
// file gives as 0 ("no settings") takes the settings a save of the started level wrote
// for it. Not part of the build; run once on an authored file, from the repository's root:
//   g++ -std=c++17 -O1 -ISource -I/usr/include/jsoncpp Tools/Reform/ReformLevel.cpp
//       Source/Platform/System/JsonText.cpp -ljsoncpp -o /tmp/plim_reform   (one line)
//   /tmp/plim_reform Resources/JSON/Demos/SomeLevel.json ...
//   /tmp/plim_reform --settings-from /tmp/saved.json Resources/JSON/Demos/SomeLevel.json
#include "Platform/System/JsonText.h"

#include <cstdio>
#include <fstream>
#include <sstream>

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
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        text = bytes.str();
        std::string reason;
        if (in && System::ParseJson(text.data(), text.data() + text.size(), document, reason, false))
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
        std::ofstream(argv[i], std::ios::binary | std::ios::trunc) << reformed;
        std::printf("\"%s\" rewritten\n", argv[i]);
    }
    return failed ? 1 : 0;
}
