// The atlas reader, and the region lookups attachments make.
#include "Platform/Skeleton/SkeletonRuntime.h"

#include <optional>

namespace
{
    std::string input;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    skel::Hooks hooks = skel::defaultHooks();
    hooks.readFile = [](const std::string&) -> std::optional<std::string> { return input; };
    hooks.report = [](const std::string&) {};
    skel::hooks() = hooks;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    input.assign(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<skel::Atlas> atlas = skel::Atlas::fromFile("Resources/fuzz.atlas");
    if (!atlas)
        return 0;
    for (const skel::AtlasRegion& region : atlas->getRegions())
        if (atlas->findRegion(region.name) == nullptr || region.page == nullptr)
            std::abort(); // every region read must be found, on a page of its atlas
    return 0;
}
