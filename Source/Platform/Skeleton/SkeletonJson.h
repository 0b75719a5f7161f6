#pragma once
// Reads a skeleton JSON file against an atlas. The attachments of the data point
// at the atlas's regions, so the atlas must outlive the data.
#include <memory>
#include <string>

namespace skel
{
    class Atlas;
    class SkeletonData;

    class SkeletonJson
    {
    public:
        explicit SkeletonJson(const Atlas& atlas);

        // Through the file hook; null, with one reported line in error, on failure.
        std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& path);

        std::string error;

    private:
        const Atlas& atlas;
    };
}
