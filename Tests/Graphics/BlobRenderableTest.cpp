// The blob's outline cut into textured triangles, checked on the mesh lists (no GL).
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Components/BlobRenderable.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Physics/SoftBodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Engine::Blob;
using Engine::BlobRenderable;

namespace
{
    // Each test starts with a bare object that has only a transform. It then adds components,
    // gives the blob a ring and calls Update by hand: first the blob (or SetRing and ComputeAABB),
    // then the renderable, whose outline, triangles and mesh lists are read back.
    class BlobWithOutline : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
            ObjectFactory::Register<BlobRenderable>("BlobRenderable");
            RegisterBlobCreators();
            // The list is shared by all tests in the process, so entries from an earlier test are
            // dropped before a new blob is made.
            BlobList::blobs.clear();
            object = std::make_unique<Engine::GameObject>("jelly");
            object->AddComponent("ATransformComp");
            // The object stands off the origin on purpose: at (0, 0) a vertex relative to the
            // transform would equal its world point, and a forgotten subtraction would go
            // unnoticed.
            object->transform->localPosition = glm::vec3(3, 2, 0);
        }
        void TearDown() override
        {
            // The object is shut down before it is destroyed, and deferred releases run once it is
            // gone. The creators go last, so a type newly registered in SetUp also needs its name
            // in this list.
            object->Shutdown();
            object.reset();
            Engine::ReleaseDeferred();
            for (const char* type : {"ATransformComp", "BlobRenderable", "Blob", "Jelly", "JellyNoRenderable"})
                ObjectFactory::RemoveCreator(type);
        }

        BlobRenderable* AddBoth()
        {
            object->AddComponent("Blob");
            object->AddComponent("BlobRenderable");
            blob = dynamic_cast<Blob*>(object->FindComponent("Blob"));
            return dynamic_cast<BlobRenderable*>(object->FindComponent("BlobRenderable"));
        }

        // Replaces the ring with the given points (counter-clockwise for a real outline).
        void SetRing(std::initializer_list<glm::vec2> corners)
        {
            // The points are held by unique_ptr, so clearing destroys the old ring and any raw
            // pointer into it. The bounding box is not touched here; callers run ComputeAABB
            // before the renderable's Update.
            blob->points.clear();
            for (glm::vec2 c : corners)
                blob->points.push_back(std::make_unique<CVerletPoint>(c));
        }

        std::unique_ptr<Engine::GameObject> object;
        // Not owned. It stays null until AddBoth has run, so SetRing must come after that call.
        Blob* blob = nullptr;
    };
}

// A simple polygon of n corners is cut into n - 2 triangles, so 10 points give 8 triangles and 8 *
// 3 = 24 vertices. Triangles share no vertices, which is why the indices simply count from 0 to
// 23.
TEST_F(BlobWithOutline, ConvexRingOfTenGivesEightTrianglesOfIndexedVertices)
{
    BlobRenderable* outline = AddBoth();
    blob->Update();
    outline->Update();
    EXPECT_EQ(outline->outline.size(), 10u);
    EXPECT_EQ(outline->outline[0], blob->points[0]->position);
    EXPECT_EQ(outline->triangles.size(), 8u);
    ASSERT_EQ(outline->mesh->vertices.size(), 24u);
    ASSERT_EQ(outline->mesh->indices.size(), 24u);
    for (uint32_t i = 0; i < 24; ++i)
        EXPECT_EQ(outline->mesh->indices[i], i);
    EXPECT_EQ(outline->mesh->mode, Engine::Mesh::Triangles);
}

// The box runs from (1, 1) to (5, 3), 4 wide and 2 high. Corner (5, 3) is stored as (2, 1) because
// the transform is at (3, 2), and gets u = (5 - 1) / 4 = 1 and v = (3 - 1) / 2 = 1.
TEST_F(BlobWithOutline, TextureSpansTheBoundingBox)
{
    BlobRenderable* outline = AddBoth();
    SetRing({{1, 1}, {5, 1}, {5, 3}, {1, 3}});
    blob->ComputeAABB();
    outline->Update();
    ASSERT_EQ(outline->mesh->vertices.size(), 6u);
    const glm::vec2 origin(object->transform->localPosition);
    for (const Vertex& v : outline->mesh->vertices)
    {
        // Vertices sit relative to the transform; u, v run 0..1 over the box.
        const glm::vec2 world = glm::vec2(v.x, v.y) + origin;
        EXPECT_FLOAT_EQ(v.u, (world.x - 1) / 4);
        EXPECT_FLOAT_EQ(v.v, (world.y - 1) / 2);
        EXPECT_EQ(v.z, 0.0f);
        // Exact comparison works because small whole numbers survive the subtraction and addition
        // of the origin without rounding.
        if (world == glm::vec2(1, 1))
        {
            EXPECT_TRUE(v.u == 0 && v.v == 0);
        }
        if (world == glm::vec2(5, 3))
        {
            EXPECT_TRUE(v.u == 1 && v.v == 1);
        }
    }
}

