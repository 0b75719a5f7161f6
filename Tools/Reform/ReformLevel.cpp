// Rewrites object files in the form the game's saves write, without changing what the
// game reads from them: every real number becomes the float the components hold, and
// the text is laid out by the game's own writer. Not part of the build; run once on an
// authored file, from the repository's root:
//   g++ -std=c++17 -O1 -ISource -I/usr/include/jsoncpp Tools/Reform/ReformLevel.cpp \
//       Source/Platform/System/JsonText.cpp -ljsoncpp -o /tmp/plim_reform
//   /tmp/plim_reform Resources/JSON/Demos/SomeLevel.json ...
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
}

int main(int argc, char** argv)
{
    int failed = 0;
    for (int i = 1; i < argc; ++i)
    {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string original = text.str();
        Json::Value document;
        std::string reason;
        if (!in || !System::ParseJson(original.data(), original.data() + original.size(), document, reason, false))
        {
            std::printf("\"%s\" is left as it is: %s\n", argv[i], reason.c_str());
            ++failed;
            continue;
        }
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
