// The Verlet soft body: the ring it builds, its step, and how it follows and carries
// its object's transform.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Physics/SoftBodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Engine::Blob;
using Engine::CRigidConstraint;
using Engine::CSemiRigidConstraint;

namespace
{
    // Tests the soft body from its parts upwards. Bare blobs with hand-made points check Step and
    // the links by exact arithmetic; blobs on a game object check the ring that Initialize builds
    // and the exchange with the transform; UpdateBlobs is checked on the shared list. Step moves
    // the points and applies the links, while Update refreshes the bounding box and reconciles it
    // with the transform, so the tests call them in that order. A blob enters BlobList when its
    // ring is made and must leave it through Shutdown or RemoveBlob before its memory goes.
    constexpr float Dt = Blob::StepSeconds;

    class BlobOnObject : public ::testing::Test
    {
    protected:
        // BlobList outlives a single test, so it is emptied here for the Count checks to start
        // from zero.
        void SetUp() override
        {
            ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
            RegisterBlobCreators();
            BlobList::blobs.clear();
        }
        void TearDown() override
        {
            // The object goes first and ReleaseDeferred follows, so that releases queued by its
            // destruction happen inside this test.
            object.reset();
            Engine::ReleaseDeferred();
            ObjectFactory::RemoveCreator("ATransformComp");
            ObjectFactory::RemoveCreator("Blob");
        }

        // An object at `at` that gets a blob of `segments` points added at run time.
        Blob* AddBlobAt(glm::vec2 at, int segments = 10)
        {
            object = std::make_unique<Engine::GameObject>("jelly");
            object->AddComponent("ATransformComp");
            // The z of 0.5 is there to show later that following the ring, which is flat, leaves
            // depth alone.
            object->transform->localPosition = glm::vec3(at, 0.5f);
            // Made through the factory and not with AddComponent, because segments must be set
            // before Initialize builds the ring. The owner must be set by then too, since the ring
            // is centred on its transform.
            auto* blob = dynamic_cast<Blob*>(ObjectFactory::Create("Blob"));
            blob->segments = segments;
            blob->owner = object.get();
            object->components.emplace_back("Blob", blob);
            blob->Initialize();
            return blob;
        }

        std::unique_ptr<Engine::GameObject> object;
    };

    // Counts the links stored on this point. A linked pair keeps a link at both ends, so sums over
    // a ring count it twice.
    int CountLinks(const CVerletPoint& p, bool rigid)
    {
        int n = 0;
        for (const auto& link : p.constraints)
            n += rigid ? dynamic_cast<CRigidConstraint*>(link.get()) != nullptr
                       : dynamic_cast<CSemiRigidConstraint*>(link.get()) != nullptr;
        return n;
    }

    // Looks in one direction: for a link held by a that points to b, not for one held by b.
    bool LinkedRigidly(const CVerletPoint& a, const CVerletPoint* b)
    {
        for (const auto& link : a.constraints)
            if (dynamic_cast<CRigidConstraint*>(link.get()) && link->mp_other_verlet == b)
                return true;
        return false;
    }

    // Returns the first semi-rigid link, or null if the point has none.
    const CSemiRigidConstraint* SemiLink(const CVerletPoint& a)
    {
        for (const auto& link : a.constraints)
            if (auto* semi = dynamic_cast<CSemiRigidConstraint*>(link.get()))
                return semi;
        return nullptr;
    }

    // Largest relative error of any rigid link against its length.
    float WorstRigidStretch(const Blob& blob)
    {
        // The error is relative, so short and long chords share one limit: a link of length 0.618
        // measured at 0.63 gives about 0.02. A ring without rigid links gives 0.
        float worst = 0;
        for (const auto& p : blob.points)
            for (const auto& link : p->constraints)
                if (auto* rigid = dynamic_cast<CRigidConstraint*>(link.get()))
                {
                    const float d = glm::distance(p->position, link->mp_other_verlet->position);
                    worst = std::max(worst, std::abs(d - rigid->length) / rigid->length);
                }
        return worst;
    }
}