TEST_F(BlobWithOutline, MovingTheObjectLeavesTheVerticesRelativeToIt)
{
    BlobRenderable* outline = AddBoth();
    blob->Update();
    outline->Update();
    const glm::vec2 before(object->transform->localPosition);
    std::vector<glm::vec2> relative;
    for (glm::vec2 p : outline->outline)
        relative.push_back(p - before);

    object->transform->localPosition += glm::vec3(10, -4, 0);
    blob->Update(); // carries the ring along
    outline->Update();
    const glm::vec2 after(object->transform->localPosition);
    ASSERT_EQ(outline->outline.size(), relative.size());
    for (size_t i = 0; i < relative.size(); ++i)
        EXPECT_NEAR(glm::distance(outline->outline[i] - after, relative[i]), 0.0f, 1e-4f);
    // Every vertex is a ring point seen from the transform.
    ASSERT_EQ(outline->mesh->vertices.size(), 24u);
    for (const Vertex& v : outline->mesh->vertices)
    {
        // The order in which corners are cut is not fixed by this test, so each vertex is matched
        // to its nearest ring offset instead of by index.
        float nearest = 1e9f;
        for (glm::vec2 r : relative)
            nearest = std::min(nearest, glm::distance(glm::vec2(v.x, v.y), r));
        EXPECT_LT(nearest, 1e-4f);
    }
}

TEST_F(BlobWithOutline, OutlinesThatCannotBeCutDrawNothing)
{
    BlobRenderable* outline = AddBoth();
    // The crossing ring has a shoelace sum of 3 - 5 - 9 + 8 + 4 = 1, a positive area of 0.5. The
    // area's sign therefore does not rule it out as it does the clockwise (-1) and flat (0) rings,
    // and the ear already cut has to be dropped too.
    const std::vector<std::vector<glm::vec2>> unusable = {
        {},                                        // no points
        {{0, 0}, {1, 0}},                          // too few
        {{0, 0}, {0, 1}, {1, 1}, {1, 0}},          // clockwise
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},          // flat
        {{2, 3}, {1, 3}, {3, 4}, {3, 1}, {4, 4}},  // crosses itself: one ear, then none
    };
    for (const auto& ring : unusable)
    {
        // SetRing takes an initializer list and cannot accept a vector, so the ring is replaced by
        // hand.
        blob->points.clear();
        for (glm::vec2 c : ring)
            blob->points.push_back(std::make_unique<CVerletPoint>(c));
        blob->ComputeAABB();
        outline->Update();
        EXPECT_TRUE(outline->triangles.empty()) << ring.size() << " points";
        EXPECT_TRUE(outline->mesh->vertices.empty());
        EXPECT_TRUE(outline->mesh->indices.empty());
        for (const auto& t : outline->triangles)
            for (const auto& p : t)
                EXPECT_TRUE(std::isfinite(p.x));
    }
}

TEST_F(BlobWithOutline, ObjectWithoutABlobHasNothingToDraw)
{
    object->AddComponent("BlobRenderable");
    auto* outline = dynamic_cast<BlobRenderable*>(object->FindComponent("BlobRenderable"));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->blob, nullptr);
    outline->Update();
    EXPECT_TRUE(outline->triangles.empty());
    EXPECT_TRUE(outline->mesh->indices.empty()) << "the new mesh's unit quad is not drawn either";
}

TEST_F(BlobWithOutline, RemovedBlobIsNotReadAgain)
{
    BlobRenderable* outline = AddBoth();
    // The blob goes before the renderable's first Update, and the fixture's own blob pointer is
    // not used after this.
    object->RemoveComponent("Blob");
    outline->Update();
    EXPECT_EQ(outline->blob, nullptr);
    EXPECT_TRUE(outline->triangles.empty());
}

TEST_F(BlobWithOutline, LayerSpaceAndTextureSurviveAWriteAndRead)
{
    BlobRenderable* outline = AddBoth();
    outline->Layer = 4;
    outline->Space = 1;
    Json::Value sections;
    outline->WriteJson(sections);
    // Must stop the test on failure: operator[] on a non-const Json::Value creates missing
    // members, so the lines below would add the very section they look for.
    ASSERT_TRUE(sections["BlobRenderable"].isMember("Texture"));
    EXPECT_TRUE(sections["BlobRenderable"]["Texture"].isMember("Name"));
    EXPECT_TRUE(sections["BlobRenderable"]["Texture"].isMember("Path"));

    BlobRenderable loaded;
    // WriteJson files its fields under the component's name, so the cursor is given that inner
    // section, not the whole value.
    Engine::JsonCursor cursor(sections["BlobRenderable"]);
    loaded.ReadJson(cursor);
    EXPECT_EQ(loaded.Layer, 4);
    EXPECT_EQ(loaded.Space, 1);
}

TEST_F(BlobWithOutline, ShutdownLetsGoOfTheMesh)
{
    BlobRenderable* outline = AddBoth();
    blob->Update();
    outline->Update();
    outline->Shutdown();
    EXPECT_EQ(outline->mesh, nullptr);
    EXPECT_EQ(outline->transform, nullptr);
    EXPECT_EQ(outline->blob, nullptr);
}
