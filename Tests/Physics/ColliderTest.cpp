// Colliders: their defaults, how they are filed by their body's state, their file
// sections and their inspectors.
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Physics/PhysicsScene.h"
#include "Support/HeadlessGui.h"

#include <imgui.h>
#include <json/json.h>

using Engine::physics::Collider;
using Engine::physics::Dynamic;
using Engine::physics::Kinematick;
using Engine::physics::Static;

namespace
{
    // Compares addresses and never follows the pointer, so it can also be asked about a collider
    // already removed from its object.
    bool Holds(const std::vector<Collider*>& list, const Collider* c)
    {
        return std::find(list.begin(), list.end(), c) != list.end();
    }

    // Runs a component's inspector for a few GUI frames without a window.
    void Inspect(Engine::Component& component, int frames = 1)
    {
        StartHeadlessGui();
        for (int i = 0; i < frames; ++i)
        {
            ImGui::NewFrame();
            ImGui::Begin("Component Manager Window");
            component.Inspect();
            ImGui::End();
            ImGui::Render();
        }
        ImGui::DestroyContext();
    }
}

using ColliderTest = PhysicsScene;

TEST_F(ColliderTest, AddedAtRunTimeTakesItsShapeFromTheScaleAndIsFiledByItsBodysState)
{
    struct Case
    {
        const char* type;
        int state;
        bool inStatic, inDynamic;
    };
    // Only static and dynamic bodies have a list; a collider on a kinematic body is expected in
    // neither.
    const Case cases[] = {
        {"BoxCollider", Static, true, false},    {"BoxCollider", Dynamic, false, true},
        {"BoxCollider", Kinematick, false, false}, {"CircleCollider", Static, true, false},
        {"CircleCollider", Dynamic, false, true},  {"CircleCollider", Kinematick, false, false},
    };
    for (const Case& c : cases)
    {
        const std::string what = std::string(c.type) + " state " + std::to_string(c.state);
        // The unequal sides show which one the circle uses: half of x gives radius 2, where half
        // of y would give 1.5.
        Engine::GameObject* object = Object(what, {1, 1}, {4, 3});
        AddBody(object, c.state, 0.5f);
        object->AddComponent(c.type);
        // Asking for the base class finds whichever of the two shapes this case added.
        auto* collider = object->GetComponent<Collider>();
        ASSERT_NE(collider, nullptr) << what;
        EXPECT_EQ(Holds(CollisionSystem::staticColliders, collider), c.inStatic) << what;
        EXPECT_EQ(Holds(CollisionSystem::dynamicColliders, collider), c.inDynamic) << what;
        EXPECT_EQ(collider->Offset, glm::vec3(0.0f)) << what;
        EXPECT_EQ(collider->Restitution, 0.0f) << what;
        EXPECT_EQ(collider->tag, "dummy") << what;
        if (auto* box = dynamic_cast<BoxCollider*>(collider))
        {
            EXPECT_EQ(box->shape, Engine::physics::BoxShape);
            EXPECT_EQ(box->Size, glm::vec3(4, 3, 1)) << what;
        }
        else
        {
            EXPECT_EQ(collider->shape, Engine::physics::CircleShape);
            EXPECT_EQ(static_cast<CircleCollider*>(collider)->Radius, 2.0f) << what;
        }
    }
}

TEST_F(ColliderTest, StateChangedAfterwardsLeavesTheColliderInItsOldListUntilShutdown)
{
    BoxCollider* box = Box("late change", {0, 0}, {1, 1}, Static);
    // Writing the state directly does not re-file the collider: the list was chosen when it was
    // added.
    box->body->state = Dynamic;
    EXPECT_TRUE(Holds(CollisionSystem::staticColliders, box));
    EXPECT_FALSE(Holds(CollisionSystem::dynamicColliders, box));

    // The body now says Dynamic while the collider sits in the static list. Removal must not go by
    // the current state, or the static list would keep a collider its object no longer has.
    box->owner->RemoveComponent("BoxCollider");
    EXPECT_FALSE(Holds(CollisionSystem::staticColliders, box));
    EXPECT_FALSE(Holds(CollisionSystem::dynamicColliders, box));
}