struct RingCase
{
    int segments;
    int points;
    int neighbourLevels; // rigid links to the next 1, 2 or 3 points
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class RingConstruction : public BlobOnObject, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingConstruction, BuildsThePointsAndChordLinks)
{
    const RingCase c = GetParam();
    Blob* blob = AddBlobAt({3, 2}, c.segments);
    ASSERT_EQ(static_cast<int>(blob->points.size()), c.points);
    EXPECT_EQ(BlobList::Count(), 1);
    EXPECT_FLOAT_EQ(blob->points[0]->position.x, 4.0f);
    EXPECT_FLOAT_EQ(blob->points[0]->position.y, 2.0f);

    int rigid = 0, semi = 0;
    for (const auto& p : blob->points)
    {
        EXPECT_NEAR(glm::distance(p->position, glm::vec2(3, 2)), 1.0f, 1e-5f);
        // Equal positions mean no Verlet velocity, so a new ring starts at rest.
        EXPECT_EQ(p->previousPosition, p->position);
        EXPECT_FLOAT_EQ(p->mass, 1.0f);
        EXPECT_FALSE(p->pinned);
        rigid += CountLinks(*p, true);
        semi += CountLinks(*p, false);
        for (const auto& link : p->constraints)
        {
            EXPECT_NE(link->mp_other_verlet, p.get()) << "a point is never linked to itself";
            if (auto* r = dynamic_cast<CRigidConstraint*>(link.get()))
            {
                // The link's length is the distance as built, so the rigid links do not pull on an
                // undisturbed ring.
                EXPECT_NEAR(r->length, glm::distance(p->position, link->mp_other_verlet->position), 1e-5f);
            }
        }
    }
    // Ten points with two levels make 20 pairs and so 40 stored links. Two points make 2 by this
    // formula, because each counts the other as its next, so that single pair is linked twice.
    const int pairs = c.points > 1 ? c.points * c.neighbourLevels : 0;
    EXPECT_EQ(rigid, 2 * pairs);
    // Two cross links, each stored at both ends. A lone point has no partner and so no links.
    EXPECT_EQ(semi, c.points > 1 ? 4 : 0);

    const int n = c.points;
    // In a ring of three, the point two ahead is also the neighbour behind, so it is linked
    // whatever the level; the distinction needs a larger ring.
    for (int i = 0; i < n && n > 3; ++i)
    {
        EXPECT_TRUE(LinkedRigidly(*blob->points[i], blob->points[(i + 1) % n].get()));
        EXPECT_EQ(LinkedRigidly(*blob->points[i], blob->points[(i + 2) % n].get()), c.neighbourLevels >= 2);
        // Small rings wrap round here as well: with five points, i + 3 is the same point as i - 2.
        if (n > 6)
        {
            EXPECT_EQ(LinkedRigidly(*blob->points[i], blob->points[(i + 3) % n].get()), c.neighbourLevels >= 3);
        }
    }
}

// Sizes 5 and 6 and sizes 10 and 11 sit on either side of the steps from one level to two and from
// two to three.
INSTANTIATE_TEST_SUITE_P(Segments, RingConstruction,
                         ::testing::Values(RingCase{10, 10, 2}, RingCase{12, 12, 3}, RingCase{5, 5, 1},
                                           RingCase{6, 6, 2}, RingCase{11, 11, 3}, RingCase{3, 3, 1},
                                           RingCase{2, 2, 1}, RingCase{1, 1, 1},
                                           // Outside 1 .. 1000 the count is clamped first.
                                           RingCase{0, 1, 1}, RingCase{-7, 1, 1}, RingCase{5000, 1000, 3}),
                         [](const auto& info) {
                             // A minus sign is not allowed in a GoogleTest name, so -7 becomes
                             // minus7.
                             const int s = info.param.segments;
                             return (s < 0 ? "minus" + std::to_string(-s) : std::to_string(s));
                         });

TEST_F(BlobOnObject, DefaultRingCrossLinksDiametersRestingAtTheRadius)
{
    Blob* blob = AddBlobAt({3, 2});
    const auto& p = blob->points;
    for (int a : {0, 5, 2, 7})
    {
        const CSemiRigidConstraint* semi = SemiLink(*p[a]);
        ASSERT_NE(semi, nullptr) << "point " << a;
        // The partner is half the ring away, 0 with 5 and 2 with 7, and the loop asks for the link
        // from both ends.
        const int partner = a == 0 ? 5 : a == 5 ? 0 : a == 2 ? 7 : 2;
        EXPECT_EQ(semi->mp_other_verlet, p[partner].get());
        // A diameter of the new ring is 2 long, which is the maximum and twice the rest length.
        // The spring therefore pulls inwards from the start, with (2 - 1) * 2 = 2, while the rigid
        // chords hold the ring open.
        EXPECT_FLOAT_EQ(semi->minimum, 0.5f);
        EXPECT_FLOAT_EQ(semi->rest, 1.0f);
        EXPECT_FLOAT_EQ(semi->maximum, 2.0f);
        EXPECT_FLOAT_EQ(semi->stiffness, 2.0f);
    }
    for (int free : {1, 3, 4, 6, 8, 9})
        EXPECT_EQ(SemiLink(*p[free]), nullptr);
}

