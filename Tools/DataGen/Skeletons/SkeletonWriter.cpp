/*
 * Collects a skeleton as JSON and writes it out with its pictures. SkelBuilder gathers bones,
 * slots, skins and attachments, and the AnimBuilder it returns from anim fills in that animation's
 * timelines. Names tie these pieces together and are not checked while building. writeSkeleton
 * comes last: it packs the parts onto one page, paints each through its own Pen, copies the parts'
 * sizes into the region attachments, and saves page, atlas and skeleton. It changes the builder's
 * JSON, so the attachments must all be added before it runs.
 */
#include "Skeletons/SkeletonWriter.h"

#include "Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

namespace SkelGen
{
    namespace
    {
        constexpr int Padding = 3;      // transparent pixels around each picture against bleeding
        constexpr int PageWidthMin = 256;

        // A rotation is one number, taken from the key's x and stored as "v"; other properties
        // store x and y. The property becomes a std::string because comparing two char pointers
        // with == would compare addresses.
        Json::Value keyJson(const Key& k, const char* property)
        {
            Json::Value v(Json::objectValue);
            v["t"] = k.t;
            if (std::string(property) == "rotate")
                v["v"] = k.x;
            else
            {
                v["x"] = k.x;
                v["y"] = k.y;
            }
            if (k.stepped)
                v["curve"] = "stepped";
            return v;
        }

        // Binary mode keeps line endings as "\n" on each platform. If the file can't be opened,
        // the stream is in a failed state and the result is false.
        bool writeText(const std::string& path, const Json::Value& value)
        {
            if (!DataGen::MakeParentDirs(path))
                return false;
            Json::StreamWriterBuilder builder;
            builder["indentation"] = " ";
            std::ofstream out(path, std::ios::binary);
            out << Json::writeString(builder, value) << "\n";
            return static_cast<bool>(out);
        }

        // Size and top left corner in page pixels, padding not included. The part is borrowed from
        // the caller's vector, which must stay unchanged while this is in use.
        struct Placed
        {
            const Part* part;
            int x, y, w, h;
        };

