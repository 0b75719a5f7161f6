/*
 * Lists a folder's entries in a repeatable order, and splits one fixed path into its parts.
 * ListFiles collects the entries, sorts them, then filters. When recursive it calls itself with
 * the same list, so a sub-folder's files land where the folder's own name sorts. Paths keep their
 * backslashes in the results; System::NativePath is applied only for opening the folder.
 */
#include "Platform/System/FileListing.h"

#include "Platform/System/Path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace
{
    constexpr const char* TextureFolder = "./Resources/Textures/.";

    bool MatchesEverything(const std::string& pattern)
    {
        return pattern.empty() || pattern == "*" || pattern == "*.*";
    }

    std::string Lower(std::string text)
    {
        // tolower is undefined for negative values, so each character arrives as unsigned char.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }

    // Names in the order the original file system lists them: ignoring case first.
    bool NameOrder(const std::string& a, const std::string& b)
    {
        const std::string la = Lower(a), lb = Lower(b);
        // Names that differ only in case fall back to byte order, so "A.png" comes before "a.png"
        // on every run.
        return la != lb ? la < lb : a < b;
    }

    struct Entry
    {
        std::string name;
        bool isDirectory = false;
    };
}

void FilePathParts::Set()
{
    fullPath = TextureFolder;
    std::replace(fullPath.begin(), fullPath.end(), '/', '\\');
    const size_t slash = fullPath.rfind('\\');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    directory = fullPath.substr(0, nameStart);
    // Here the last dot is the whole name after the final backslash, so the extension becomes "."
    // and fileName stays empty. A dot before nameStart would belong to a folder and not count.
    const size_t dot = fullPath.rfind('.');
    if (dot != std::string::npos && dot >= nameStart)
    {
        extension = fullPath.substr(dot);
        fileName = fullPath.substr(nameStart, dot - nameStart);
    }
    else
        fileName = fullPath.substr(nameStart);
}

std::string AppendBackslash(const std::string& path)
{
    return path + "\\";
}

void ListFiles(const std::string& directory, std::vector<std::string>& list, const std::string& pattern, bool recursive)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(System::NativePath(directory), error);
    // A folder that cannot be opened adds nothing, and the caller is not told.
    if (error)
        return;

    std::vector<Entry> entries;
    for (; it != fs::directory_iterator(); it.increment(error))
    {
        if (error)
            break;
        // symlink_status: a link to a folder is listed, never entered (no loops).
        const fs::file_status status = it->symlink_status(error);
        // An entry whose status cannot be read counts as a file.
        entries.push_back({it->path().filename().string(), !error && fs::is_directory(status)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return NameOrder(a.name, b.name); });

    // "*.png" becomes ".png", sought with case anywhere in the full path, folders included, so
    // "a.png.bak" matches too.
    std::string needle = pattern;
    needle.erase(std::remove(needle.begin(), needle.end(), '*'), needle.end());
    for (const Entry& entry : entries)
    {
        if (entry.name.empty() || entry.name[0] == '.')
            continue; // hidden
        const std::string fullPath = directory + entry.name;
        if (entry.isDirectory && recursive)
            ListFiles(AppendBackslash(fullPath), list, pattern, recursive);
        else if (MatchesEverything(pattern) || fullPath.find(needle) != std::string::npos)
            list.push_back(fullPath);
    }
}