TEST_F(ColliderTest, ColliderWithoutABodyIsInNoListAndSurvivesEverything)
{
    Engine::GameObject* object = Object("no body", {0, 0}, {2, 2});
    object->AddComponent("BoxCollider");
    auto* box = object->GetComponent<BoxCollider>();
    EXPECT_EQ(box->body, nullptr);
    EXPECT_EQ(box->Size, glm::vec3(2, 2, 1));
    EXPECT_TRUE(CollisionSystem::staticColliders.empty());
    EXPECT_TRUE(CollisionSystem::dynamicColliders.empty());

    Uint8 held[SDL_NUM_SCANCODES] = {};
    held[SDL_SCANCODE_RETURN] = 1;
    // Points at a local array, so it has to be set back to null before the test ends.
    InputManager::keyboardState = held;
    // With Return held the inspector would re-file the collider; without a body there is no state
    // to file it by, and this must not crash.
    Inspect(*box, 2);
    InputManager::keyboardState = nullptr;
    SetRigidBodyType(box->body, "Dynamic", box);
    EXPECT_TRUE(CollisionSystem::dynamicColliders.empty());

    // A body taken away after the collider was filed leaves the collider harmless.
    BoxCollider* floor = Box("floor", {0, 0}, {10, 1}, Static);
    // The ball reaches down to y -0.5 and the floor's top is at 0.5, so they overlap deeply. If
    // the pass still handled the ball, its position would change.
    CircleCollider* ball = Circle("ball", {0, 0.5f}, 1, Dynamic);
    ball->owner->RemoveComponent("RigidBody");
    EXPECT_EQ(ball->body, nullptr);
    CollisionSystem::ResolveCollisions();
    EXPECT_EQ(PositionOf(ball), glm::vec2(0, 0.5f));
    EXPECT_EQ(PositionOf(floor), glm::vec2(0, 0));
    Inspect(*ball);
}

