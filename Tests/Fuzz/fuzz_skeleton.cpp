// The skeleton file reader, then what the game does with what it accepts: the skins
// worn, every animation played on a track, posed and turned into a draw batch. The
// atlas holds the regions of every shipped atlas, so every shipped skeleton reads.
#include "Platform/Skeleton/SkeletonRuntime.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace
{
    // Feeds arbitrary bytes to the skeleton reader and, if they are accepted, runs the result
    // through skins, animations, posing and batch building. The atlas is built once at start-up
    // and shared by the runs. The input string stands in for the file system: the readFile hook
    // returns it whatever path is asked for. It holds the merged atlas during initialisation and
    // the fuzz bytes afterwards.
    std::unique_ptr<skel::Atlas> atlas;
    std::string input;

    // One page as large as the largest shipped page carries every shipped region, so
    // the merged atlas stays within the page limit.
    std::string MergedShippedAtlases()
    {
        Json::Value merged;
        merged["skelAtlas"] = 1;
        merged["regions"] = Json::Value(Json::arrayValue);
        int width = 1, height = 1;
        std::set<std::string> names;
        const std::filesystem::path root = std::filesystem::path(PLIM_SOURCE_DIR) / "Resources/Textures";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        {
            if (entry.path().extension() != ".atlas")
                continue;
            std::ifstream in(entry.path());
            Json::Value one;
            Json::CharReaderBuilder builder;
            std::string errors;
            if (!Json::parseFromStream(builder, in, &one, &errors))
                continue;
            for (const Json::Value& page : one["pages"])
            {
                width = std::max(width, page["width"].asInt());
                height = std::max(height, page["height"].asInt());
            }
            for (Json::Value region : one["regions"])
                if (names.insert(region["name"].asString()).second)
                {
                    region["page"] = 0;
                    merged["regions"].append(region);
                }
        }
        Json::Value page;
        page["file"] = "merged.png";
        page["width"] = width;
        page["height"] = height;
        merged["pages"].append(page);
        return Json::writeString(Json::StreamWriterBuilder(), merged);
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    skel::Hooks hooks = skel::defaultHooks();
    hooks.readFile = [](const std::string&) -> std::optional<std::string> { return input; };
    hooks.report = [](const std::string&) {};
    skel::hooks() = hooks;
    // Must be set before fromFile, which reads it through the hook.
    input = MergedShippedAtlases();
    atlas = skel::Atlas::fromFile("merged.atlas");
    if (!atlas)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    input.assign(reinterpret_cast<const char*>(data), size);
    skel::SkeletonJson reader(*atlas);
    std::unique_ptr<skel::SkeletonData> skeletonData = reader.readSkeletonDataFile("fuzz.json");
    if (!skeletonData)
        return 0;
    skel::AnimationStateData stateData(*skeletonData);
    skel::Skeleton skeleton(*skeletonData);
    skel::AnimationState state(stateData);
    skel::DrawBatch batch;
    // Whatever the file, one frame draws no more than the limits allow.
    using namespace skel::limits;
    const size_t mostIndices = 3 * (MaxSkeletonTriangles + 2 * MaxSlots + MaxClippedTrianglesPerFrame);
    const auto build = [&] {
        skel::buildDrawBatch(skeleton, batch);
        if (batch.indices.size() > mostIndices || batch.vertices.size() > mostIndices)
            std::abort();
    };
    for (const auto& skin : skeletonData->skins)
        skeleton.setSkin(skin.get());
    int track = 0;
    for (const auto& animation : skeletonData->animations)
    {
        state.setAnimation(track % 3, animation.get(), track % 2 == 0);
        for (float dt : {0.0f, 0.05f, 0.5f, 3.0f})
        {
            state.update(dt);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            build();
        }
        ++track;
    }
    state.clearTracks();
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    build();
    return 0;
}
