#include "Platform/Skeleton/SkeletonJson.h"

#include "Platform/Skeleton/Animation.h"
#include "Platform/Skeleton/Atlas.h"
#include "Platform/Skeleton/Attachment.h"
#include "Platform/Skeleton/Hooks.h"
#include "Platform/Skeleton/JsonCounts.h"
#include "Platform/Skeleton/JsonFields.h"
#include "Platform/Skeleton/Limits.h"
#include "Platform/Skeleton/SkeletonData.h"
#include "Platform/Skeleton/Skin.h"

#include <algorithm>
#include <cmath>

namespace skel
{
    namespace
    {
        using detail::JsonFields;
        using detail::member;
        using namespace limits;

        std::string quoted(const std::string& name) { return "\"" + name + "\""; }

        // The counts of the file, checked on its text before it becomes a JSON tree.
        const std::vector<detail::CountRule>& countRules()
        {
            using Path = const std::vector<std::string>&;
            static const auto inSkin = [](Path p) { return " in skin " + quoted(p[1]); };
            static const auto ofSlot = [](Path p) { return " of slot " + quoted(p[2]) + " in skin " + quoted(p[1]); };
            static const auto ofAttachment = [](Path p) {
                return " of attachment " + quoted(p[3]) + " of slot " + quoted(p[2]) + " in skin " + quoted(p[1]);
            };
            static const auto inMesh = [](Path p) {
                return " in mesh " + quoted(p[3]) + " of slot " + quoted(p[2]) + " in skin " + quoted(p[1]);
            };
            static const auto keyedBy = [](Path p) { return " keyed by animation " + quoted(p[1]); };
            static const auto inTimeline = [](Path p) {
                return " in animation " + quoted(p[1]) + " " + (p[2] == "bones" ? "bone " : "slot ") + quoted(p[3]) +
                       " " + p[4];
            };
            static const std::vector<detail::CountRule> rules = {
                {{"bones"}, "bones", 1, MaxBones, nullptr},
                {{"slots"}, "slots", 1, MaxSlots, nullptr},
                {{"skins"}, "skins", 1, MaxSkins, nullptr},
                {{"skins", "*"}, "slots", 1, MaxSlots, inSkin},
                {{"skins", "*", "*"}, "attachments", 1, MaxAttachments, ofSlot},
                {{"skins", "*", "*", "*", "triangles"}, "triangles", 3, MaxMeshTriangles, inMesh},
                {{"skins", "*", "*", "*", "vertices"}, "vertices", 2, MaxMeshVertices, ofAttachment},
                {{"skins", "*", "*", "*", "uvs"}, "u, v pairs", 2, MaxMeshVertices, ofAttachment},
                {{"animations"}, "animations", 1, MaxAnimations, nullptr},
                {{"animations", "*", "bones"}, "bones", 1, MaxBones, keyedBy},
                {{"animations", "*", "bones", "*", "*"}, "keys", 1, MaxKeys, inTimeline},
                {{"animations", "*", "slots"}, "slots", 1, MaxSlots, keyedBy},
                {{"animations", "*", "slots", "*", "*"}, "keys", 1, MaxKeys, inTimeline},
            };
            return rules;
        }

        // Reads a flat list of numbers into out; false after reporting into f.
        bool readFloats(JsonFields& f, const Json::Value& list, std::vector<float>& out, const std::string& where)
        {
            // A list that was missing arrives here as null, has size 0 and returns true with out
            // empty. The failure is already recorded in f by then, so callers must still test
            // f.ok().
            out.clear();
            for (Json::ArrayIndex i = 0; i < list.size(); ++i)
            {
                // isNumeric comes first because asDouble raises an error on values such as
                // objects.
                if (!list[i].isNumeric() || !std::isfinite(list[i].asDouble()))
                    return f.fail(where + " has a value that is not a number");
                out.push_back(static_cast<float>(list[i].asDouble()));
            }
            return true;
        }

