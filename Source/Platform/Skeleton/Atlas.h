#pragma once
// An atlas: page images and the named rectangles on them that attachments draw.
#include <memory>
#include <string>
#include <vector>

namespace skel
{
    struct AtlasPage
    {
        std::string file;                // as written in the atlas ("Menu.png")
        std::string path;                // atlas folder + "/" + file, handed to the texture hook
        int width = 0;
        int height = 0;
        void* rendererObject = nullptr;  // the engine's texture, set by the create hook
        // The size of the image the create hook loaded, when it knows it (0: unknown).
        // A page whose image has another size draws none of its regions.
        int imageWidth = 0;
        int imageHeight = 0;
    };

    // Pixel rectangle with y measured from the image top; u, v are its top-left and
    // u2, v2 its bottom-right in page units, so v grows downwards. A region off its
    // page, or on a page whose image has another size, is kept for the attachments
    // that name it but not drawn.
    struct AtlasRegion
    {
        std::string name;
        AtlasPage* page = nullptr;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        float u = 0;
        float v = 0;
        float u2 = 0;
        float v2 = 0;
        bool drawable = true;
    };

    class Atlas
    {
    public:
        // Reads the atlas through the file hook and creates each page's texture
        // through the create hook. Returns null and reports one line on failure;
        // regions that cannot be drawn are reported in one line and the atlas loads.
        static std::unique_ptr<Atlas> fromFile(const std::string& path, std::string* error = nullptr);

        ~Atlas();
        Atlas(const Atlas&) = delete;
        Atlas& operator=(const Atlas&) = delete;

        const AtlasRegion* findRegion(const std::string& name) const;
        const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return pages; }
        const std::vector<AtlasRegion>& getRegions() const { return regions; }

    private:
        Atlas() = default;

        std::vector<std::unique_ptr<AtlasPage>> pages;
        std::vector<AtlasRegion> regions;
    };
}
