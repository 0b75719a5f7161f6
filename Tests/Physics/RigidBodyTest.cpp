// Bodies: integration, the registry, type switches and their file section.
#include "Engine/Core/JsonReaders.h"
#include "Physics/PhysicsScene.h"

#include <json/json.h>

#include <cmath>

using Engine::physics::Dynamic;
using Engine::physics::Kinematick;
using Engine::physics::Static;

using RigidBodyTest = PhysicsScene;

TEST_F(RigidBodyTest, BodyAddedAtRunTimeIsStaticWeightlessAndNeverMoves)
{
    Engine::GameObject* object = Object("crate", {3, 4});
    // Adds the component directly instead of through AddBody, which would overwrite the very
    // defaults checked below.
    object->AddComponent("RigidBody");
    auto* body = object->GetComponent<RigidBody>();
    EXPECT_EQ(body->state, Static);
    EXPECT_EQ(body->inverseMass, 0.0f);
    EXPECT_EQ(body->linearDamping, 0.0f);
    EXPECT_TRUE(body->isAwake);
    ASSERT_EQ(PhysicsManager::bodies.size(), 1u);
    EXPECT_EQ(PhysicsManager::count, 1);

    // Both are non-zero, so standing still has to come from the damping. The position must advance
    // with the damped velocity; using the old one would shift the crate by 2 * 0.016 = 0.032 in
    // the first frame.
    body->velocity = {2, 0, 0};
    body->acceleration = {0, -9.8f, 0};
    for (int frame = 0; frame < 10; ++frame)
    {
        PhysicsManager::PrepareBodies();
        PhysicsManager::Integrate(0.016f);
    }
    // Damping 0 keeps nothing of the velocity after each step.
    EXPECT_EQ(object->transform->localPosition, glm::vec3(3, 4, 0));
    EXPECT_EQ(body->velocity, glm::vec3(0.0f));
}

TEST_F(RigidBodyTest, IntegrationStepTable)
{
    struct Case
    {
        const char* what;
        float damping;
        glm::vec3 velocity, acceleration, force;
        float inverseMass;
        bool awake;
        glm::vec3 expectedVelocity;
    };
    const float dt = 0.016f;
    // Damping is the share of velocity kept per second, so one step keeps 0.99^0.016, about
    // 0.99984, and the result hardly depends on the frame rate.
    const float kept = std::pow(0.99f, dt);
    // Worked values: a force of 50 times an inverse mass of 0.1 is an acceleration of 5, which
    // adds 0.08 in one step, while gravity adds -0.16. A negative damping has to be raised to 0
    // first, since a negative base with a fractional exponent gives NaN.
    const Case cases[] = {
        {"damping 0.99 keeps 0.99^dt", 0.99f, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1, true, {kept, 0, 0}},
        {"no damping", 1.0f, {1, 2, 0}, {0, 0, 0}, {0, 0, 0}, 1, true, {1, 2, 0}},
        {"gravity acts on y", 1.0f, {0, 0, 0}, {0, -10, 0}, {0, 0, 0}, 1, true, {0, -10 * dt, 0}},
        {"force scaled by inverse mass", 1.0f, {0, 0, 0}, {0, 0, 0}, {0, 50, 0}, 0.1f, true, {0, 5 * dt, 0}},
        {"negative damping counts as 0", -0.5f, {3, 3, 0}, {0, 0, 0}, {0, 0, 0}, 1, true, {0, 0, 0}},
        {"asleep: untouched", 1.0f, {1, 1, 0}, {0, -10, 0}, {0, 0, 0}, 1, false, {1, 1, 0}},
    };
    for (const Case& c : cases)
    {
        Engine::GameObject* object = Object(c.what, {0, 0});
        RigidBody* body = AddBody(object, Dynamic, c.inverseMass);
        body->linearDamping = c.damping;
        body->velocity = c.velocity;
        body->acceleration = c.acceleration;
        body->forceAccum = c.force;
        body->isAwake = c.awake;

        // Steps this body directly. The bodies of earlier rows are still registered, and
        // PhysicsManager::Integrate would step them as well.
        body->Integrate(dt);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(body->velocity[i], c.expectedVelocity[i], 1e-6f) << c.what;
            // The position moves by the new velocity, not the old one: the gravity row starts at
            // rest and still falls 0.16 * 0.016 = 0.00256 in its first step.
            const float moved = c.awake ? c.expectedVelocity[i] * dt : 0.0f;
            EXPECT_NEAR(object->transform->localPosition[i], moved, 1e-6f) << c.what;
        }
        // A step uses up the gathered force, but a sleeping body skips the step and keeps it.
        EXPECT_EQ(body->forceAccum, c.awake ? glm::vec3(0.0f) : c.force) << c.what;
    }
}

