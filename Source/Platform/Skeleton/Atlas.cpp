#include "Platform/Skeleton/Atlas.h"

#include "Platform/Skeleton/Hooks.h"
#include "Platform/Skeleton/JsonCounts.h"
#include "Platform/Skeleton/JsonFields.h"
#include "Platform/Skeleton/Limits.h"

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

        // The one line about the atlas, reported and handed back.
        void tell(const std::string& path, const std::string& why, std::string* error)
        {
            const std::string line = "Skeleton atlas \"" + path + "\": " + why;
            report(line);
            if (error)
                *error = line;
        }

        std::unique_ptr<Atlas> failed(const std::string& path, const std::string& why, std::string* error)
        {
            tell(path, why, error);
            return nullptr;
        }

        const std::vector<detail::CountRule>& countRules()
        {
            static const std::vector<detail::CountRule> rules = {
                {{"pages"}, "pages", 1, limits::MaxAtlasPages, nullptr},
                {{"regions"}, "regions", 1, limits::MaxAtlasRegions, nullptr},
            };
            return rules;
        }

        std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

        // The first of several like faults, and how many there are in all.
        struct Tally
        {
            std::string first;
            int count = 0;

            // `text` is made only for the first.
            template <typename Text>
            void add(Text text)
            {
                if (count++ == 0)
                    first = text();
            }
            std::string line(const char* noun) const
            {
                return count > 1 ? first + " (" + std::to_string(count) + " " + noun + " in all)" : first;
            }
        };

        // A page whose image is not the size the atlas states: every u, v on it points at
        // other pixels than the artist meant, so none of its regions is drawn.
        std::string checkImageSizes(const std::vector<std::unique_ptr<AtlasPage>>& pages,
                                    std::vector<AtlasRegion>& regions)
        {
            Tally mismatched;
            for (const auto& page : pages)
            {
                if (page->imageWidth <= 0 || page->imageHeight <= 0 ||
                    (page->imageWidth == page->width && page->imageHeight == page->height))
                    continue;
                mismatched.add([&] {
                    return "page \"" + page->file + "\" is " + sizeText(page->width, page->height) +
                           " in the atlas but its image is " + sizeText(page->imageWidth, page->imageHeight) +
                           "; its regions are not drawn";
                });
                for (AtlasRegion& region : regions)
                    if (region.page == page.get())
                        region.drawable = false;
            }
            return mismatched.line("pages");
        }
    }

    std::unique_ptr<Atlas> Atlas::fromFile(const std::string& path, std::string* error)
    {
        const std::optional<std::string> text = readFile(path);
        if (!text)
            return failed(path, readFailure(), error);
        const std::string past = detail::countPastLimit(*text, countRules(), limits::MaxOtherEntries,
                                                        limits::MaxAtlasJsonValues);
        if (!past.empty())
            return failed(path, past, error);

        Json::Value root;
        std::string why;
        if (!detail::parseJson(*text, root, why))
            return failed(path, why, error);
        if (!detail::member(root, "skelAtlas").isNumeric())
            return failed(path, "is not an atlas (no \"skelAtlas\" marker)", error);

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
        Tally offPage;
        for (Json::ArrayIndex i = 0; f.ok() && i < regions.size(); ++i)
        {
            const Json::Value& r = regions[i];
            AtlasRegion region;
            region.name = f.text(r, "name", "", "region " + std::to_string(i));
            const std::string where = "region \"" + region.name + "\"";
            const int pageIndex = f.integer(r, "page", 0, where);
            region.x = f.integer(r, "x", 0, where);
            region.y = f.integer(r, "y", 0, where);
            region.w = f.integer(r, "w", 0, where);
            region.h = f.integer(r, "h", 0, where);
            if (!f.ok())
                break;
            if (region.name.empty())
                f.fail("region " + std::to_string(i) + " has no name");
            else if (!names.insert(region.name).second)
                f.fail(where + " is listed twice");
            else if (pageIndex < 0 || pageIndex >= static_cast<int>(atlas->pages.size()))
                f.fail(where + " names page " + std::to_string(pageIndex) + ", which does not exist");
            if (!f.ok())
                break;
            AtlasPage* page = atlas->pages[static_cast<size_t>(pageIndex)].get();
            const long long right = static_cast<long long>(region.x) + region.w;
            const long long bottom = static_cast<long long>(region.y) + region.h;
            region.page = page;
            if (region.x < 0 || region.y < 0 || region.w <= 0 || region.h <= 0 || right > page->width ||
                bottom > page->height)
            {
                offPage.add([&] {
                    return where + " (x " + std::to_string(region.x) + ", y " + std::to_string(region.y) + ", " +
                           sizeText(region.w, region.h) + ") lies outside its page \"" + page->file + "\" (" +
                           sizeText(page->width, page->height) + "); it is not drawn";
                });
                region.drawable = false;
                atlas->regions.push_back(region);
                continue;
            }
            region.u = static_cast<float>(region.x) / static_cast<float>(page->width);
            region.v = static_cast<float>(region.y) / static_cast<float>(page->height);
            region.u2 = static_cast<float>(right) / static_cast<float>(page->width);
            region.v2 = static_cast<float>(bottom) / static_cast<float>(page->height);
            atlas->regions.push_back(region);
        }
        if (!f.ok())
        {
            atlas->pages.clear(); // no texture was made for them
            return failed(path, f.message(), error);
        }

        // Textures only for an atlas that is known good, so a failure leaves nothing behind.
        const Hooks& h = hooks();
        for (auto& page : atlas->pages)
            if (h.createPageTexture)
                h.createPageTexture(*page, page->path);

        std::string problems = checkImageSizes(atlas->pages, atlas->regions);
        if (offPage.count > 0)
            problems += (problems.empty() ? "" : "; ") + offPage.line("regions");
        if (!problems.empty())
            tell(path, problems, error);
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