        // Signed area (positive counter-clockwise) and whether every turn goes the same way.
        bool isConvex(const std::vector<float>& polygon)
        {
            // Walks each corner with its two successors and takes the cross product of the two
            // edges: positive is a left turn, negative a right turn. The square (0,0), (1,0),
            // (1,1), (0,1) gives four left turns and a sum of 2, which is twice its area. The
            // arrow shape (0,0), (2,1), (0,2), (1,1) gives three left turns and one right, so it
            // is refused.
            const size_t n = polygon.size() / 2;
            int turnsLeft = 0, turnsRight = 0;
            float area = 0;
            for (size_t i = 0; i < n; ++i)
            {
                // The indices wrap round, so the closing edge counts too: with n = 4 and i = 3, j
                // is 0 and k is 1.
                const size_t j = (i + 1) % n, k = (i + 2) % n;
                const float ex = polygon[2 * j] - polygon[2 * i], ey = polygon[2 * j + 1] - polygon[2 * i + 1];
                const float fx = polygon[2 * k] - polygon[2 * j], fy = polygon[2 * k + 1] - polygon[2 * j + 1];
                const float cross = ex * fy - ey * fx;
                // Turns within 1e-6 of zero count for neither side, so extra points along a
                // straight edge are allowed.
                turnsLeft += cross > 1e-6f;
                turnsRight += cross < -1e-6f;
                area += polygon[2 * i] * polygon[2 * j + 1] - polygon[2 * j] * polygon[2 * i + 1];
            }
            // Either winding passes. The area test refuses a polygon collapsed to a line, which
            // has no turns at all and would otherwise get through.
            return std::fabs(area) > 1e-6f && (turnsLeft == 0 || turnsRight == 0);
        }

        class Reader
        {
        public:
            Reader(const Atlas& a, SkeletonData& d) : atlas(a), data(d) {}

            bool read(const Json::Value& root)
            {
                // The order matters: slots look up bones, skins look up slots, and animations look
                // up both. The && chain stops at the first part that fails, so no part works on an
                // incomplete earlier one.
                return readBones(root) && readSlots(root) && readSkins(root) && readAnimations(root) && f.ok();
            }

            // Shared by all the read methods and public so that readSkeletonDataFile can fetch the
            // message.
            JsonFields f;

        private:
            bool readBones(const Json::Value& root)
            {
                const Json::Value& list = f.array(root, "bones", "the skeleton");
                if (!f.ok())
                    return false;
                if (list.empty())
                    return f.fail("has no bone");
                for (Json::ArrayIndex i = 0; i < list.size(); ++i)
                {
                    const Json::Value& b = list[i];
                    BoneData bone;
                    // Accepted bones are pushed once each and a bad one ends the read, so index
                    // equals the position in data.bones. Skeleton and the keyed masks index by it.
                    bone.index = static_cast<int>(i);
                    bone.name = f.text(b, "name", "", "bone " + std::to_string(i));
                    // Messages use the bone's name from here on; until it is known, the position
                    // in the list stands in for it.
                    const std::string where = "bone \"" + bone.name + "\"";
                    const std::string parent = f.text(b, "parent", "", where);
                    bone.x = f.number(b, "x", 0, where);
                    bone.y = f.number(b, "y", 0, where);
                    bone.rotation = f.number(b, "rotation", 0, where);
                    bone.scaleX = f.number(b, "scaleX", 1, where);
                    bone.scaleY = f.number(b, "scaleY", 1, where);
                    // One test covers the fields above, since a failing getter returns its
                    // fallback and keeps the first message. An entry that is not an object passes
                    // here but has no name, so the next test refuses it.
                    if (!f.ok())
                        return false;
                    if (bone.name.empty())
                        return f.fail("bone " + std::to_string(i) + " has no name");
                    // The new bone is not in the list yet, so a match means an earlier bone has
                    // the name. Timelines and slots refer to bones by name and need it unique.
                    if (data.findBone(bone.name))
                        return f.fail(where + " is listed twice");
                    // The first bone keeps parent -1 and becomes the root.
                    if (i == 0 && !parent.empty())
                        return f.fail("the first bone \"" + bone.name + "\" has a parent");
                    if (i > 0)
                    {
                        // Only bones already read can be found, which enforces parents before
                        // children and rules out cycles, including a bone that names itself. An
                        // empty parent matches nothing, as unnamed bones are refused, so there is
                        // a single root. With "root" read first, a bone with parent "root" gets
                        // parent 0.
                        const BoneData* p = data.findBone(parent);
                        if (!p)
                            return f.fail(where + (parent.empty() ? " has no parent"
                                                                   : " names parent \"" + parent +
                                                                         "\", which is not listed before it"));
                        bone.parent = p->index;
                    }
                    data.bones.push_back(bone);
                }
                return true;
            }