TEST_F(RigidBodyTest, PrepareClearsForcesAndHorizontalAccelerationOnly)
{
    RigidBody* body = AddBody(Object("thing", {0, 0}), Dynamic, 1);
    body->acceleration = {5, -9.8f, 0};
    body->forceAccum = {1, 2, 3};
    body->torqueAccum = {4, 5, 6};
    body->lastFrameAcceleration = {7, 8, 9};
    // Whatever was put into the accumulators or the x acceleration before this call is lost, so
    // forces meant for a step must be added after it. The y acceleration stays, which lets gravity
    // be set once.
    PhysicsManager::PrepareBodies();
    EXPECT_EQ(body->acceleration, glm::vec3(0, -9.8f, 0));
    EXPECT_EQ(body->forceAccum, glm::vec3(0.0f));
    EXPECT_EQ(body->torqueAccum, glm::vec3(0.0f));
    EXPECT_EQ(body->lastFrameAcceleration, glm::vec3(0.0f));
}

TEST_F(RigidBodyTest, SleepTestStopsAQuietBodyForGood)
{
    Engine::GameObject* object = Object("sleeper", {0, 0});
    RigidBody* body = AddBody(object, Dynamic, 1);
    // Sleep is allowed, the stored motion is zero and the speed is low, so a single step is enough
    // to put the body to sleep.
    body->canSleep = true;
    body->motion = 0.0f;
    body->velocity = {0.1f, 0, 0};
    object->transform->localRotation = {0, 0, 0.2f};
    body->Integrate(0.016f);
    EXPECT_FALSE(body->isAwake);
    EXPECT_EQ(body->velocity, glm::vec3(0.0f));
    // Falling asleep also resets the object's rotation, so the 0.2 set above is gone.
    EXPECT_EQ(object->transform->localRotation, glm::vec3(0.0f));

    // Taken after the first step, which may already have moved the object a little. Setting an
    // acceleration doesn't wake the body, so the second step must leave this position as it is.
    const glm::vec3 before = object->transform->localPosition;
    body->acceleration = {0, -10, 0};
    body->Integrate(0.016f);
    EXPECT_EQ(object->transform->localPosition, before);
}

TEST_F(RigidBodyTest, RegistryKeepsOrderAndIgnoresUnknownOrRepeatedBodies)
{
    RigidBody* a = AddBody(Object("a", {0, 0}), Dynamic, 1);
    RigidBody* b = AddBody(Object("b", {0, 0}), Dynamic, 1);
    RigidBody* c = AddBody(Object("c", {0, 0}), Dynamic, 1);
    EXPECT_EQ(PhysicsManager::bodies, (std::vector<RigidBody*>{a, b, c}));
    // Compares only the difference, so the first id may be any number.
    EXPECT_EQ(b->id, a->id + 1);

    // Never registered, so removing it must find no match and leave the list alone. Adding a
    // second time must not produce a duplicate either, or the body would be stepped twice per
    // frame.
    RigidBody stranger;
    PhysicsManager::RemoveBody(&stranger);
    PhysicsManager::AddBody(a);
    EXPECT_EQ(PhysicsManager::bodies, (std::vector<RigidBody*>{a, b, c}));

    // Removing the component also takes the body out of the registry. The pointer b is not used
    // after this.
    b->owner->RemoveComponent("RigidBody");
    EXPECT_EQ(PhysicsManager::bodies, (std::vector<RigidBody*>{a, c}));
    EXPECT_EQ(PhysicsManager::count, 2);
}

TEST_F(RigidBodyTest, SetRigidBodyTypeRefilesTheColliderByExactName)
{
    struct Case
    {
        const char* name;
        int state;
        float inverseMass;
        bool inStatic, inDynamic;
        bool refiled;
    };
    // Kinematick bodies belong in neither list. The last two rows expect the starting state and
    // the inverse mass of 0.5 set in the loop, because an unknown name must change nothing.
    const Case cases[] = {
        {"Dynamic", Dynamic, 0.1f, false, true, true},
        {"Kinematick", Kinematick, 0.1f, false, false, true},
        {"Static", Static, 0.0f, true, false, true},
        {"static", Static, 0.5f, true, false, false}, // wrong case: nothing changes
        {"Kinematic", Static, 0.5f, true, false, false},
    };
    for (const Case& c : cases)
    {
        // Colliders from earlier rows stay in the lists, so the checks below look for this one
        // pointer instead of comparing list sizes.
        BoxCollider* box = Box(std::string("box ") + c.name, {0, 0}, {1, 1}, Static);
        BoxCollider* later = Box(std::string("later ") + c.name, {5, 0}, {1, 1}, Dynamic);
        // Stands behind the box in the static list. Only a box that is taken out and filed again
        // can then be the last entry, which is how the check on statics.back() tells a re-filed
        // box from an untouched one.
        Box(std::string("later static ") + c.name, {9, 0}, {1, 1}, Static);
        // Differs from the 0.1 and 0 that the accepted names set, so an unwanted change would
        // show.
        box->body->inverseMass = 0.5f;

        SetRigidBodyType(box->body, c.name, box);
        EXPECT_EQ(box->body->state, c.state) << c.name;
        EXPECT_FLOAT_EQ(box->body->inverseMass, c.inverseMass) << c.name;
        const auto& statics = CollisionSystem::staticColliders;
        const auto& dynamics = CollisionSystem::dynamicColliders;
        EXPECT_EQ(std::count(statics.begin(), statics.end(), box), c.inStatic ? 1 : 0) << c.name;
        EXPECT_EQ(std::count(dynamics.begin(), dynamics.end(), box), c.inDynamic ? 1 : 0) << c.name;
        // A re-filed collider goes to the end of its new list.
        if (c.inDynamic)
        {
            EXPECT_EQ(dynamics.back(), box) << c.name;
        }
        if (c.inStatic)
        {
            EXPECT_EQ(statics.back() == box, c.refiled) << c.name;
        }
        EXPECT_NE(std::find(dynamics.begin(), dynamics.end(), later), dynamics.end());
    }
    SetRigidBodyType(nullptr, "Dynamic", nullptr); // no body: nothing, and no crash
}

