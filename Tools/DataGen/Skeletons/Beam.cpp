// The final tractor beam: a tall shaft of light with rings climbing it. A mesh
// attachment widens the shaft towards the ground.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;

    bool generateBeam(const std::string& root)
    {
        const std::vector<Part> parts = {
            {"shaft", 120, 240, [](Pen& p) {
                 p.draw(roundRect(0, 0, 58, 118, 10), gradient(hex(0xfffbe0, 0.15f), hex(0xfff0a0, 0.6f), 0));
                 p.draw(roundRect(0, 0, 22, 118, 10), gradient(hex(0xffffff, 0.1f), hex(0xffffff, 0.5f), 0));
             }},
            {"ring", 240, 60, [](Pen& p) {
                 p.draw(subtract(ellipse(0, 0, 112, 24), ellipse(0, 0, 96, 14)), solid(hex(0xfff6b0, 0.75f), 0));
             }},
        };
        SkelBuilder s;
        s.bone("root", "").bone("shaft", "root").bone("ring1", "root").bone("ring2", "root").bone("ring3", "root");
        s.slot("shaft", "shaft", "shaft");
        // A trapezoid mesh: 160 wide at the ground, 100 at the top, 800 tall.
        s.mesh("default", "shaft", "shaft", "shaft", {-80, 0, 80, 0, 50, 800, -50, 800}, {0, 1, 1, 1, 1, 0, 0, 0},
               {0, 1, 2, 0, 2, 3});
        for (const char* ring : {"ring1", "ring2", "ring3"})
            s.slot(ring, ring, "ring").region("default", ring, "ring");
        AnimBuilder beam = s.anim("Beam", 1.5f);
        const float phases[3] = {0, 0.5f, 1.0f};  // seconds ahead in the climb
        const char* rings[3] = {"ring1", "ring2", "ring3"};
        for (int i = 0; i < 3; ++i)
        {
            // Each ring climbs from the ground to the top, shrinking, half a second after the last;
            // two keys at the same time make the drop back to the ground instant.
            const float o = phases[i], k0 = o / 1.5f;
            std::vector<Key> up = {{0, 0, 800 * k0}};
            std::vector<Key> size = {{0, 0.7f - 0.25f * k0, 0.7f - 0.25f * k0}};
            if (o > 0)
            {
                up.push_back({1.5f - o, 0, 800});
                up.push_back({1.5f - o, 0, 0});
                size.push_back({1.5f - o, 0.45f, 0.45f});
                size.push_back({1.5f - o, 0.7f, 0.7f});
            }
            up.push_back({1.5f, 0, o > 0 ? 800 * k0 : 800});
            size.push_back({1.5f, o > 0 ? 0.7f - 0.25f * k0 : 0.45f, o > 0 ? 0.7f - 0.25f * k0 : 0.45f});
            beam.translate(rings[i], up).scale(rings[i], size);
        }
        beam.scale("shaft", wave2(1.5f, 1, 0.04f, 0, 1, 0, 0));
        return writeSkeleton(root, {"props_spine/beam", "Beam.atlas", "Beam.json", "skel_beam.png"}, parts, s);
    }

    DataGen::Registration reg("skeleton: beam", &generateBeam);
}
