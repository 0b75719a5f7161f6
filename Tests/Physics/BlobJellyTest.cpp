// The jelly assemblers: what they do to the object's other components.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Components/BlobRenderable.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Engine/Physics/SoftBodies.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <memory>

using Engine::physics::BoxCollider;
using Engine::physics::RigidBody;

namespace
{
    // Adds an assembler component by name to an object that has a transform, then inspects the
    // blob, body, collider and outline it leaves there. The parameterised test runs both
    // assemblers with and without a sprite already present; the two plain tests cover components
    // that exist beforehand and what is written to JSON. The object factory, BlobList and the
    // collider lists are shared by the whole program, so the fixture fills or empties them before
    // a test and takes its creators out afterwards.
    struct JellyCase
    {
        const char* assembler;
        bool withSprite;
        bool withOutline;
    };

    class JellyAssembly : public ::testing::TestWithParam<JellyCase>
    {
    protected:
        // The creators come first because AddComponent makes components by name. The lists are
        // emptied before the object exists, so the later counts see this test's entries alone.
        void SetUp() override
        {
            ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
            ObjectFactory::Register<Engine::Sprite>("Sprite");
            ObjectFactory::Register<Engine::BlobRenderable>("BlobRenderable");
            PhysicsManager::RegisterBodyCreators();
            CollisionSystem::Initialize();
            RegisterBlobCreators();
            BlobList::blobs.clear();
            CollisionSystem::dynamicColliders.clear();
            CollisionSystem::staticColliders.clear();

            object = std::make_unique<Engine::GameObject>("jelly");
            object->AddComponent("ATransformComp");
            // Position and scale differ from each other and from the ring's radius of 1, so a
            // check can tell which of them a value came from.
            object->transform->localPosition = glm::vec3(3, 2, 0);
            object->transform->localScale = glm::vec3(2, 3, 1);
        }
        void TearDown() override
        {
            // The object is shut down and destroyed while its creators are still registered, and
            // ReleaseDeferred follows so that whatever the teardown queued is gone before the next
            // test.
            object->Shutdown();
            object.reset();
            Engine::ReleaseDeferred();
            for (const char* type : {"ATransformComp", "Sprite", "BlobRenderable", "RigidBody", "ForceRegistry",
                                     "BoxCollider", "CircleCollider", "Blob", "Jelly", "JellyNoRenderable"})
                ObjectFactory::RemoveCreator(type);
        }

        // Gives null both when the component is absent and when it has another type, so one
        // ASSERT_NE covers the two.
        template <typename T>
        T* Find(const char* type) const
        {
            return dynamic_cast<T*>(object->FindComponent(type));
        }

        std::unique_ptr<Engine::GameObject> object;
    };
}

TEST_P(JellyAssembly, ReplacesTheSpriteWithASoftBodyAndItsPhysics)
{
    const JellyCase c = GetParam();
    if (c.withSprite)
        object->AddComponent("Sprite");
    const int jelliesBefore = BlobList::Count();

    object->AddComponent(c.assembler);

    EXPECT_EQ(object->FindComponent("Sprite"), nullptr);
    auto* blob = Find<Engine::Blob>("Blob");
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->points.size(), 10u);
    // Point 0 lies at angle 0, so its x is 3 + 1 = 4; the scale of 2 does not widen the ring.
    EXPECT_FLOAT_EQ(blob->points[0]->position.x, 4.0f) << "radius 1 around the local position";
    EXPECT_EQ(BlobList::Count(), jelliesBefore + 1);

    auto* body = Find<RigidBody>("RigidBody");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->state, Engine::physics::Dynamic);
    EXPECT_FLOAT_EQ(body->inverseMass, 0.1f);

    auto* collider = Find<BoxCollider>("BoxCollider");
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Size, glm::vec3(2, 3, 1)) << "the local scale until the blob's first update";
    EXPECT_EQ(collider->Offset, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(collider->Restitution, 1.0f);
    EXPECT_TRUE(collider->isBlob);
    const auto& dynamic = CollisionSystem::dynamicColliders;
    // Counting the pointer catches a collider listed twice, which a plain search would miss.
    EXPECT_EQ(std::count(dynamic.begin(), dynamic.end(), collider), 1);
    EXPECT_TRUE(CollisionSystem::staticColliders.empty());

    auto* outline = Find<Engine::BlobRenderable>("BlobRenderable");
    EXPECT_EQ(outline != nullptr, c.withOutline);
    if (outline)
    {
        EXPECT_EQ(outline->blob, blob);
    }

    // From the next update on the collider takes the ring's bounding box.
    blob->Update();
    EXPECT_NEAR(collider->Size.x, 2.0f, 1e-5f);
    // Ten points stand 36 degrees apart. Points 0 and 5 give the full width of 2, but the highest
    // point is at 72 degrees, so the height is 2 sin 72 = 1.90.
    EXPECT_NEAR(collider->Size.y, 2 * std::sin(0.4f * 3.14159265f), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Assemblers, JellyAssembly,
                         ::testing::Values(JellyCase{"JellyNoRenderable", true, false},
                                           JellyCase{"JellyNoRenderable", false, false},
                                           JellyCase{"Jelly", true, true}, JellyCase{"Jelly", false, true}),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names and needs them unique, hence the suffix that tells the two
                             // runs of an assembler apart.
                             return std::string(info.param.assembler) + (info.param.withSprite ? "WithSprite" : "NoSprite");
                         });

// A plain TEST_F may use this parameterised fixture as long as it does not call GetParam, which
// has no value here.
TEST_F(JellyAssembly, ExistingComponentsAreTheOnesConfigured)
{
    for (const char* assembler : {"Jelly", "JellyNoRenderable"})
    {
        SCOPED_TRACE(assembler);
        // The previous object is shut down before it is replaced, so its blob is off the list and
        // the count of 1 also holds in the second pass.
        object->Shutdown();
        object = std::make_unique<Engine::GameObject>("jelly");
        object->AddComponent("ATransformComp");
        object->AddComponent("Blob");
        object->AddComponent("RigidBody");
        auto* blob = Find<Engine::Blob>("Blob");
        auto* body = Find<RigidBody>("RigidBody");
        // A marker unlike the -9.8 that Jelly sets, so the check below shows whether the assembler
        // wrote gravity.
        blob->gravity = glm::vec2(0, -1);

        object->AddComponent(assembler);
        EXPECT_EQ(Find<Engine::Blob>("Blob"), blob);
        EXPECT_EQ(Find<RigidBody>("RigidBody"), body);
        EXPECT_EQ(body->state, Engine::physics::Dynamic);
        // Only Jelly puts the blob's gravity back.
        EXPECT_EQ(blob->gravity.y, std::string(assembler) == "Jelly" ? -9.8f : -1.0f);
        // The blob was listed when it was added by hand; the assembler must not list it again.
        EXPECT_EQ(BlobList::Count(), 1);
    }
}

TEST_F(JellyAssembly, NothingIsSavedForTheAssemblers)
{
    object->AddComponent("Jelly");
    Json::Value sections;
    // The assembler stays on the object as a component, so it takes part in saving; a Json value
    // that is still null shows it wrote no section at all.
    object->FindComponent("Jelly")->WriteJson(sections);
    EXPECT_TRUE(sections.isNull());
}
