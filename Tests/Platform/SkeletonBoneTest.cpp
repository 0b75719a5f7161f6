/*
 * Checks the geometry of the skeleton: how bones pass their transforms on to children, and where
 * the corners of region and mesh attachments land in the world. A bone's world transform is built
 * from its parent's, so parents have to be updated before children. Attachments compute their
 * vertices in the space of a bone and write them out as x, y pairs. Their texture coordinates are
 * mapped into the region's part of the atlas page. The expected numbers are worked out by hand
 * from small skeletons.
 */
#include "SkeletonFakeHooks.h"

#include <gtest/gtest.h>

#include <cmath>

using SkeletonTest::FakeHooks;
using SkeletonTest::load;

namespace
{
    // Sines and cosines in float are not exact at 90 degrees, so results that should be 0 are
    // compared with a margin.
    constexpr float Tolerance = 1e-4f;

    // One parent and child pair with a point. The point goes through the child's scale, rotation
    // and offset first and then through the parent's.
    struct PointCase
    {
        const char* what;
        skel::BoneData parent;
        skel::BoneData child;
        float localX, localY;  // a point in the child's space
        float worldX, worldY;  // where it lands
    };

    // Builds bone data with no scaling unless it is given; angles are in degrees and turn
    // counter-clockwise.
    skel::BoneData bone(float x, float y, float rotation, float sx = 1, float sy = 1)
    {
        skel::BoneData b;
        b.x = x;
        b.y = y;
        b.rotation = rotation;
        b.scaleX = sx;
        b.scaleY = sy;
        return b;
    }
}

TEST(SkeletonBone, ChildPointsFollowParentRotationScaleAndTranslation)
{
    // In "mirrored parent" the point (1, 0) is at (6, 0) in the parent's space, and scaleX -1
    // makes it (-6, 0). In "turned child on moved parent" the turn by -90 gives (0, -1), the
    // child's offset (0, 9), and the parent's offset (100, 9).
    const PointCase cases[] = {
        {"identity", bone(0, 0, 0), bone(0, 0, 0), 1, 2, 1, 2},
        {"translations add", bone(10, 5, 0), bone(1, 2, 0), 0, 0, 11, 7},
        {"parent turns child offset", bone(0, 0, 90), bone(10, 0, 0), 0, 0, 0, 10},
        {"rotations add", bone(0, 0, 45), bone(0, 0, 45), 1, 0, 0, 1},
        {"parent scale stretches child offset", bone(0, 0, 0, 2, 3), bone(1, 1, 0), 0, 0, 2, 3},
        {"mirrored parent", bone(0, 0, 0, -1, 1), bone(5, 0, 0), 1, 0, -6, 0},
        {"child scale then parent turn", bone(0, 0, 90), bone(0, 0, 0, 2, 1), 1, 0, 0, 2},
        {"turned child on moved parent", bone(100, 0, 0), bone(0, 10, -90), 1, 0, 100, 9},
    };
    for (const PointCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case table is constant, so the data is copied before the child's parent index is
        // set. Index 0 is the parent, which the child also receives as a pointer.
        skel::BoneData parentData = c.parent, childData = c.child;
        childData.parent = 0;
        skel::Bone parent(parentData, nullptr);
        skel::Bone child(childData, &parent);
        // The parent goes first, since the child reads the parent's finished world transform.
        parent.updateWorldTransform();
        child.updateWorldTransform();
        float x = 0, y = 0;
        child.localToWorld(c.localX, c.localY, x, y);
        EXPECT_NEAR(x, c.worldX, Tolerance);
        EXPECT_NEAR(y, c.worldY, Tolerance);
    }
}

// The order of the corners ties each position to its texture coordinate, so both arrays are
// checked against the same sequence.
TEST(SkeletonBone, RegionCornersRunBottomLeftTopLeftTopRightBottomRightWithTheirUVs)
{
    FakeHooks hooks;
    // Region "quad" is (128, 64) - (256, 128) on a 256 x 128 page: u 0.5..1, v 0.5..1.
    auto l = load(hooks, R"({ "skelData": 1,
        "bones": [ { "name": "root", "x": 100 }, { "name": "b", "parent": "root", "rotation": 90 } ],
        "slots": [ { "name": "s", "bone": "b", "attachment": "q" } ],
        "skins": { "default": { "s": { "q": { "path": "quad", "width": 20, "height": 10, "x": 5 } } } } })");
    ASSERT_NE(l.skeleton, nullptr) << l.error;
    const auto* region = l.skeleton->slots[0]->attachment->asRegion();
    ASSERT_NE(region, nullptr);

    float world[8];
    // The first corner (-5, -5) turns to (5, -5) and moves to (105, -5).
    region->computeWorldVertices(l.skeleton->slots[0]->bone, world);
    // Local corners (-5,-5) (-5,5) (15,5) (15,-5), turned 90 degrees, then moved by 100 along x.
    const float expected[8] = {105, -5, 95, -5, 95, 15, 105, 15};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(world[i], expected[i], Tolerance) << i;
    // v grows downwards in the image, so the bottom corners have the larger v of 1 and the top
    // ones 0.5.
    const float uvs[8] = {0.5f, 1, 0.5f, 0.5f, 1, 0.5f, 1, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(region->uvs[i], uvs[i]) << i;
    EXPECT_EQ(region->getPage(), l.atlas->getPages()[0].get());
}

