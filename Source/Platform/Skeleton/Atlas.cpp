/*
 * Reads an atlas from JSON into pages and named regions, then passes the pages to the renderer's
 * hooks. One field reader carries the error state through the whole load, so both loops stop at
 * the first problem and a single message comes out. Regions point at pages held by unique_ptr,
 * whose addresses stay put while the page list grows. The atlas must outlive users of its regions,
 * because its destructor disposes the textures and frees the pages.
 */
#include "Platform/Skeleton/Atlas.h"

#include "Platform/Skeleton/Hooks.h"
#include "Platform/Skeleton/JsonFields.h"

#include <unordered_set>

namespace skel
{
    namespace
    {
        // "ui/menu/a.json" gives "ui/menu", and a bare "a.json" gives ".", so joining with "/"
        // still yields a relative path. Only forward slashes separate folders.
        std::string folderOf(const std::string& path)
        {
            const size_t slash = path.rfind('/');
            return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
        }

        // Returns null so that a caller can report and leave in one statement.
        std::unique_ptr<Atlas> failed(const std::string& path, const std::string& why, std::string* error)
        {
            const std::string line = "Skeleton atlas \"" + path + "\": " + why;
            report(line);
            if (error)
                *error = line;
            return nullptr;
        }
    }

    std::unique_ptr<Atlas> Atlas::fromFile(const std::string& path, std::string* error)
    {
        const std::optional<std::string> text = readFile(path);
        if (!text)
            return failed(path, readFailure(), error);

        Json::Value root;
        std::string why;
        if (!detail::parseJson(*text, root, why))
            return failed(path, why, error);
        // Only the marker's presence as a number is checked, not its value.
        if (!detail::member(root, "skelAtlas").isNumeric())
            return failed(path, "is not an atlas (no \"skelAtlas\" marker)", error);

        // make_unique cannot reach the private constructor.
        std::unique_ptr<Atlas> atlas(new Atlas());
        detail::JsonFields f;
        const std::string folder = folderOf(path);

        const Json::Value& pages = f.array(root, "pages", "the atlas");
        for (Json::ArrayIndex i = 0; f.ok() && i < pages.size(); ++i)
        {
            const std::string where = "page " + std::to_string(i);
            auto page = std::make_unique<AtlasPage>();
            page->file = f.text(pages[i], "file", "", where);
            page->width = f.integer(pages[i], "width", 0, where);
            page->height = f.integer(pages[i], "height", 0, where);
            // Testing ok() first keeps a field that could not be read from also being reported as
            // empty or zero.
            if (f.ok() && page->file.empty())
                f.fail(where + " names no file");
            if (f.ok() && (page->width <= 0 || page->height <= 0))
                f.fail(where + " has no size");
            page->path = folder + "/" + page->file;
            atlas->pages.push_back(std::move(page));
        }
        if (f.ok() && atlas->pages.empty())
            f.fail("has no page");

        const Json::Value& regions = f.array(root, "regions", "the atlas");
        std::unordered_set<std::string> names;
        for (Json::ArrayIndex i = 0; f.ok() && i < regions.size(); ++i)
        {
            const Json::Value& r = regions[i];
            AtlasRegion region;
            region.name = f.text(r, "name", "", "region " + std::to_string(i));
            // Messages use the name from here on; the index identifies a region only while its
            // name may be missing.
            const std::string where = "region \"" + region.name + "\"";
            const int pageIndex = f.integer(r, "page", 0, where);
            region.x = f.integer(r, "x", 0, where);
            region.y = f.integer(r, "y", 0, where);
            region.w = f.integer(r, "w", 0, where);
            region.h = f.integer(r, "h", 0, where);
            if (!f.ok())
                break;
            // Names must be unique because findRegion returns the first match, which would leave a
            // second region of the same name unreachable. The page index is checked before it is
            // used below.
            if (region.name.empty())
                f.fail("region " + std::to_string(i) + " has no name");
            else if (!names.insert(region.name).second)
                f.fail(where + " is listed twice");
            else if (pageIndex < 0 || pageIndex >= static_cast<int>(atlas->pages.size()))
                f.fail(where + " names page " + std::to_string(pageIndex) + ", which does not exist");
            if (!f.ok())
                break;
            AtlasPage* page = atlas->pages[static_cast<size_t>(pageIndex)].get();
            // Summed in 64 bits because x = 2147483647 with w = 1 would overflow an int and could
            // slip past the bounds test.
            const long long right = static_cast<long long>(region.x) + region.w;
            const long long bottom = static_cast<long long>(region.y) + region.h;
            if (region.x < 0 || region.y < 0 || region.w <= 0 || region.h <= 0 || right > page->width ||
                bottom > page->height)
            {
                f.fail(where + " lies outside its page");
                break;
            }
            region.page = page;
            // On a page 256 wide, x = 64 and w = 32 give u = 0.25 and u2 = 96 / 256 = 0.375. The
            // page checks above rule out division by zero.
            region.u = static_cast<float>(region.x) / static_cast<float>(page->width);
            region.v = static_cast<float>(region.y) / static_cast<float>(page->height);
            region.u2 = static_cast<float>(right) / static_cast<float>(page->width);
            region.v2 = static_cast<float>(bottom) / static_cast<float>(page->height);
            atlas->regions.push_back(region);
        }
        if (!f.ok())
        {
            // The atlas is destroyed on return, and its destructor would call the dispose hook for
            // pages still in the list.
            atlas->pages.clear(); // no texture was made for them
            return failed(path, f.message(), error);
        }

        // Textures only for an atlas that is known good, so a failure leaves nothing behind.
        const Hooks& h = hooks();
        // The hook is optional; without it rendererObject stays null.
        for (auto& page : atlas->pages)
            if (h.createPageTexture)
                h.createPageTexture(*page, page->path);
        return atlas;
    }

    Atlas::~Atlas()
    {
        // The hooks are looked up at destruction, so the dispose hook has to be still set when an
        // atlas dies.
        const Hooks& h = hooks();
        for (auto& page : pages)
            if (h.disposePageTexture)
                h.disposePageTexture(*page);
    }

    // Exact, case-sensitive linear search, null when nothing matches. The pointer stays valid for
    // the atlas's lifetime, since the region list does not change after loading.
    const AtlasRegion* Atlas::findRegion(const std::string& name) const
    {
        for (const AtlasRegion& region : regions)
            if (region.name == name)
                return &region;
        return nullptr;
    }
}