TEST_F(ColliderTest, FileSectionsRoundTripWithZeroZ)
{
    BoxCollider* box = Box("saved box", {0, 0}, {5, 6}, Static);
    box->Gosth = true;
    // The z values here and in Size are deliberately not zero, so that the zeros read back can
    // only come from the file sections.
    box->Offset = {0.5f, -0.25f, 9};
    box->Restitution = 0.3f;
    box->Size = {2, 3, 4};
    CircleCollider* circle = Circle("saved circle", {0, 0}, 3, Dynamic);
    circle->Offset = {1, 2, 3};
    circle->Radius = 0.75f;
    circle->Restitution = 0.6f;

    // Both colliders write into the same value, each under its own type name.
    Json::Value sections;
    box->WriteJson(sections);
    circle->WriteJson(sections);
    EXPECT_EQ(sections["BoxCollider"]["Offset"]["z"].asFloat(), 0.0f);
    EXPECT_EQ(sections["BoxCollider"]["Size"]["z"].asFloat(), 0.0f);
    EXPECT_EQ(sections["CircleCollider"]["Offset"]["z"].asFloat(), 0.0f);

    // Read into objects the way a level load does: sections first, Initialize after.
    Engine::GameObject* loaded = Object("loaded", {0, 0}, {7, 7});
    AddBody(loaded, Static, 0);
    Engine::JsonCursor boxCursor(sections["BoxCollider"]);
    loaded->AddComponentSerialized("BoxCollider", boxCursor);
    Engine::JsonCursor circleCursor(sections["CircleCollider"]);
    loaded->AddComponentSerialized("CircleCollider", circleCursor);
    loaded->Initialize();

    // The object holds two colliders, so they are looked up by type name and not by their common
    // base.
    auto* box2 = dynamic_cast<BoxCollider*>(loaded->FindComponent("BoxCollider"));
    auto* circle2 = dynamic_cast<CircleCollider*>(loaded->FindComponent("CircleCollider"));
    ASSERT_TRUE(box2 && circle2);
    EXPECT_TRUE(box2->Gosth);
    EXPECT_EQ(box2->Offset, glm::vec3(0.5f, -0.25f, 0));
    EXPECT_FLOAT_EQ(box2->Restitution, 0.3f);
    // The z is 0 as written to the file, neither the 4 set above nor the 1 a box gets when it is
    // added at run time.
    EXPECT_EQ(box2->Size, glm::vec3(2, 3, 0));
    EXPECT_FALSE(circle2->Gosth);
    EXPECT_EQ(circle2->Offset, glm::vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(circle2->Radius, 0.75f);
    EXPECT_FLOAT_EQ(circle2->Restitution, 0.6f);
}

TEST_F(ColliderTest, InspectorRefilesWhileReturnIsHeldAndDrawsTheOutline)
{
    BoxCollider* box = Box("inspected", {0, 0}, {1, 1}, Static);
    // Filed after the first box, so it is last in the list. Re-filing moves a collider to the end,
    // which makes the last entry show whether it happened.
    BoxCollider* other = Box("other", {3, 0}, {1, 1}, Static);
    ASSERT_EQ(CollisionSystem::staticColliders.back(), other);
    // The inspectors draw their outlines into this global renderer. The test owns it, and deletes
    // it and resets the pointer at the end.
    GraphicsManager::debugRenderer = new Engine::DebugRenderer();

    Inspect(*box);
    EXPECT_EQ(CollisionSystem::staticColliders.back(), other) << "no Return, no re-filing";
    // Four edges with two end points each make 8 vertices.
    EXPECT_EQ(GraphicsManager::debugRenderer->lineVertexCount, 8) << "one rectangle";

    Uint8 held[SDL_NUM_SCANCODES] = {};
    held[SDL_SCANCODE_RETURN] = 1;
    InputManager::keyboardState = held;
    // Return is still held here, so only the lock can keep the box from being re-filed.
    InputManager::inputLocked = true;
    Inspect(*box);
    EXPECT_EQ(CollisionSystem::staticColliders.back(), other) << "locked input";
    InputManager::inputLocked = false;
    Inspect(*box, 3);
    // The field shows "Static", so holding Return files it again at the end.
    EXPECT_EQ(CollisionSystem::staticColliders.back(), box);
    // Return was held for three frames, yet the box is listed once: filing again must take out the
    // old entry, or the pass would meet the same collider several times.
    EXPECT_EQ(std::count(CollisionSystem::staticColliders.begin(), CollisionSystem::staticColliders.end(), box), 1);
    InputManager::keyboardState = nullptr;

    CircleCollider* circle = Circle("round", {0, 0}, 2, Static);
    // The outlines of the earlier inspections are still counted, so the count is emptied before
    // the circle draws.
    GraphicsManager::debugRenderer->Clear();
    Inspect(*circle);
    EXPECT_GT(GraphicsManager::debugRenderer->lineVertexCount, 8) << "an arc";
    delete GraphicsManager::debugRenderer;
    GraphicsManager::debugRenderer = nullptr;
}

TEST_F(ColliderTest, BodyInspectorLimitsTheDamping)
{
    RigidBody* body = AddBody(Object("inspected body", {0, 0}), Dynamic, 0.5f);
    // A negative damping is raised to 0 merely by showing the inspector, without any input.
    body->linearDamping = -3.0f;
    Inspect(*body);
    EXPECT_EQ(body->linearDamping, 0.0f);
    // An inverse mass of 0.5 is a mass of 2, and 1 / 2 gives 0.5 again.
    EXPECT_FLOAT_EQ(body->inverseMass, 0.5f) << "showing the mass writes back the same inverse";
}
