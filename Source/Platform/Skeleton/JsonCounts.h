#pragma once
// Counts the entries of every list and object in JSON text before it is parsed,
// so a file whose counts run past our limits is refused without building its
// tree (millions of values cost hundreds of megabytes as JSON values).
#include <cstddef>
#include <string>
#include <vector>

namespace skel::detail
{
    struct CountRule
    {
        // Member names from the root down to the list or object; "*" matches any
        // name (and the entries of a list).
        std::vector<std::string> path;
        const char* noun; // what is counted, "triangles"
        size_t perItem;   // values per counted thing (3 for a triangle)
        size_t limit;     // things
        // What the line says after the noun (" in mesh \"m\""), from the matched path.
        std::string (*where)(const std::vector<std::string>& path);
    };

    // The first count past its limit as "1300000 triangles in mesh \"m\", more than
    // 4096"; containers no rule matches may hold otherLimit entries, and the whole
    // text valueLimit values. Empty when all is within the limits, and for text
    // too broken or too deep to count (the parser says what is wrong with it).
    std::string countPastLimit(const std::string& text, const std::vector<CountRule>& rules, size_t otherLimit,
                               size_t valueLimit);
} // namespace skel::detail