TEST(BlobStep, PinnedPointsWithoutLinksStayPut)
{
    // Step works on points put in by hand, with no owner, no Initialize and no links.
    Blob blob;
    for (int i = 0; i < 3; ++i)
    {
        blob.points.push_back(std::make_unique<CVerletPoint>(glm::vec2(i, 2 * i)));
        blob.points.back()->previousPosition = glm::vec2(i - 1, 0); // would carry velocity
        blob.points.back()->pinned = true;
    }
    blob.Step();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(blob.points[i]->position, glm::vec2(i, 2 * i));
}

TEST(BlobStep, FreePointFallsByGravityTimesStepSquared)
{
    Blob blob;
    blob.points.push_back(std::make_unique<CVerletPoint>(glm::vec2(0, 0)));
    // One Verlet step adds the last movement and then acceleration times the step squared. The
    // point starts at rest, so just the gravity term is left.
    blob.Step();
    EXPECT_FLOAT_EQ(blob.points[0]->position.y, -9.8f * Dt * Dt);
    EXPECT_FLOAT_EQ(blob.points[0]->previousPosition.y, 0.0f);
    blob.Shoot = true;
    blob.extraForce = {100.0f, 9.8f};
    blob.Step(); // keeps its velocity; the extra force cancels gravity and pushes right
    // The vertical accelerations sum to -9.8 + 9.8 = 0, so the second step repeats the first one's
    // drop and the total is twice as far.
    EXPECT_FLOAT_EQ(blob.points[0]->position.y, -2 * 9.8f * Dt * Dt);
    EXPECT_FLOAT_EQ(blob.points[0]->position.x, 100.0f * Dt * Dt);
}

TEST(BlobStep, RigidAndSemiRigidLinksRestoreTheirLengths)
{
    CVerletPoint a({0, 0}), b({3, 0}), c({0, 0}), d({0, 0.1f});
    Engine::LinkRigid(&a, &b, 1.0f);
    // The points are 3 apart and should be 1 apart, so each takes half of the excess of 2: a moves
    // to x = 1 and b to x = 2, with the middle still at 1.5.
    a.constraints[0]->Satisfy(&a);
    EXPECT_FLOAT_EQ(glm::distance(a.position, b.position), 1.0f);
    EXPECT_FLOAT_EQ((a.position + b.position).x / 2, 1.5f) << "both move about their middle";

    Engine::LinkSemiRigid(&c, &d, 0.5f, 1.0f, 2.0f, 2.0f);
    // The spring pulls c towards the point `rest` from d along d->c.
    EXPECT_NEAR(c.constraints[0]->GetForce(&c).y, (0.1f - 1.0f - 0.0f) * 2.0f, 1e-5f);
    // Satisfy enforces the limits and not the rest length: a distance of 0.1 becomes 0.5, not 1.
    // Reaching the rest length is left to the spring force.
    c.constraints[0]->Satisfy(&c);
    EXPECT_NEAR(glm::distance(c.position, d.position), 0.5f, 1e-6f) << "raised to the minimum";
    d.position = c.position + glm::vec2(0, 5);
    c.constraints[0]->Satisfy(&c);
    EXPECT_NEAR(glm::distance(c.position, d.position), 2.0f, 1e-5f) << "lowered to the maximum";
}

TEST_F(BlobOnObject, SinglePointRingDoesNotDriftSideways)
{
    // A ring of one puts its point at angle 0, which is x = 1. It has no other point to link to,
    // so gravity alone should move it.
    Blob* blob = AddBlobAt({0, 0}, 1);
    for (int i = 0; i < 60; ++i)
        blob->Step();
    EXPECT_FLOAT_EQ(blob->points[0]->position.x, 1.0f);
}