            bool readSlots(const Json::Value& root)
            {
                // Slots are optional: an absent list gives null and the loop does not run. A
                // member of the wrong type fails, and f.ok() in the loop condition and the return
                // passes that on.
                const Json::Value& list = f.array(root, "slots", "the skeleton", false);
                for (Json::ArrayIndex i = 0; f.ok() && i < list.size(); ++i)
                {
                    const Json::Value& s = list[i];
                    SlotData slot;
                    slot.index = static_cast<int>(i);
                    slot.name = f.text(s, "name", "", "slot " + std::to_string(i));
                    const std::string where = "slot \"" + slot.name + "\"";
                    const std::string bone = f.text(s, "bone", "", where);
                    // This name is not checked against the skins, which are read later. If no skin
                    // has it, the slot simply shows nothing in the setup pose.
                    slot.attachment = f.text(s, "attachment", "", where);
                    if (!f.ok())
                        return false;
                    if (slot.name.empty())
                        return f.fail("slot " + std::to_string(i) + " has no name");
                    if (data.findSlot(slot.name))
                        return f.fail(where + " is listed twice");
                    // A slot without a "bone" looks up the empty name, finds none and is refused
                    // here, so slot.bone is a valid index in the stored data.
                    const BoneData* b = data.findBone(bone);
                    if (!b)
                        return f.fail(where + " names bone \"" + bone + "\", which does not exist");
                    slot.bone = b->index;
                    data.slots.push_back(slot);
                }
                return f.ok();
            }

            bool readSkins(const Json::Value& root)
            {
                const Json::Value& skins = f.object(root, "skins", "the skeleton", false);
                if (!f.ok() || !checkTotals(skins))
                    return false;
                for (const std::string& skinName : skins.getMemberNames())
                {
                    const std::string skinWhere = "skin \"" + skinName + "\"";
                    const Json::Value& slots = f.object(skins, skinName.c_str(), skinWhere);
                    if (!f.ok())
                        return false;
                    auto skin = std::make_unique<Skin>(skinName);
                    for (const std::string& slotName : slots.getMemberNames())
                    {
                        const SlotData* slot = data.findSlot(slotName);
                        if (!slot)
                            return f.fail(skinWhere + " names slot \"" + slotName + "\", which does not exist");
                        const Json::Value& attachments = f.object(slots, slotName.c_str(), skinWhere);
                        if (!f.ok())
                            return false;
                        for (const std::string& attName : attachments.getMemberNames())
                        {
                            const std::string where =
                                "attachment \"" + attName + "\" of slot \"" + slotName + "\" in " + skinWhere;
                            std::unique_ptr<Attachment> attachment =
                                readAttachment(member(attachments, attName.c_str()), attName, where);
                            if (!attachment)
                                return false;
                            skin->setAttachment(slot->index, std::move(attachment));
                        }
                    }
                    if (skinName == "default")
                        data.defaultSkin = skin.get();
                    data.skins.push_back(std::move(skin));
                }
                return f.ok();
            }

            // Attachments over all skins, and triangles over all meshes: what one frame may draw.
            bool checkTotals(const Json::Value& skins)
            {
                size_t attachments = 0, triangles = 0;
                for (const Json::Value& slots : skins)
                    for (const Json::Value& slot : slots)
                    {
                        attachments += slot.isObject() ? slot.size() : 0;
                        for (const Json::Value& a : slot)
                            if (a.isObject() && member(a, "type").isString() && member(a, "type").asString() == "mesh")
                                triangles += member(a, "triangles").size() / 3;
                    }
                if (attachments > MaxAttachments)
                    return f.fail(std::to_string(attachments) + " attachments in all skins, more than " +
                                  std::to_string(MaxAttachments));
                if (triangles > MaxSkeletonTriangles)
                    return f.fail(std::to_string(triangles) + " triangles in all meshes, more than " +
                                  std::to_string(MaxSkeletonTriangles));
                return true;
            }

            const AtlasRegion* findRegion(const Json::Value& a, const std::string& name, const std::string& where)
            {
                // An attachment may be drawn from a region of another name: "arm" without a path
                // looks up region "arm", while with path "hero/arm" it looks up that one. The
                // attachment keeps the pointer that comes back, so the atlas must outlive the
                // skeleton data.
                const std::string path = f.text(a, "path", name, where);
                if (!f.ok())
                    return nullptr;
                const AtlasRegion* region = atlas.findRegion(path);
                if (!region)
                    f.fail(where + " names region \"" + path + "\", which the atlas lacks");
                return region;
            }

