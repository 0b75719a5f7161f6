#pragma once
// Whole files as bytes, for tests that compare what was written with what was meant.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TextFiles
{
    // The file's bytes, or nothing when it cannot be opened.
    inline std::string Read(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Writes the bytes, making the folders on the way.
    inline void Write(const std::filesystem::path& path, const std::string& text)
    {
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
}
