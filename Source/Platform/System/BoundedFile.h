#pragma once
// Reading a file that data names: only a regular file, and never more than a limit,
// so a path such as /dev/zero, a folder or a huge file cannot stall or exhaust the game.
#include <cstdint>
#include <string>
#include <vector>

namespace System
{
    // The most any file the game reads may hold; our largest (a music track) is under 8 MB.
    constexpr std::uint64_t MaxFileBytes = 32ull * 1024 * 1024;
    // JSON files (levels, lists, skeletons, atlases) grow some twenty-fold in memory once
    // parsed; our largest is under 300 KB.
    constexpr std::uint64_t MaxJsonFileBytes = 8ull * 1024 * 1024;

    // The whole file, when it is a regular file of at most `limit` bytes. Otherwise false,
    // and `reason` (when given) says why in a few words: "does not exist", "is not a
    // regular file", "is larger than 33554432 bytes", ...
    bool ReadBoundedFile(const std::string& path, std::string& out, std::string* reason = nullptr,
                         std::uint64_t limit = MaxFileBytes);
    bool ReadBoundedFile(const std::string& path, std::vector<unsigned char>& out, std::string* reason = nullptr,
                         std::uint64_t limit = MaxFileBytes);
}