            std::unique_ptr<Attachment> readAttachment(const Json::Value& a, const std::string& name,
                                                       const std::string& where)
            {
                // Tested explicitly, because member treats a non-object as having no fields: a
                // stray number would otherwise be read as a region with default values.
                if (!a.isObject())
                {
                    f.fail(where + " is not an object");
                    return nullptr;
                }
                const std::string type = f.text(a, "type", "region", where);
                if (!f.ok())
                    return nullptr;
                if (type == "region")
                    return readRegion(a, name, where);
                if (type == "mesh")
                    return readMesh(a, name, where);
                if (type == "clipping")
                    return readClipping(a, name, where);
                // Other types do not fail the file. Their name and type are kept and their
                // remaining fields are not read, unlike unknown timelines, which are refused.
                return std::make_unique<OtherAttachment>(name, type);
            }

            std::unique_ptr<Attachment> readRegion(const Json::Value& a, const std::string& name,
                                                   const std::string& where)
            {
                auto region = std::make_unique<RegionAttachment>(name);
                // The region has to be found first, since its size supplies the defaults below:
                // with a region 64 wide and 32 high and no "width" or "height" in the file, the
                // attachment becomes 64 by 32.
                region->region = findRegion(a, name, where);
                if (!region->region)
                    return nullptr;
                region->x = f.number(a, "x", 0, where);
                region->y = f.number(a, "y", 0, where);
                region->rotation = f.number(a, "rotation", 0, where);
                region->scaleX = f.number(a, "scaleX", 1, where);
                region->scaleY = f.number(a, "scaleY", 1, where);
                region->width = f.number(a, "width", static_cast<float>(region->region->w), where);
                region->height = f.number(a, "height", static_cast<float>(region->region->h), where);
                if (!f.ok())
                    return nullptr;
                // Called last, once the fields read from the file are set; changing one of them
                // afterwards would need another call.
                region->update();
                return region;
            }

            std::unique_ptr<Attachment> readMesh(const Json::Value& a, const std::string& name,
                                                 const std::string& where)
            {
                auto mesh = std::make_unique<MeshAttachment>(name);
                mesh->region = findRegion(a, name, where);
                if (!mesh->region)
                    return nullptr;
                std::vector<float> triangles;
                if (!readFloats(f, f.array(a, "vertices", where), mesh->vertices, where) ||
                    !readFloats(f, f.array(a, "uvs", where), mesh->regionUVs, where) ||
                    !readFloats(f, f.array(a, "triangles", where), triangles, where))
                    return nullptr;
                const size_t count = mesh->vertices.size() / 2;
                if (mesh->vertices.size() % 2 != 0 || mesh->vertices.empty())
                    f.fail(where + " needs x, y pairs of vertices");
                else if (mesh->regionUVs.size() != mesh->vertices.size())
                    f.fail(where + " has " + std::to_string(mesh->regionUVs.size() / 2) + " u, v pairs for " +
                           std::to_string(count) + " vertices");
                else if (triangles.empty() || triangles.size() % 3 != 0)
                    f.fail(where + " needs three indices per triangle");
                if (!f.ok())
                    return nullptr;
                for (float t : triangles)
                {
                    if (t < 0 || t >= static_cast<float>(count) || std::floor(t) != t)
                    {
                        f.fail(where + " has a triangle index outside its vertices");
                        return nullptr;
                    }
                    mesh->triangles.push_back(static_cast<uint16_t>(t));
                }
                mesh->update();
                return mesh;
            }

            std::unique_ptr<Attachment> readClipping(const Json::Value& a, const std::string& name,
                                                     const std::string& where)
            {
                auto clip = std::make_unique<ClippingAttachment>(name);
                const std::string end = f.text(a, "end", "", where);
                if (!readFloats(f, f.array(a, "vertices", where), clip->vertices, where))
                    return nullptr;
                if (clip->vertices.size() % 2 != 0 || clip->vertices.size() < 6)
                    f.fail(where + " needs at least three x, y points");
                else if (clip->vertices.size() / 2 > MaxClippingPoints)
                    f.fail(std::to_string(clip->vertices.size() / 2) + " points in clipping " + where +
                           ", more than " + std::to_string(MaxClippingPoints));
                else if (!isConvex(clip->vertices))
                    f.fail(where + " is not a convex polygon");
                if (!f.ok())
                    return nullptr;
                if (!end.empty())
                {
                    const SlotData* endSlot = data.findSlot(end);
                    if (!endSlot)
                    {
                        f.fail(where + " ends at slot \"" + end + "\", which does not exist");
                        return nullptr;
                    }
                    clip->endSlot = endSlot->index;
                }
                return clip;
            }