TEST(SkeletonBone, RegionOwnRotationAndScaleShapeItsCorners)
{
    FakeHooks hooks;
    auto l = load(hooks, R"({ "skelData": 1, "bones": [ { "name": "root" } ],
        "slots": [ { "name": "s", "bone": "root", "attachment": "q" } ],
        "skins": { "default": { "s": { "q": { "path": "eye", "width": 4, "height": 2,
                                              "rotation": 90, "scaleX": 2, "y": 1 } } } } })");
    ASSERT_NE(l.skeleton, nullptr) << l.error;
    float world[8];
    // The root has no transform of its own, so only the region's scale, rotation and offset show.
    // Width 4 with scaleX 2 is 8 units, hence the half extent of 4.
    l.skeleton->slots[0]->attachment->asRegion()->computeWorldVertices(*l.skeleton->bones[0], world);
    // Half extents (4, 1) turned 90 degrees: bottom-left (-4,-1) goes to (1,-4), then up by 1.
    const float expected[8] = {1, -3, -1, -3, -1, 5, 1, 5};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(world[i], expected[i], Tolerance) << i;
}

TEST(SkeletonBone, MeshVerticesFollowTheSlotBoneAndUVsMapIntoTheRegion)
{
    FakeHooks hooks;
    // Region "body" is (0, 0) - (64, 32) on the 256 x 128 page: u 0..0.25, v 0..0.25.
    auto l = load(hooks, R"({ "skelData": 1,
        "bones": [ { "name": "root" }, { "name": "b", "parent": "root", "x": 10, "scaleX": 2 } ],
        "slots": [ { "name": "s", "bone": "b", "attachment": "m" } ],
        "skins": { "default": { "s": { "m": { "type": "mesh", "path": "body",
            "vertices": [0, 0, 1, 0, 1, 1], "uvs": [0, 1, 1, 1, 0.5, 0], "triangles": [0, 1, 2] } } } } })");
    ASSERT_NE(l.skeleton, nullptr) << l.error;
    const auto* mesh = l.skeleton->slots[0]->attachment->asMesh();
    ASSERT_NE(mesh, nullptr);
    // The length counts floats, not vertices: three vertices with x and y each.
    ASSERT_EQ(mesh->worldVerticesLength(), 6u);
    float world[6];
    mesh->computeWorldVertices(*l.skeleton->slots[0], world);
    // The bone doubles x and adds 10, so x 1 lands at 12, while y stays as it is.
    const float expected[6] = {10, 0, 12, 0, 12, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(world[i], expected[i], Tolerance) << i;
    // The mesh's own coordinates span the region, not the page, so they shrink with it: 1 becomes
    // 0.25 and 0.5 becomes 0.125.
    const std::vector<float> uvs = {0, 0.25f, 0.25f, 0.25f, 0.125f, 0};
    ASSERT_EQ(mesh->uvs.size(), uvs.size());
    for (size_t i = 0; i < uvs.size(); ++i)
        EXPECT_FLOAT_EQ(mesh->uvs[i], uvs[i]) << i;
    EXPECT_EQ(mesh->triangles, (std::vector<uint16_t>{0, 1, 2}));
}

TEST(SkeletonBone, FindBoneByNameAndWorldRotation)
{
    FakeHooks hooks;
    auto l = load(hooks, R"({ "skelData": 1, "bones": [ { "name": "root", "rotation": 30 },
        { "name": "AimingBone", "parent": "root", "rotation": 60 } ] })");
    ASSERT_NE(l.skeleton, nullptr) << l.error;
    skel::Bone* aim = l.skeleton->findBone("AimingBone");
    ASSERT_NE(aim, nullptr);
    // Names are compared with their case.
    EXPECT_EQ(l.skeleton->findBone("aimingbone"), nullptr);
    // 30 from the root plus 60; the loaded skeleton already has its world transforms.
    EXPECT_NEAR(aim->getWorldRotationX(), 90, Tolerance);
    aim->rotation = 150;
    // A new local rotation reaches the world rotation only through this update: 30 + 150 = 180.
    l.skeleton->updateWorldTransform();
    EXPECT_NEAR(aim->getWorldRotationX(), 180, Tolerance);
}
