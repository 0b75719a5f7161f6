#pragma once
#include <string>

namespace System
{
    // Data files spell paths with backslashes (".\Resources\Textures\a.png");
    // this gives the spelling the file system here opens.
    std::string NativePath(const std::string& dataPath);
}