            bool readAnimations(const Json::Value& root)
            {
                const Json::Value& animations = f.object(root, "animations", "the skeleton", false);
                for (const std::string& name : animations.getMemberNames())
                {
                    const std::string where = "animation \"" + name + "\"";
                    const Json::Value& a = f.object(animations, name.c_str(), where);
                    if (!f.ok())
                        return false;
                    auto animation = std::make_unique<Animation>();
                    animation->name = name;
                    if (!readBoneTimelines(a, *animation, where) || !readSlotTimelines(a, *animation, where))
                        return false;
                    const size_t timelines = animation->boneTimelines.size() + animation->attachmentTimelines.size();
                    if (timelines > MaxTimelines)
                        return f.fail(std::to_string(timelines) + " timelines in " + where + ", more than " +
                                      std::to_string(MaxTimelines));
                    float last = 0;
                    for (const BoneTimeline& t : animation->boneTimelines)
                        if (!t.keys.empty())
                            last = std::max(last, t.keys.back().time);
                    for (const AttachmentTimeline& t : animation->attachmentTimelines)
                        if (!t.keys.empty())
                            last = std::max(last, t.keys.back().time);
                    animation->duration = f.number(a, "duration", last, where);
                    if (f.ok() && animation->duration < 0)
                        f.fail(where + " has a negative duration");
                    if (!f.ok())
                        return false;
                    data.animations.push_back(std::move(animation));
                }
                return f.ok();
            }

            // Key times start at 0 or later and never decrease.
            bool checkTime(float time, float previous, const std::string& where)
            {
                // Callers start previous at 0 and move it on after each accepted key. Equal times
                // pass, so 0, 0.5, 0.5, 1 is a valid row, while 0, 0.5, 0.4 is refused.
                if (time < 0)
                    return f.fail(where + " has a key before time 0");
                if (time < previous)
                    return f.fail(where + " has key times that go back");
                return true;
            }

            bool readBoneTimelines(const Json::Value& a, Animation& animation, const std::string& animWhere)
            {
                const Json::Value& bones = f.object(a, "bones", animWhere, false);
                for (const std::string& boneName : bones.getMemberNames())
                {
                    // The name is resolved to an index once, at load, and an unknown bone ends the
                    // read; computeKeyedMasks relies on this when it indexes its masks.
                    const BoneData* bone = data.findBone(boneName);
                    if (!bone)
                        return f.fail(animWhere + " keys bone \"" + boneName + "\", which does not exist");
                    const Json::Value& timelines = f.object(bones, boneName.c_str(), animWhere);
                    if (!f.ok())
                        return false;
                    for (const std::string& property : timelines.getMemberNames())
                    {
                        const std::string where = animWhere + " bone \"" + boneName + "\" " + property;
                        BoneTimeline timeline;
                        timeline.bone = bone->index;
                        if (property == "rotate")
                            timeline.property = BoneProperty::Rotate;
                        else if (property == "translate")
                            timeline.property = BoneProperty::Translate;
                        else if (property == "scale")
                            timeline.property = BoneProperty::Scale;
                        else
                            return f.fail(where + " is not a timeline this runtime plays");
                        // A missing component takes the value that changes nothing, 1 for scale
                        // and 0 for translation, so a scale key with just "x": 2 leaves y at 1.
                        const float fallback = timeline.property == BoneProperty::Scale ? 1.0f : 0.0f;
                        const Json::Value& keys = f.array(timelines, property.c_str(), where);
                        float previous = 0;
                        for (Json::ArrayIndex i = 0; f.ok() && i < keys.size(); ++i)
                        {
                            const Json::Value& k = keys[i];
                            if (!k.isObject())
                                return f.fail(where + " has a key that is not an object");
                            BoneKey key;
                            key.time = f.number(k, "t", 0, where);
                            // A rotation has a single value, "v", and it is stored in key.x; key.y
                            // is not set.
                            if (timeline.property == BoneProperty::Rotate)
                                key.x = f.number(k, "v", 0, where);
                            else
                            {
                                key.x = f.number(k, "x", fallback, where);
                                key.y = f.number(k, "y", fallback, where);
                            }
                            const std::string curve = f.text(k, "curve", "linear", where);
                            // Tested only while nothing has failed, as curve holds the fallback
                            // when its type was wrong.
                            if (f.ok() && curve != "linear" && curve != "stepped")
                                f.fail(where + " has the unknown curve \"" + curve + "\"");
                            key.stepped = curve == "stepped";
                            // A key without "t" counts as time 0, so it is accepted only while the
                            // keys before it are at 0 as well.
                            if (!f.ok() || !checkTime(key.time, previous, where))
                                return false;
                            previous = key.time;
                            timeline.keys.push_back(key);
                        }
                        if (!f.ok())
                            return false;
                        // An empty key list still adds a timeline, which is why readAnimations
                        // tests keys before it calls back().
                        animation.boneTimelines.push_back(std::move(timeline));
                    }
                }
                return f.ok();
            }

