// Writes every generated file the game reads into <root>/Resources.
#include "Generator.h"

#include <cstdio>
#include <filesystem>

namespace DataGen
{
    // A function-local static is built on first use, so a Registration in another source file can
    // add to it during static initialisation, whatever order the files are initialised in.
    std::vector<Generator>& Registry()
    {
        static std::vector<Generator> generators;
        return generators;
    }

    bool MakeParentDirs(const std::string& filePath)
    {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(filePath).parent_path(), ec);
        return !ec;
    }
}

int main(int argc, char** argv)
{
    const std::string root = argc > 1 ? argv[1] : ".";
    int failures = 0;
    // A failure does not stop the remaining generators; it only turns the exit code into 1.
    for (const DataGen::Generator& g : DataGen::Registry())
    {
        if (!g.run(root))
        {
            std::printf("Data generator \"%s\" failed\n", g.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
