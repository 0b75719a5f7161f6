// The atlas reader, the region lookups attachments make, and the regions it lets
// draw: inside their page, on an image of the page's size.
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
    // Some inputs get an image one pixel wider than their pages say.
    hooks.createPageTexture = [](skel::AtlasPage& page, const std::string&) {
        page.imageWidth = page.width + (input.size() % 3 == 0 ? 1 : 0);
        page.imageHeight = page.height;
    };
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
    for (const skel::AtlasRegion& r : atlas->getRegions())
    {
        if (!r.drawable)
            continue;
        const skel::AtlasPage& page = *r.page;
        if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > page.width || r.y + r.h > page.height ||
            page.imageWidth != page.width || page.imageHeight != page.height)
            std::abort(); // a drawn region lies on its page and on an image of that size
    }
    return 0;
}
