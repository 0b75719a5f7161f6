#pragma once
// Fake engine hooks for the skeleton runtime: files come from memory, page
// textures are counted, reports are kept instead of printed.
#include "Platform/Skeleton/SkeletonRuntime.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SkeletonTest
{
    class FakeHooks
    {
    public:
        FakeHooks() : scope(make()) {}

        std::map<std::string, std::string> files;
        std::vector<std::string> created;   // paths handed to the create hook
        int disposed = 0;
        std::vector<std::string> reports;
        int textureTag = 0;  // rendererObject values are &textureTag
        // Image sizes the create hook reports by page path; pages not listed give none.
        std::map<std::string, std::pair<int, int>> imageSizes;

    private:
        skel::Hooks make()
        {
            skel::Hooks h;
            h.readFile = [this](const std::string& path) -> std::optional<std::string> {
                const auto found = files.find(path);
                if (found == files.end())
                    return std::nullopt;
                return found->second;
            };
            h.createPageTexture = [this](skel::AtlasPage& page, const std::string& path) {
                created.push_back(path);
                page.rendererObject = &textureTag;
                if (const auto size = imageSizes.find(path); size != imageSizes.end())
                {
                    page.imageWidth = size->second.first;
                    page.imageHeight = size->second.second;
                }
            };
            h.disposePageTexture = [this](skel::AtlasPage&) { ++disposed; };
            h.report = [this](const std::string& line) { reports.push_back(line); };
            return h;
        }

        skel::ScopedHooks scope;
    };

    // One 256 x 128 page with a few regions the tests draw with.
    inline const char* const TestAtlas = R"({ "skelAtlas": 1,
        "pages": [ { "file": "test.png", "width": 256, "height": 128 } ],
        "regions": [ { "name": "body", "page": 0, "x": 0, "y": 0, "w": 64, "h": 32 },
                     { "name": "eye", "page": 0, "x": 64, "y": 0, "w": 16, "h": 16 },
                     { "name": "quad", "page": 0, "x": 128, "y": 64, "w": 128, "h": 64 } ] })";

    // An atlas and skeleton data read from in-memory files, with one posed skeleton.
    struct Loaded
    {
        std::unique_ptr<skel::Atlas> atlas;
        std::unique_ptr<skel::SkeletonData> data;
        std::unique_ptr<skel::AnimationStateData> stateData;
        std::unique_ptr<skel::Skeleton> skeleton;
        std::unique_ptr<skel::AnimationState> state;
        std::string error;

        // Poses the skeleton from the state after dt seconds.
        void step(float dt)
        {
            state->update(dt);
            state->apply(*skeleton);
            skeleton->updateWorldTransform();
        }
    };

    inline Loaded load(FakeHooks& hooks, const std::string& skeletonJson, const std::string& atlasJson = TestAtlas)
    {
        hooks.files["t/test.atlas"] = atlasJson;
        hooks.files["t/test.json"] = skeletonJson;
        Loaded l;
        l.atlas = skel::Atlas::fromFile("t/test.atlas", &l.error);
        if (!l.atlas)
            return l;
        skel::SkeletonJson reader(*l.atlas);
        l.data = reader.readSkeletonDataFile("t/test.json");
        l.error = reader.error;
        if (!l.data)
            return l;
        l.stateData = std::make_unique<skel::AnimationStateData>(*l.data);
        l.skeleton = std::make_unique<skel::Skeleton>(*l.data);
        l.state = std::make_unique<skel::AnimationState>(*l.stateData);
        return l;
    }
}
