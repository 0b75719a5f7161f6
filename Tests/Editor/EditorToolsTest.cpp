// The editor's sums and lists as plain functions: filters, component lists, picking,
// snapping, scaling, rotating, zooming and panning.
#include "Editor/EditorFixtures.h"
#include "Engine/Core/Component.h"
#include "Engine/Editor/EditorTools.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace EditorTools;
using Engine::GameObject;

namespace
{
    struct Dummy : Engine::Component
    {
    };

    // An inspector that changes its one setting only when told to.
    struct Dial : Engine::Component
    {
        int value = 1;
        // Zero means leave the value alone, so one object can play both an inspector that is only
        // shown and one that edits.
        int turnTo = 0;
        void Inspect() override
        {
            if (turnTo)
                value = turnTo;
        }
        // turnTo is not written, so setting it changes nothing in the JSON until Inspect has run.
        void WriteJson(Json::Value& json) override { json["Dial"]["value"] = value; }
    };
}

TEST(EditorFilter, IsACaseBlindSubstringTestAndEmptyMatchesAll)
{
    struct Case
    {
        const char* text;
        // The match may start anywhere: "AGO" is found inside "CameraGO". An empty text matches
        // only an empty filter.
        const char* filter;
        bool matches;
    } cases[] = {
        {"CameraGO", "cam", true}, {"CameraGO", "AGO", true}, {"CameraGO", "", true}, {"CameraGO", "camx", false},
        {"", "", true},            {"", "a", false},         {"player", "PLAYER", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilter(c.text, c.filter), c.matches) << c.text << " / " << c.filter;
}

TEST_F(PlacedObjects, ObjectListFiltersByNameAndTagAndNeverShowsNoSave)
{
    GameObject* camera = Place("CameraGO", {0, 0, 10}, {1, 1}, "camera");
    GameObject* player = Place("player", {0, 0, 0}, {1, 1}, "Player");
    Place("pause_cursor", {0, 0, 0}, {1, 1}, "NoSave");
    const auto& live = GameStateManager::objects;

    EXPECT_EQ(FilterObjects(live, "", ""), (std::vector<GameObject*>{camera, player}));
    EXPECT_EQ(FilterObjects(live, "cam", ""), (std::vector<GameObject*>{camera}));
    EXPECT_EQ(FilterObjects(live, "", "PLAY"), (std::vector<GameObject*>{player}));
    // Both filters have to match. The camera fits "cam" by name, but its tag does not contain
    // "play".
    EXPECT_EQ(FilterObjects(live, "cam", "play"), (std::vector<GameObject*>{}));
    // Even a filter on its own name does not bring the NoSave object up.
    EXPECT_TRUE(FilterObjects(live, "pause", "").empty());
}

TEST(EditorComponentLists, AddListKeepsFactoryOrderAndLeavesOutEngineResources)
{
    // Registered out of order, so a sorted result cannot come from the order of registration.
    for (const char* type : {"Zeta", "Alpha", "GameObject", "LoadedSounds", "Mesh", "Shader", "Texture", "Viewport",
                             "DebugRenderer", "ATransformComp"})
        ObjectFactory::Register<Dummy>(type);

    const std::vector<std::string> all = AddableComponents("");
    for (const char* hidden : {"GameObject", "LoadedSounds", "Mesh", "Shader", "Texture", "Viewport", "DebugRenderer"})
        EXPECT_EQ(std::count(all.begin(), all.end(), hidden), 0) << hidden;
    const std::vector<std::string> expected = {"ATransformComp", "Alpha", "Zeta"};
    // The factory is shared by the whole test program and may hold types from other tests, so only
    // the three names of interest are compared, in the order they came.
    std::vector<std::string> ours;
    for (const std::string& type : all)
        if (std::find(expected.begin(), expected.end(), type) != expected.end())
            ours.push_back(type);
    EXPECT_EQ(ours, expected); // byte order: capital T before lower-case l
    EXPECT_EQ(AddableComponents("ze"), (std::vector<std::string>{"Zeta"}));
}

TEST_F(PlacedObjects, RemoveListNeverOffersTheTransformOrTheBody)
{
    ObjectFactory::Register<Dummy>("Sprite");
    ObjectFactory::Register<Dummy>("RigidBody");
    ObjectFactory::Register<Dummy>("BoxCollider");
    GameObject* box = Place("box", {0, 0, 0});
    for (const char* type : {"Sprite", "RigidBody", "BoxCollider"})
        box->AddComponent(type);

    // This list keeps the order in which components were added, Sprite before BoxCollider, unlike
    // SortedComponentNames below.
    EXPECT_EQ(RemovableComponents(box, ""), (std::vector<std::string>{"Sprite", "BoxCollider"}));
    EXPECT_EQ(RemovableComponents(box, "col"), (std::vector<std::string>{"BoxCollider"}));
    EXPECT_TRUE(RemovableComponents(nullptr, "").empty());
    EXPECT_EQ(SortedComponentNames(box),
              (std::vector<std::string>{"ATransformComp", "BoxCollider", "RigidBody", "Sprite"}));
}

TEST_F(PlacedObjects, AnInspectorEditMakesThePartTheAuthorsAndLookingDoesNot)
{
    ObjectFactory::Register<Dial>("Dial");
    GameObject* object = Place("lamp", {0, 0, 0});
    object->readFromFile = true; // as a level's object: what code adds is the game's
    object->AddComponent("Dial");
    auto* dial = object->GetComponent<Dial>();
    // Starts from a part added by code and marked transient, which the edit below must clear.
    ASSERT_TRUE(dial && dial->transient);

    InspectAsAuthor(object, "Dial");
    EXPECT_TRUE(dial->transient) << "an inspector only shown changes nothing";

    dial->turnTo = 7;
    // Inspect turns the value from 1 to 7. That change, not the call itself, makes the part the
    // author's.
    InspectAsAuthor(object, "Dial");
    EXPECT_FALSE(dial->transient);

    // A section kept from the start gives way to the edit.
    dial->turnTo = 0;
    object->KeepAuthoredSection("Dial");
    dial->value = 2; // the game's change
    InspectAsAuthor(object, "Dial");
    // The value went from 7 to 2 outside the inspector, so showing the inspector must leave the
    // kept section in place.
    EXPECT_EQ(object->authoredSections.size(), 1u);
    dial->turnTo = 9;
    InspectAsAuthor(object, "Dial");
    EXPECT_TRUE(object->authoredSections.empty());
    // Set back to true, so that the call for an unknown component could be seen to change it.
    dial->transient = true;
    InspectAsAuthor(object, "Missing"); // nothing to inspect, nothing happens
    EXPECT_TRUE(object->authoredSections.empty());
    EXPECT_TRUE(dial->transient);
}

TEST_F(PlacedObjects, PointerHitsStrictlyInsideTheAbsoluteScaleRectangle)
{
    GameObject* flipped = Place("flipped", {10, 0, 0}, {-4, 2}); // x from 8 to 12, y from -1 to 1
    struct Case
    {
        glm::vec2 pointer;
        bool hit;
    } cases[] = {{{10, 0}, true}, {{8.01f, 0.99f}, true}, {{8, 0}, false}, {{12, 0}, false},
                 {{10, 1}, false}, {{10, -1}, false}, {{0, 0}, false}};
    // Half the absolute size is (2, 1). At x 8.01 the distance is 1.99 and hits, while at 8 it is
    // exactly 2 and misses, since the border does not count.
    for (const Case& c : cases)
        EXPECT_EQ(IsUnderPointer(flipped, c.pointer), c.hit) << c.pointer.x << ", " << c.pointer.y;
}

TEST_F(PlacedObjects, PickingSkipsCamerasNoSaveAndObjectsWithoutTransform)
{
    ObjectFactory::Register<Dummy>("Camera");
    GameObject* back = Place("back", {0, 0, 0});
    Place("camera", {0, 0, 10})->AddComponent("Camera");
    Place("cursor", {0, 0, 2}, {2, 2}, "NoSave");
    PlaceBare("bare");
    GameObject* front = Place("front", {0.5f, 0, 1});

    // The pointer lies over the camera and the cursor as well, but neither is listed. The result
    // keeps list order, not depth.
    EXPECT_EQ(ObjectsUnderPointer(GameStateManager::objects, {0.2f, 0}), (std::vector<GameObject*>{back, front}));
    EXPECT_TRUE(ObjectsUnderPointer(GameStateManager::objects, {50, 50}).empty());
}

TEST_F(PlacedObjects, FrontmostUnselectedTakesGreatestZAndEarliestOnTies)
{
    GameObject* a = Place("a", {0, 0, 1});
    GameObject* b = Place("b", {0, 0, 3});
    GameObject* c = Place("c", {0, 0, 3});
    const std::vector<GameObject*> under = {a, b, c};

    // b and c share z 3, so the earlier one in the list wins, and c follows once b is selected.
    EXPECT_EQ(FrontmostUnselected(under, {}), b);
    EXPECT_EQ(FrontmostUnselected(under, {b}), c);
    EXPECT_EQ(FrontmostUnselected(under, {b, c}), a);
    EXPECT_EQ(FrontmostUnselected(under, {a, b, c}), nullptr);
    // Selection goes by name: another object named "b" counts as selected too.
    GameObject* twin = Place("b", {0, 0, 5});
    // twin has z 5 and would win over a with z 1 if selection went by pointer.
    EXPECT_EQ(FrontmostUnselected({a, twin}, {b}), a);
}

TEST(EditorSnap, StepsGoToTheNearestWholeNumberAndExactHalvesGoDown)
{
    struct Case
    {
        // The table fits ceil(offset / step - 0.5). For 5.0 with step 2 that is ceil(2.0) = 2, for
        // 7.1 it is ceil(3.05) = 4, and for -0.5 with step 1 it is ceil(-1.0) = -1.
        float offset, step, steps;
    } cases[] = {{0.4f, 1, 0},  {0.5f, 1, 0},   {0.6f, 1, 1},   {1.5f, 1, 1},  {2.5f, 1, 2},
                 {-0.5f, 1, -1}, {-0.4f, 1, -0}, {-1.5f, 1, -2}, {5.0f, 2, 2}, {7.1f, 2, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(SnapSteps(c.offset, c.step), c.steps) << c.offset << " / " << c.step;
}

TEST(EditorSnap, LoneMoveFollowsThePointerUnlessSnappingWithANonZeroStep)
{
    EXPECT_EQ(LoneMoveOffset({1.3f, -2.7f}, false, 1.0f), glm::vec2(1.3f, -2.7f));
    EXPECT_EQ(LoneMoveOffset({1.3f, -2.7f}, true, 1.0f), glm::vec2(1.0f, -3.0f));
    // 1.3 / 0.5 = 2.6 goes to 3 steps, or 1.5, and -2.7 / 0.5 = -5.4 goes to -5 steps, or -2.5.
    EXPECT_EQ(LoneMoveOffset({1.3f, -2.7f}, true, 0.5f), glm::vec2(1.5f, -2.5f));
    // A step of zero cannot be divided by, so the move follows the pointer as if snapping were
    // off.
    EXPECT_EQ(LoneMoveOffset({1.3f, -2.7f}, true, 0.0f), glm::vec2(1.3f, -2.7f));
}

TEST(EditorScale, FreeAndUniformScaleFromThePressScale)
{
    // Each axis stands alone: 2 + 1 and 4 - 1, so the proportions may change.
    EXPECT_EQ(FreeScale({2, 4}, {1, -1}), glm::vec2(3, 3));

    glm::vec2 scale(0.0f);
    // Taller than wide: the dragged height decides, the proportions stay 1 : 2.
    ASSERT_TRUE(UniformScale({2, 4}, {10, 2}, scale));
    // The dragged height is 4 + 2 = 6. It is divided by the length of the press scale, sqrt(20),
    // and multiplied by each side, which gives about (2.68, 5.37). The height therefore does not
    // become 6 itself.
    EXPECT_NEAR(scale.x, 6.0f / std::sqrt(20.0f) * 2.0f, 1e-4f);
    EXPECT_NEAR(scale.y / scale.x, 2.0f, 1e-4f);
    // Wider than tall: the dragged width decides.
    ASSERT_TRUE(UniformScale({4, 2}, {2, 10}, scale));
    EXPECT_NEAR(scale.x / scale.y, 2.0f, 1e-4f);
    // Here the dragged width is 4 + 2 = 6 and the drag of 10 in height plays no part, so the width
    // comes to about 5.37.
    EXPECT_NEAR(scale.x, 6.0f * 4.0f / std::sqrt(20.0f), 1e-4f);
}

TEST(EditorScale, UniformScaleOfAZeroSizeObjectIsRefused)
{
    // Values no calculation here would give, so that any write to the output shows.
    glm::vec2 scale(7.0f, 7.0f);
    EXPECT_FALSE(UniformScale({0, 0}, {3, 3}, scale));
    EXPECT_EQ(scale, glm::vec2(7.0f, 7.0f));
}

TEST(EditorRotate, RotationIsThePressRotationPlusTheDragInRadians)
{
    EXPECT_FLOAT_EQ(Rotate(0.5f, 1.25f), 1.75f);
    EXPECT_FLOAT_EQ(Rotate(0.5f, -0.5f), 0.0f);
}

TEST(EditorCamera, ZoomStepsAndRefusesZeroOrBelow)
{
    EXPECT_EQ(ZoomStep(false), 1.0f);
    float scale = 100.0f;
    // The fast step is 10, so seven frames take the scale from 100 to 30, above zero all the way.
    for (int frame = 0; frame < 7; ++frame)
        EXPECT_TRUE(Zoom(scale, -ZoomStep(true)));
    EXPECT_FLOAT_EQ(scale, 30.0f);

    struct Case
    {
        float scale, delta;
        bool zoomed;
        // 5 - 10 and 1 - 1 would end at or below zero, so the scale stays as it was. 1.5 - 1
        // leaves 0.5, which is still allowed.
        float after;
    } cases[] = {{5, -10, false, 5}, {1, -1, false, 1}, {1.5f, -1, true, 0.5f}, {0.5f, 10, true, 10.5f}};
    for (const Case& c : cases)
    {
        float s = c.scale;
        EXPECT_EQ(Zoom(s, c.delta), c.zoomed) << c.scale << " " << c.delta;
        EXPECT_FLOAT_EQ(s, c.after);
    }
}

TEST(EditorCamera, PanKeepsTheGrabbedWorldPointUnderThePointer)
{
    // Grabbed at (3, 4) with the camera at (10, 0); the pointer (same pixel) now reads
    // (5, 1) because nothing moved yet: the camera moves by grab - pointer.
    EXPECT_EQ(PanPosition({10, 0}, {3, 4}, {5, 1}), glm::vec2(8, 3));
    // Once the grabbed point is back under the pointer the difference is zero and the camera
    // rests.
    EXPECT_EQ(PanPosition({10, 0}, {3, 4}, {3, 4}), glm::vec2(10, 0));
}

TEST_F(PlacedObjects, SelectionCentreIsTheMeanWorldPositionSkippingBareObjects)
{
    GameObject* a = Place("a", {0, 0, 0});
    GameObject* b = Place("b", {4, 2, 5});
    GameObject* bare = PlaceBare("bare");
    // The mean is taken over a and b only: (0 + 4) / 2 and (0 + 2) / 2. Counting the bare object
    // would divide by three.
    EXPECT_EQ(SelectionCentre({a, b, bare}), glm::vec2(2, 1));
    // An empty selection gives the origin and not a division by zero.
    EXPECT_EQ(SelectionCentre({}), glm::vec2(0, 0));
}