        // Shelf packing, tallest first, into the narrowest power-of-two width that keeps the page roughly square.
        int pack(std::vector<Placed>& placed, int& pageHeight)
        {
            // With falling heights, the first picture on a shelf sets its height and the later
            // ones waste little space. Pictures of equal height may end up in any order.
            std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.h > b.h; });
            long long area = 0;
            int widest = 0;
            for (const Placed& p : placed)
            {
                area += static_cast<long long>(p.w + Padding) * (p.h + Padding);
                // Counts padding on both sides, so even the widest picture fits on an empty shelf.
                widest = std::max(widest, p.w + 2 * Padding);
            }
            int pageWidth = PageWidthMin;
            // The factor 1.3 allows for space lost at shelf ends. A padded area of 100000 asks for
            // 130000: 256 squared is 65536, too small, so the width becomes 512.
            while (pageWidth < widest || static_cast<long long>(pageWidth) * pageWidth < area * 1.3)
                pageWidth *= 2;
            int x = Padding, y = Padding, shelf = 0;
            for (Placed& p : placed)
            {
                // The right-hand padding counts too, so a picture never touches the page edge. The
                // new shelf starts below the tallest picture of the one just closed.
                if (x + p.w + Padding > pageWidth)
                {
                    x = Padding;
                    y += shelf + Padding;
                    shelf = 0;
                }
                p.x = x;
                p.y = y;
                x += p.w + Padding;
                shelf = std::max(shelf, p.h);
            }
            // Adds the last shelf, which the loop never closes, and rounds up to a multiple of 16:
            // 106 becomes 112. With no parts at all the page is still 16 pixels high.
            pageHeight = (y + shelf + Padding + 15) / 16 * 16;
            return pageWidth;
        }
    }

    // Missing levels of the JSON are created on access. The list is replaced, not extended, so a
    // second call for the same bone and property discards the earlier keys. Keys are written in
    // the order given, without sorting by time.
    AnimBuilder& AnimBuilder::bones(const std::string& bone, const char* property, const std::vector<Key>& keys)
    {
        Json::Value& list = json["bones"][bone][property];
        list = Json::Value(Json::arrayValue);
        for (const Key& k : keys)
            list.append(keyJson(k, property));
        return *this;
    }

    // The list overloads accept keys written in braces, the vector ones the result of wave or
    // wave2; both end up in bones.
    AnimBuilder& AnimBuilder::rotate(const std::string& b, std::initializer_list<Key> k) { return bones(b, "rotate", k); }
    AnimBuilder& AnimBuilder::translate(const std::string& b, std::initializer_list<Key> k) { return bones(b, "translate", k); }
    AnimBuilder& AnimBuilder::scale(const std::string& b, std::initializer_list<Key> k) { return bones(b, "scale", k); }
    AnimBuilder& AnimBuilder::rotate(const std::string& b, const std::vector<Key>& k) { return bones(b, "rotate", k); }
    AnimBuilder& AnimBuilder::translate(const std::string& b, const std::vector<Key>& k) { return bones(b, "translate", k); }
    AnimBuilder& AnimBuilder::scale(const std::string& b, const std::vector<Key>& k) { return bones(b, "scale", k); }

    // A null name is written as JSON null, which marks the slot as empty from that time on. As in
    // bones, a repeated call replaces the slot's keys.
    AnimBuilder& AnimBuilder::attach(const std::string& slot, std::initializer_list<AttachKey> keys)
    {
        Json::Value& list = json["slots"][slot]["attachment"];
        list = Json::Value(Json::arrayValue);
        for (const AttachKey& k : keys)
        {
            Json::Value v(Json::objectValue);
            v["t"] = k.t;
            v["name"] = k.name ? Json::Value(k.name) : Json::Value(Json::nullValue);
            list.append(v);
        }
        return *this;
    }

    // The containers are created up front, so they appear in the file even when nothing is added
    // to them.
    SkelBuilder::SkelBuilder()
    {
        json["skelData"] = 1;
        json["bones"] = Json::Value(Json::arrayValue);
        json["slots"] = Json::Value(Json::arrayValue);
        json["skins"]["default"] = Json::Value(Json::objectValue);
        json["animations"] = Json::Value(Json::objectValue);
    }

    // An empty parent leaves the "parent" entry out, which is how a root bone is declared. Bones
    // keep the order of the calls.
    SkelBuilder& SkelBuilder::bone(const std::string& name, const std::string& parent, float x, float y,
                                   float rotation, float scaleX, float scaleY)
    {
        Json::Value b(Json::objectValue);
        b["name"] = name;
        if (!parent.empty())
            b["parent"] = parent;
        b["x"] = x;
        b["y"] = y;
        b["rotation"] = rotation;
        b["scaleX"] = scaleX;
        b["scaleY"] = scaleY;
        json["bones"].append(b);
        return *this;
    }

    // Without an attachment the slot starts empty and waits for an animation to fill it. Slots are
    // stored in call order, so moving a call changes the file's slot order.
    SkelBuilder& SkelBuilder::slot(const std::string& name, const std::string& bone, const std::string& attachment)
    {
        Json::Value s(Json::objectValue);
        s["name"] = name;
        s["bone"] = bone;
        if (!attachment.empty())
            s["attachment"] = attachment;
        json["slots"].append(s);
        return *this;
    }

    // An empty path falls back to the attachment's name; a separate path lets several attachments
    // share a picture. The entry is keyed by skin, slot and name, so adding the same three again
    // overwrites it. Width and height are filled in by writeSkeleton.
    SkelBuilder& SkelBuilder::region(const std::string& skinName, const std::string& slot, const std::string& name,
                                     float x, float y, float rotation, const std::string& path, float scaleX,
                                     float scaleY)
    {
        Json::Value a(Json::objectValue);
        a["type"] = "region";
        a["path"] = path.empty() ? name : path;
        a["x"] = x;
        a["y"] = y;
        a["rotation"] = rotation;
        a["scaleX"] = scaleX;
        a["scaleY"] = scaleY;
        json["skins"][skinName][slot][name] = a;
        return *this;
    }

    // The vertices are x, y pairs, stored flat. With an empty endSlot no "end" entry is written.
    SkelBuilder& SkelBuilder::clip(const std::string& skinName, const std::string& slot, const std::string& name,
                                   const std::string& endSlot, std::vector<float> vertices)
    {
        Json::Value a(Json::objectValue);
        a["type"] = "clipping";
        if (!endSlot.empty())
            a["end"] = endSlot;
        for (float v : vertices)
            a["vertices"].append(v);
        json["skins"][skinName][slot][name] = a;
        return *this;
    }

    // The three arrays are copied as given, with no check that their lengths agree. Unlike
    // regions, meshes get no size from writeSkeleton, since their vertices already carry it.
    SkelBuilder& SkelBuilder::mesh(const std::string& skinName, const std::string& slot, const std::string& name,
                                   const std::string& path, std::vector<float> vertices, std::vector<float> uvs,
                                   std::vector<int> triangles)
    {
        Json::Value a(Json::objectValue);
        a["type"] = "mesh";
        a["path"] = path;
        for (float v : vertices)
            a["vertices"].append(v);
        for (float v : uvs)
            a["uvs"].append(v);
        for (int t : triangles)
            a["triangles"].append(t);
        json["skins"][skinName][slot][name] = a;
        return *this;
    }

    // Adds an empty skin only if the name is new, so attachments already in it survive.
    SkelBuilder& SkelBuilder::skin(const std::string& name)
    {
        if (!json["skins"].isMember(name))
            json["skins"][name] = Json::Value(Json::objectValue);
        return *this;
    }

    // Asking for an existing name reopens that animation: its timelines stay and only the duration
    // is overwritten. The builder works on the entry inside this object's JSON, so it must not
    // outlive the SkelBuilder.
    AnimBuilder SkelBuilder::anim(const std::string& name, float duration)
    {
        Json::Value& a = json["animations"][name];
        a["duration"] = duration;
        return AnimBuilder(a);
    }

    // The y part stays 0, which does not matter for rotations because keyJson reads only x there.
    std::vector<Key> wave(float duration, float base, float amplitude, float phase, int steps)
    {
        return wave2(duration, base, amplitude, phase, 0, 0, 0, steps);
    }

    // Samples one full sine cycle at steps + 1 evenly spaced keys. The last key matches the first
    // up to rounding, so the animation loops without a jump. With duration 2, amplitude 4 and 8
    // steps, the third key falls at 0.5 s with the peak value base + 4. steps must be at least 1,
    // as it is a divisor.
    std::vector<Key> wave2(float duration, float baseX, float ampX, float phaseX, float baseY, float ampY,
                           float phaseY, int steps)
    {
        std::vector<Key> keys;
        const float tau = 6.2831853f;
        for (int i = 0; i <= steps; ++i)
        {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            keys.push_back({duration * k, baseX + ampX * std::sin(tau * (k + phaseX)),
                            baseY + ampY * std::sin(tau * (k + phaseY))});
        }
        return keys;
    }

    bool writeSkeleton(const std::string& root, const SkeletonFiles& files, const std::vector<Part>& parts,
                       SkelBuilder& skeleton)
    {
        const std::string folder = root + "/Resources/Textures/spine_resourses/" + files.folder + "/";
        // Returns false so that each failing step can report and leave in one statement.
        const auto failed = [&](const std::string& what) {
            std::printf("Skeleton generator: cannot write %s%s\n", folder.c_str(), what.c_str());
            return false;
        };

        std::vector<Placed> placed;
        std::map<std::string, const Part*> byName;
        for (const Part& part : parts)
        {
            // Rounding up keeps a fractional edge on the page: 45 units at 0.5 pixels per unit
            // take 23 pixels, not 22.
            const int w = static_cast<int>(std::ceil(part.width * files.pixelsPerUnit));
            const int h = static_cast<int>(std::ceil(part.height * files.pixelsPerUnit));
            placed.push_back({&part, 0, 0, w, h});
            // If two parts share a name, the later one supplies the size.
            byName[part.name] = &part;
        }
        int pageHeight = 0;
        // Has to come before the canvas, which needs the final page size, and before painting,
        // which needs each picture's position.
        const int pageWidth = pack(placed, pageHeight);

        Canvas canvas(pageWidth, pageHeight);
        Json::Value atlas(Json::objectValue);
        atlas["skelAtlas"] = 1;
        Json::Value page(Json::objectValue);
        page["file"] = files.page;
        page["width"] = pageWidth;
        page["height"] = pageHeight;
        atlas["pages"].append(page);
        atlas["regions"] = Json::Value(Json::arrayValue);
        for (const Placed& p : placed)
        {
            Pen pen(canvas, p.x, p.y, p.w, p.h, files.pixelsPerUnit);
            p.part->draw(pen);
            Json::Value region(Json::objectValue);
            region["name"] = p.part->name;
            region["page"] = 0;
            region["x"] = p.x;
            region["y"] = p.y;
            region["w"] = p.w;
            region["h"] = p.h;
            atlas["regions"].append(region);
        }

        // Region attachments take their picture's size in art units, whatever the pixel density.
        Json::Value& skins = skeleton.json["skins"];
        // getMemberNames returns a copy of the names, so the entries can be changed during the
        // loops.
        for (const std::string& skinName : skins.getMemberNames())
            for (const std::string& slotName : skins[skinName].getMemberNames())
                for (const std::string& attName : skins[skinName][slotName].getMemberNames())
                {
                    Json::Value& a = skins[skinName][slotName][attName];
                    const auto part = byName.find(a["path"].asString());
                    // Clipping shapes and meshes are passed over. A region whose path matches no
                    // part is left without a size, and no error is reported.
                    if (a["type"].asString() == "region" && part != byName.end())
                    {
                        a["width"] = part->second->width;
                        a["height"] = part->second->height;
                    }
                }

        // Stops at the first failure; files written before it stay on disk, so a false result can
        // leave a mixed set.
        if (!DataGen::MakeParentDirs(folder + files.page) || !canvas.savePng(folder + files.page))
            return failed(files.page);
        if (!writeText(folder + files.atlas, atlas))
            return failed(files.atlas);
        if (!writeText(folder + files.skeleton, skeleton.json))
            return failed(files.skeleton);
        return true;
    }
}
