#pragma once
#include <string>
#include <vector>

// The parts of the texture folder's path, spelt with "\" as the data spells paths.
struct FilePathParts
{
    // Splits the fixed texture folder path ".\Resources\Textures\.".
    void Set();

    std::string directory;  // up to and including the last "\"
    std::string extension;  // from the last "." on, the dot included
    std::string fileName;   // between the last "\" and the extension
    std::string fullPath;
};

// Appends to `list` the full paths (directory + name, "\" separated) of the entries of
// `directory` (which ends in "\") that match `pattern`. Hidden entries (a leading ".")
// are skipped. Recursive: sub-directories are entered, not listed; otherwise they are
// matched like files. An empty pattern, "*" or "*.*" matches everything; any other
// pattern matches every path containing it with its "*"s removed. Entries come in
// name order, whatever order the disk keeps; links are never followed into.
void ListFiles(const std::string& directory, std::vector<std::string>& list, const std::string& pattern = "",
               bool recursive = false);

std::string AppendBackslash(const std::string& path);