TEST_F(BlobOnObject, DroppedBlobKeepsItsShapeWhileFalling)
{
    Blob* blob = AddBlobAt({0, 10});
    float lowest = 10;
    for (int frame = 0; frame < 120; ++frame)
    {
        // Step leaves the bounding box as it was; Update has to follow before the box is read.
        blob->Step();
        blob->Update();
        EXPECT_LT(WorstRigidStretch(*blob), 0.02f) << "frame " << frame;
        const glm::vec2 size = blob->AABB_TopRight - blob->AABB_BotLeft;
        EXPECT_NEAR(size.x, 2.0f, 0.1f) << "frame " << frame;
        EXPECT_NEAR(size.y, 1.9f, 0.1f) << "frame " << frame;
        // Holds the latest centre, which is also the lowest while the ring keeps falling.
        lowest = blob->AABB_Center.y;
    }
    // Two seconds of free fall from rest: about g t^2 / 2.
    EXPECT_NEAR(10.0f - lowest, 0.5f * 9.8f * 4.0f, 1.0f);
}

TEST_F(BlobOnObject, UntouchedTransformFollowsTheRingCentre)
{
    Blob* blob = AddBlobAt({3, 2});
    for (int i = 0; i < 5; ++i)
    {
        blob->Step();
        blob->Update();
        EXPECT_EQ(object->transform->localPosition.x, blob->AABB_Center.x);
        EXPECT_EQ(object->transform->localPosition.y, blob->AABB_Center.y);
        EXPECT_EQ(object->transform->localPosition.z, 0.5f);
        // The remembered position is what the next Update compares the transform with, so it must
        // match what this one wrote or the ring's own fall would look like an outside move.
        EXPECT_EQ(blob->rememberedPosition, object->transform->localPosition);
    }
    EXPECT_LT(blob->AABB_Center.y, 2.0f) << "it fell";
}

TEST_F(BlobOnObject, MovedTransformCarriesTheRingAndStopsIt)
{
    Blob* blob = AddBlobAt({3, 2});
    // Three steps give the points a velocity first; without them the check that none is left would
    // pass on a ring that had not moved.
    for (int i = 0; i < 3; ++i)
    {
        blob->Step();
        blob->Update();
    }
    std::vector<glm::vec2> before;
    for (const auto& p : blob->points)
        before.push_back(p->position);
    const glm::vec2 low = blob->AABB_BotLeft, high = blob->AABB_TopRight, centre = blob->AABB_Center;

    // Moved from outside and with no Step in between, so Update alone has to shift the points and
    // the box by the difference of 1.
    object->transform->localPosition.x += 1.0f;
    blob->Update();
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_FLOAT_EQ(blob->points[i]->position.x, before[i].x + 1.0f);
        EXPECT_FLOAT_EQ(blob->points[i]->position.y, before[i].y);
        EXPECT_EQ(blob->points[i]->previousPosition, blob->points[i]->position) << "no Verlet velocity left";
    }
    EXPECT_FLOAT_EQ(blob->AABB_BotLeft.x, low.x + 1.0f);
    EXPECT_FLOAT_EQ(blob->AABB_TopRight.x, high.x + 1.0f);
    EXPECT_FLOAT_EQ(blob->AABB_Center.x, centre.x + 1.0f);
    EXPECT_EQ(blob->rememberedPosition, object->transform->localPosition);
}

TEST_F(BlobOnObject, ShootClearsItselfInTheHundredAndFirstUpdate)
{
    Blob* blob = AddBlobAt({0, 0});
    blob->Shoot = true;
    // No Step is needed, as the timer advances in Update. At the default limit the flag survives
    // 100 updates and falls in the next, which also sets the timer back to zero.
    for (int i = 1; i <= 100; ++i)
    {
        blob->Update();
        ASSERT_TRUE(blob->Shoot) << "update " << i;
    }
    blob->Update();
    EXPECT_FALSE(blob->Shoot);
    EXPECT_EQ(blob->shootTimer, 0.0f);
}

TEST_F(BlobOnObject, InitializeTwiceKeepsOneRingAndOneEntry)
{
    Blob* blob = AddBlobAt({0, 0});
    CVerletPoint* first = blob->points[0].get();
    blob->Initialize();
    EXPECT_EQ(blob->points.size(), 10u);
    // The same address shows the second call kept the points and did not build an equal ring anew.
    EXPECT_EQ(blob->points[0].get(), first);
    EXPECT_EQ(BlobList::Count(), 1);
}

TEST_F(BlobOnObject, ShutdownRemovesEveryEntryAndFreesThePoints)
{
    Blob* blob = AddBlobAt({0, 0});
    // An entry left behind would point to a blob that is no longer in use, so Shutdown has to
    // remove each match and not just the first.
    BlobList::blobs.push_back(blob); // listed twice by someone else
    blob->Shutdown();
    EXPECT_EQ(BlobList::Count(), 0);
    EXPECT_TRUE(blob->points.empty());

    Blob unlisted;
    unlisted.Create(10, {0, 0}, 1);
    // Taken off the list beforehand, so Shutdown finds no entry and must still free the points.
    RemoveBlob(&unlisted);
    unlisted.Shutdown();
    EXPECT_TRUE(unlisted.points.empty());
}

