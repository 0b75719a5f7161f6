#pragma once
// What the fuzz targets share: a scratch folder to work in, so that the readers'
// fixed paths ("Resources/JSON/...") land there, and whole-buffer file writing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <unistd.h>

namespace Fuzz
{
    inline std::filesystem::path& ScratchFolder()
    {
        static std::filesystem::path folder;
        return folder;
    }

    // A folder of its own under the system's temporary folder, with the given
    // sub-folders, made the working directory and removed when the run ends.
    inline void EnterScratchFolder(const char* name, std::initializer_list<const char*> subfolders)
    {
        namespace fs = std::filesystem;
        ScratchFolder() = fs::temp_directory_path() / ("plim_fuzz_" + std::string(name) + "_" + std::to_string(::getpid()));
        fs::create_directories(ScratchFolder());
        for (const char* sub : subfolders)
            fs::create_directories(ScratchFolder() / sub);
        fs::current_path(ScratchFolder());
        std::atexit([] {
            std::error_code ignored;
            fs::current_path(fs::temp_directory_path(), ignored);
            fs::remove_all(ScratchFolder(), ignored);
        });
    }

    inline void WriteFile(const std::string& path, const uint8_t* data, size_t size)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
}
