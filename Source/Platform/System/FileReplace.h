#pragma once
// Replacing a file's bytes so that a crash, a kill or a full disk leaves either the old
// file or the whole new one, and a planted link cannot send the bytes anywhere else.
#include <string>

namespace System
{
    // Writes `bytes` to a new file beside the real target (a link is followed to it; the
    // link stays), opened exclusively and never through a link, syncs it, gives it the
    // target's mode, renames it over the target and syncs the folder. On failure nothing
    // is left behind, the target is untouched, and `reason` says why in a few words.
    bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason);
}