            bool readSlotTimelines(const Json::Value& a, Animation& animation, const std::string& animWhere)
            {
                const Json::Value& slots = f.object(a, "slots", animWhere, false);
                for (const std::string& slotName : slots.getMemberNames())
                {
                    const SlotData* slot = data.findSlot(slotName);
                    if (!slot)
                        return f.fail(animWhere + " keys slot \"" + slotName + "\", which does not exist");
                    const std::string where = animWhere + " slot \"" + slotName + "\"";
                    const Json::Value& timelines = f.object(slots, slotName.c_str(), where);
                    if (!f.ok())
                        return false;
                    // The names are checked before any key is read, so an unsupported timeline
                    // fails the file even beside a valid "attachment" list.
                    for (const std::string& property : timelines.getMemberNames())
                        if (property != "attachment")
                            return f.fail(where + " " + property + " is not a timeline this runtime plays");
                    const Json::Value& keys = f.array(timelines, "attachment", where, false);
                    AttachmentTimeline timeline;
                    timeline.slot = slot->index;
                    float previous = 0;
                    for (Json::ArrayIndex i = 0; f.ok() && i < keys.size(); ++i)
                    {
                        const Json::Value& k = keys[i];
                        if (!k.isObject())
                            return f.fail(where + " has a key that is not an object");
                        AttachmentKey key;
                        key.time = f.number(k, "t", 0, where);
                        // A null or absent name is accepted and leaves key.name as it was made,
                        // without a name from the file. Any other type is refused, so a number is
                        // not turned into text by accident.
                        const Json::Value& name = member(k, "name");
                        if (name.isString())
                            key.name = name.asString();
                        else if (!name.isNull())
                            return f.fail(where + " has a key whose name is neither text nor null");
                        if (!f.ok() || !checkTime(key.time, previous, where))
                            return false;
                        previous = key.time;
                        timeline.keys.push_back(key);
                    }
                    if (!f.ok())
                        return false;
                    // A slot without keys adds no timeline, so computeKeyedMasks does not mark it
                    // as keyed.
                    if (!timeline.keys.empty())
                        animation.attachmentTimelines.push_back(std::move(timeline));
                }
                return f.ok();
            }

            const Atlas& atlas;
            SkeletonData& data;
        };
    }

    SkeletonJson::SkeletonJson(const Atlas& skeletonAtlas) : atlas(skeletonAtlas) {}

    std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path)
    {
        error.clear();
        const auto failed = [&](const std::string& why) -> std::unique_ptr<SkeletonData> {
            error = "Skeleton file \"" + path + "\": " + why;
            report(error);
            return nullptr;
        };

        const std::optional<std::string> text = readFile(path);
        if (!text)
            return failed(readFailure());
        const std::string past = detail::countPastLimit(*text, countRules(), MaxOtherEntries, MaxSkeletonJsonValues);
        if (!past.empty())
            return failed(past);
        Json::Value root;
        std::string why;
        if (!detail::parseJson(*text, root, why))
            return failed(why);
        if (!member(root, "skelData").isNumeric())
            return failed("is not a skeleton (no \"skelData\" marker)");

        auto data = std::make_unique<SkeletonData>();
        Reader reader(atlas, *data);
        try
        {
            if (!reader.read(root))
                return failed(reader.f.message());
        }
        catch (const std::exception& e)
        {
            // Any JsonCpp check we missed still ends as a report, not a crash.
            return failed(std::string("could not be read (") + e.what() + ")");
        }
        data->computeKeyedMasks();
        return data;
    }
}
