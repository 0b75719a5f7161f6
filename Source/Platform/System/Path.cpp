/*
 * Copies a path and turns every backslash in the copy into a forward slash.
 */
#include "Platform/System/Path.h"

#include <algorithm>

namespace System
{
    std::string NativePath(const std::string& dataPath)
    {
        std::string path = dataPath;
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
}
