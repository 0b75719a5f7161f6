#pragma once
// A generator writes one kind of data (images, sheets, skeletons, sounds, music)
// below the repository root it is given. Each registers itself from its own file.
#include <string>
#include <vector>

namespace DataGen
{
    using GenerateFn = bool (*)(const std::string& root);

    struct Generator
    {
        const char* name;
        GenerateFn run;
    };

    std::vector<Generator>& Registry();

    struct Registration
    {
        Registration(const char* name, GenerateFn run) { Registry().push_back({name, run}); }
    };

    // Creates every missing folder of a file path (forward slashes).
    bool MakeParentDirs(const std::string& filePath);
}
