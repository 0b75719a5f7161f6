#pragma once
// Builds a skeleton file, packs its pictures onto one atlas page and writes the
// page PNG, the atlas and the skeleton below Resources/Textures/spine_resourses.
#include "Skeletons/Paint.h"

#include <json/json.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace SkelGen
{
    // One picture of the atlas, drawn in art units centred on the picture.
    struct Part
    {
        std::string name;
        float width;   // art units, the same as skeleton units
        float height;
        std::function<void(Pen&)> draw;
    };

    struct Key
    {
        float t;
        float x;
        float y = 0;
        bool stepped = false;
    };

    struct AttachKey
    {
        float t;
        const char* name;  // null empties the slot
    };

    class AnimBuilder
    {
    public:
        explicit AnimBuilder(Json::Value& animation) : json(animation) {}
        AnimBuilder& rotate(const std::string& bone, std::initializer_list<Key> keys);
        AnimBuilder& translate(const std::string& bone, std::initializer_list<Key> keys);
        AnimBuilder& scale(const std::string& bone, std::initializer_list<Key> keys);
        AnimBuilder& rotate(const std::string& bone, const std::vector<Key>& keys);
        AnimBuilder& translate(const std::string& bone, const std::vector<Key>& keys);
        AnimBuilder& scale(const std::string& bone, const std::vector<Key>& keys);
        AnimBuilder& attach(const std::string& slot, std::initializer_list<AttachKey> keys);

    private:
        AnimBuilder& bones(const std::string& bone, const char* property, const std::vector<Key>& keys);
        Json::Value& json;
    };

    class SkelBuilder
    {
    public:
        SkelBuilder();
        SkelBuilder& bone(const std::string& name, const std::string& parent, float x = 0, float y = 0,
                          float rotation = 0, float scaleX = 1, float scaleY = 1);
        SkelBuilder& slot(const std::string& name, const std::string& bone, const std::string& attachment = "");
        // A region attachment showing the picture of the same name unless path is given.
        SkelBuilder& region(const std::string& skin, const std::string& slot, const std::string& name,
                            float x = 0, float y = 0, float rotation = 0, const std::string& path = "",
                            float scaleX = 1, float scaleY = 1);
        SkelBuilder& clip(const std::string& skin, const std::string& slot, const std::string& name,
                          const std::string& endSlot, std::vector<float> vertices);
        SkelBuilder& mesh(const std::string& skin, const std::string& slot, const std::string& name,
                          const std::string& path, std::vector<float> vertices, std::vector<float> uvs,
                          std::vector<int> triangles);
        // A named skin with no attachments of its own (falls back to the default skin).
        SkelBuilder& skin(const std::string& name);
        AnimBuilder anim(const std::string& name, float duration);

        Json::Value json;
    };

    // Sampled smooth loop: value = base + amplitude * sin(2 pi (t / duration + phase)), steps keys.
    std::vector<Key> wave(float duration, float base, float amplitude, float phase = 0, int steps = 12);
    // The same for two channels (x and y waves of one bone).
    std::vector<Key> wave2(float duration, float baseX, float ampX, float phaseX, float baseY, float ampY,
                           float phaseY, int steps = 12);

    struct SkeletonFiles
    {
        std::string folder;   // below Resources/Textures/spine_resourses, e.g. "plim_spine"
        std::string atlas;    // file name, e.g. "Plim.atlas"
        std::string skeleton; // file name, e.g. "Plim.json"
        std::string page;     // page image, unique among every texture, e.g. "skel_plim.png"
        float pixelsPerUnit = 1;
    };

    // Writes the three files; false, after one line on standard output, on failure.
    bool writeSkeleton(const std::string& root, const SkeletonFiles& files, const std::vector<Part>& parts,
                       SkelBuilder& skeleton);
}
