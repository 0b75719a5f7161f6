// The skeleton file reader, then what the game does with what it accepts: the skins
// worn, every animation played on a track, posed and turned into a draw batch. The
// atlas holds the regions of every shipped atlas, so every shipped skeleton reads.
#include "Platform/Skeleton/SkeletonRuntime.h"

#include <json/json.h>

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

    // Joins the atlases into one document by appending their pages and shifting the regions' page
    // indices to match. Files that do not parse are skipped.
    std::string MergedShippedAtlases()
    {
        Json::Value merged;
        merged["skelAtlas"] = 1;
        merged["pages"] = Json::Value(Json::arrayValue);
        merged["regions"] = Json::Value(Json::arrayValue);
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
            // Taken before this file's pages are appended. With 3 pages already merged, a region
            // on page 0 of this file moves to page 3.
            const int firstPage = static_cast<int>(merged["pages"].size());
            for (const Json::Value& page : one["pages"])
                merged["pages"].append(page);
            // Iterates by copy because the page index is rewritten. For a name met before, the
            // first region is kept.
            for (Json::Value region : one["regions"])
                if (names.insert(region["name"].asString()).second)
                {
                    region["page"] = region["page"].asInt() + firstPage;
                    merged["regions"].append(region);
                }
        }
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
    // These are built on skeletonData, which is declared earlier and so is destroyed after them.
    skel::AnimationStateData stateData(*skeletonData);
    skel::Skeleton skeleton(*skeletonData);
    skel::AnimationState state(stateData);
    skel::DrawBatch batch;
    for (const auto& skin : skeletonData->skins)
        skeleton.setSkin(skin.get());
    int track = 0;
    for (const auto& animation : skeletonData->animations)
    {
        // Cycles through three tracks and alternates looping: animation 0 loops on track 0,
        // animation 1 plays once on track 1, and animation 3 takes over track 0 without looping.
        state.setAnimation(track % 3, animation.get(), track % 2 == 0);
        // The zero step poses the animation before any time has passed; the steps add up to 3.55.
        for (float dt : {0.0f, 0.05f, 0.5f, 3.0f})
        {
            state.update(dt);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            skel::buildDrawBatch(skeleton, batch);
        }
        ++track;
    }
    // Ends with a batch built from the setup pose, with no track playing.
    state.clearTracks();
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    skel::buildDrawBatch(skeleton, batch);
    return 0;
}