TEST_F(BlobOnObject, EmptyRingComputesNoBoundingBoxAndStepsNothing)
{
    Blob empty;
    // A marker value: with no points there is no minimum or maximum to take, so the box must stay
    // as it was.
    empty.AABB_Center = {1, 2};
    empty.ComputeAABB();
    empty.Step();
    empty.DebugDraw();
    EXPECT_EQ(empty.AABB_Center, glm::vec2(1, 2));
}

TEST_F(BlobOnObject, SettingsSurviveAWriteAndRead)
{
    Blob* blob = AddBlobAt({3, 2});
    blob->mid = 2.5f;
    // Changing the count now does not rebuild the ring; it is a setting to be saved, while the
    // live ring keeps its ten points.
    blob->segments = 14;
    blob->gravity = {0.5f, -3.0f};
    blob->extraForce = {7.0f, 8.0f};
    blob->maxTimer = 4.0f;
    blob->Update();
    Json::Value json;
    blob->WriteJson(json);

    Blob loaded;
    // WriteJson puts its values under a "Blob" key, whereas ReadJson expects a cursor already
    // inside that section.
    Engine::JsonCursor cursor(json["Blob"]);
    loaded.ReadJson(cursor);
    EXPECT_EQ(loaded.mid, 2.5f);
    EXPECT_EQ(loaded.segments, 14);
    EXPECT_EQ(loaded.gravity, glm::vec2(0.5f, -3.0f));
    EXPECT_EQ(loaded.extraForce, glm::vec2(7.0f, 8.0f));
    EXPECT_EQ(loaded.maxTimer, 4.0f);
    EXPECT_EQ(loaded.AABB_Center, blob->AABB_Center);
    EXPECT_EQ(loaded.AABB_BotLeft, blob->AABB_BotLeft);
    EXPECT_EQ(loaded.AABB_TopRight, blob->AABB_TopRight);
    EXPECT_TRUE(loaded.points.empty()) << "a loaded blob builds its ring at Initialize";
}

TEST_F(BlobOnObject, CtrlJFlipsTheDebugDrawingOncePerRelease)
{
    // The input manager gets a pointer to this local array, so the pointer has to be cleared
    // before the test returns.
    Uint8 held[SDL_NUM_SCANCODES] = {};
    InputManager::keyboardState = held;
    // Plays one frame: Ctrl is read as a held key and J as a release, and UpdateBlobs reacts to
    // the pair.
    auto frame = [&](bool ctrl, bool releaseJ) {
        held[SDL_SCANCODE_LCTRL] = ctrl;
        InputManager::keyReleased[SDL_SCANCODE_J] = releaseJ;
        UpdateBlobs();
    };
    frame(true, true);
    // Relies on the drawing being off at the start. The second accepted release turns it off
    // again, so later tests find it as it was.
    EXPECT_TRUE(BlobList::debugDraw);
    frame(true, false);
    EXPECT_TRUE(BlobList::debugDraw) << "held J without a new release";
    frame(false, true);
    EXPECT_TRUE(BlobList::debugDraw) << "J alone";
    frame(true, true);
    EXPECT_FALSE(BlobList::debugDraw);
    InputManager::inputLocked = true;
    frame(true, true);
    EXPECT_FALSE(BlobList::debugDraw) << "locked input";
    InputManager::inputLocked = false;
    InputManager::keyboardState = nullptr;
    InputManager::keyReleased[SDL_SCANCODE_J] = false;
}

TEST_F(BlobOnObject, UpdateBlobsStepsEveryListedBlob)
{
    Blob* blob = AddBlobAt({0, 0});
    Blob other;
    // Create builds and lists a ring without an object, so UpdateBlobs must cope with a blob that
    // has no owner.
    other.Create(4, {5, 5}, 1);
    const float y0 = blob->points[0]->position.y, y1 = other.points[0]->position.y;
    UpdateBlobs();
    EXPECT_LT(blob->points[0]->position.y, y0);
    EXPECT_LT(other.points[0]->position.y, y1);
    // Takes the local blob off the shared list before it goes out of scope.
    other.Shutdown();
}