TEST_F(RigidBodyTest, MassOfZeroIsIgnored)
{
    RigidBody* body = AddBody(Object("m", {0, 0}), Dynamic, 1);
    body->SetMass(4.0f);
    EXPECT_FLOAT_EQ(body->inverseMass, 0.25f);
    // The reciprocal of 0 would be infinite, so the call is ignored and the 1 / 4 from before
    // stays.
    body->SetMass(0.0f);
    EXPECT_FLOAT_EQ(body->inverseMass, 0.25f);
}

TEST_F(RigidBodyTest, FileSectionRoundTripKeepsTheSettingsAndTurnsTheQuaternion)
{
    RigidBody* body = AddBody(Object("saved", {0, 0}), Dynamic, 0.2f);
    body->linearDamping = 0.99f;
    body->angularDamping = 0.5f;
    body->velocity = {1, 2, 3};
    body->acceleration = {0, -9.8f, 0};
    body->canSleep = true;
    body->orientation = {1, 0, 0, 0};

    Json::Value sections;
    body->WriteJson(sections);
    ASSERT_TRUE(sections.isMember("RigidBody"));
    // Only the number of entries is checked, 9 and 12, not their values.
    EXPECT_EQ(sections["RigidBody"]["inverseInertiaTensor"].size(), 9u);
    EXPECT_EQ(sections["RigidBody"]["transformMatrix"].size(), 12u);

    // Has no owner object, so reading the section and deriving data must both work without one.
    RigidBody loaded;
    Engine::JsonCursor cursor(sections["RigidBody"]);
    loaded.ReadJson(cursor);
    EXPECT_TRUE(loaded.loaded);
    EXPECT_EQ(loaded.state, Dynamic);
    EXPECT_FLOAT_EQ(loaded.inverseMass, 0.2f);
    EXPECT_FLOAT_EQ(loaded.linearDamping, 0.99f);
    EXPECT_FLOAT_EQ(loaded.angularDamping, 0.5f);
    EXPECT_EQ(loaded.velocity, glm::vec3(1, 2, 3));
    EXPECT_EQ(loaded.acceleration, glm::vec3(0, -9.8f, 0));
    EXPECT_TRUE(loaded.canSleep);
    // The members come back as i, j, k, r: (1, 0, 0, 0) reloads as (0, 0, 0, 1).
    EXPECT_EQ(loaded.orientation.r, 0.0f);
    EXPECT_EQ(loaded.orientation.k, 1.0f);
    // Recomputing the derived data must not turn the quaternion back.
    loaded.CalculateDerivedData();
    EXPECT_EQ(loaded.orientation.k, 1.0f);

    // A loaded body keeps what it read when it is initialised.
    Engine::GameObject* object = Object("reloaded", {0, 0});
    Engine::JsonCursor again(sections["RigidBody"]);
    object->AddComponentSerialized("RigidBody", again);
    // A body that was not loaded would start as Static with damping 0; these values must survive
    // initialisation.
    object->Initialize();
    auto* reloaded = object->GetComponent<RigidBody>();
    EXPECT_EQ(reloaded->state, Dynamic);
    EXPECT_FLOAT_EQ(reloaded->linearDamping, 0.99f);

    // An unknown state in a file leaves the state as it was.
    sections["RigidBody"]["state"] = 7;
    RigidBody odd;
    // Kinematick rather than the default Static, so that keeping the state can be told apart from
    // resetting it.
    odd.state = Kinematick;
    Engine::JsonCursor oddCursor(sections["RigidBody"]);
    odd.ReadJson(oddCursor);
    EXPECT_EQ(odd.state, Kinematick);

    // So does a negative damping read from a file: it never turns the body into NaN.
    sections["RigidBody"]["linearDamping"] = -2.0f;
    Engine::GameObject* bad = Object("bad damping", {0, 0});
    Engine::JsonCursor badCursor(sections["RigidBody"]);
    bad->AddComponentSerialized("RigidBody", badCursor);
    bad->Initialize();
    // The section also brings the velocity (1, 2, 3). Damping -2 counts as 0, so that velocity is
    // gone before the position moves and the object stays at the origin.
    bad->GetComponent<RigidBody>()->Integrate(0.016f);
    EXPECT_TRUE(std::isfinite(bad->transform->localPosition.x));
    EXPECT_EQ(bad->transform->localPosition, glm::vec3(0.0f));
}
