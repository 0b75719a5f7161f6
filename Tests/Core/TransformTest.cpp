// How a transform composes with its parent, moves its children and inverts.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr float HalfPi = 1.57079633f;

    // A parent object and one child, each with a transform.
    struct ParentAndChild : ::testing::Test
    {
        // Wires both directions by hand: the child's parent pointer and flag, and the parent's
        // child list and flag. The tests below break one link at a time to see what depends on it.
        void SetUp() override
        {
            parentT = new Engine::ATransformComp();
            childT = new Engine::ATransformComp();
            parent.components.emplace_back("ATransformComp", parentT);
            parent.transform = parentT;
            parentT->owner = &parent;
            child.components.emplace_back("ATransformComp", childT);
            child.transform = childT;
            childT->owner = &child;
            child.parent = &parent;
            child.isChild = true;
            parent.children.push_back(&child);
            parent.hasChildren = true;
        }
        Engine::GameObject parent{"parent"};
        Engine::GameObject child{"child"};
        Engine::ATransformComp* parentT = nullptr;
        Engine::ATransformComp* childT = nullptr;
    };
}

TEST(Transform, WithoutParentWorldEqualsLocal)
{
    Engine::ATransformComp t;
    t.localPosition = {1, 2, 3};
    t.localRotation = {0, 0, 0.5f};
    t.localScale = {2, 3, 4};
    t.Update();
    EXPECT_EQ(t.worldPosition, t.localPosition);
    EXPECT_EQ(t.worldRotation, t.localRotation);
    EXPECT_EQ(t.worldScale, t.localScale);
}

TEST_F(ParentAndChild, ChildComposesFromParentLocalValues)
{
    parentT->localPosition = {10, 0, 0};
    parentT->localRotation.z = HalfPi;
    parentT->localScale = {2, 1, 1};
    childT->localPosition = {1, 0, 7};
    // Scale comes first, then rotation, then translation: (1, 0) scales to (2, 0), turns by 90
    // degrees to (0, 2) and moves to (10, 2). The parent is never updated here, so its local
    // values must be what the child reads.
    childT->Update();
    EXPECT_NEAR(childT->worldPosition.x, 10.0f, 1e-5f);
    EXPECT_NEAR(childT->worldPosition.y, 2.0f, 1e-5f);
    EXPECT_EQ(childT->worldPosition.z, 0.0f); // z is never composed
    EXPECT_NEAR(childT->worldRotation.z, HalfPi, 1e-6f);
    EXPECT_EQ(childT->worldScale, glm::vec3(2, 1, 1));
}

TEST_F(ParentAndChild, ParentWithoutTransformLeavesChildAtLocal)
{
    // The child still points to its parent; only the parent's transform is gone.
    parent.transform = nullptr;
    childT->localPosition = {3, 4, 0};
    childT->Update();
    EXPECT_EQ(childT->worldPosition, glm::vec3(3, 4, 0));
}

TEST_F(ParentAndChild, SetWorldPositionRoundTripsThroughTheComposition)
{
    struct Case
    {
        glm::vec3 position;
        float angle;
        glm::vec3 scale;
    };
    // The last parent combines rotation with uneven scale, where undoing the steps in the wrong
    // order gives a different point.
    const Case parents[] = {
        {{0, 0, 0}, 0, {1, 1, 1}},
        {{10, -4, 0}, HalfPi, {2, 1, 1}},
        {{-3, 8, 0}, 2.5f, {0.5f, 3, 1}},
    };
    for (const Case& p : parents)
    {
        parentT->localPosition = p.position;
        parentT->localRotation.z = p.angle;
        parentT->localScale = p.scale;
        parentT->Update();
        // Has to undo translation, rotation and scale in that order. For the second parent, (7,
        // -2) minus (10, -4) is (-3, 2), turned back by 90 degrees it is (2, 3), and divided by
        // the scale (2, 1) the local position is (1, 3).
        childT->SetWorldPosition(7.0f, -2.0f, 0.0f);
        childT->Update();
        EXPECT_NEAR(childT->worldPosition.x, 7.0f, 1e-4f) << p.angle;
        EXPECT_NEAR(childT->worldPosition.y, -2.0f, 1e-4f) << p.angle;
    }
}

TEST_F(ParentAndChild, SetWorldPositionUnderAZeroScaleParentGivesZeroNotInfinity)
{
    parentT->localScale = {0, 0, 1};
    // Undoing the scale would mean dividing 5 by 0, so each collapsed axis gets exactly 0 instead.
    childT->SetWorldPosition(5, 5, 0);
    EXPECT_EQ(childT->localPosition.x, 0.0f);
    EXPECT_EQ(childT->localPosition.y, 0.0f);
}

TEST_F(ParentAndChild, SetPositionMovesChildrenOnlyWhenTheOwnerHasThem)
{
    parentT->localPosition = {1, 1, 0};
    childT->localPosition = {0, 0, 0};
    // Children are shifted by the parent's change, not set to its value: x goes from 1 to 4 and
    // adds 3, y goes from 1 to -1 and adds -2.
    parentT->SetPositionX(4);
    parentT->SetPositionY(-1);
    EXPECT_EQ(parentT->localPosition, glm::vec3(4, -1, 0));
    EXPECT_EQ(childT->localPosition, glm::vec3(3, -2, 0));

    // The list still holds the child, so the flag alone decides whether children move.
    parent.hasChildren = false;
    parentT->SetPositionX(10);
    EXPECT_EQ(childT->localPosition, glm::vec3(3, -2, 0));
}

TEST_F(ParentAndChild, MovingChildrenSkipsAChildWithoutTransform)
{
    // The child stays in the list with the flag set, so the move does reach it and has to pass
    // over the null pointer.
    child.transform = nullptr; // read without a transform section, or already destroyed
    parentT->SetPositionX(5);
    EXPECT_EQ(parentT->localPosition.x, 5.0f);
}

TEST(Transform, MatrixHasTranslationInTheThirdRowAndInverseNeverDividesByZero)
{
    Engine::ATransformComp t;
    t.localPosition = {3, 4, 0};
    const glm::mat3 m = t.GetMatrix();
    // glm indexes the column first, so [0][2] and [1][2] are the third row. Code expecting glm's
    // usual translation in m[2] would read the wrong elements.
    EXPECT_FLOAT_EQ(m[0][2], 3.0f);
    EXPECT_FLOAT_EQ(m[1][2], 4.0f);
    EXPECT_FLOAT_EQ(m[0][0], 1.0f);

    // One usable and one collapsed axis: x inverts to 1 / 2 = 0.5, while y becomes 0 rather than
    // infinity.
    t.localScale = {2, 0, 1};

    const glm::mat3 inv = t.GetInverseMatrix();
    EXPECT_FLOAT_EQ(inv[0][0], 0.5f);
    EXPECT_EQ(inv[1][1], 0.0f);
    EXPECT_TRUE(std::isfinite(inv[0][2]) && std::isfinite(inv[1][2]));
}

TEST(Transform, JsonSectionHoldsLocalValuesInKeyOrderAndReadsBack)
{
    Engine::ATransformComp t;
    t.localPosition = {1, 2, 3};
    t.localRotation = {0, 0, 0.25f};
    t.localScale = {4, 5, 6};
    // Differs from the local position, so a world value written by mistake would show up as 99
    // instead of 1.
    t.worldPosition = {99, 99, 99};
    Json::Value json;
    t.WriteJson(json);
    const Json::Value& section = json["ATransformComp"];
    EXPECT_EQ(section.getMemberNames(), (std::vector<std::string>{"Position", "Rotation", "Scale"}));
    EXPECT_EQ(section["Position"]["x"].asFloat(), 1.0f);

    Engine::ATransformComp back;
    // Writing nests the values under the component's name, but reading expects a cursor already
    // inside that section.
    Engine::JsonCursor it(section);
    back.ReadJson(it);
    EXPECT_EQ(back.localPosition, t.localPosition);
    EXPECT_EQ(back.localRotation, t.localRotation);
    EXPECT_EQ(back.localScale, t.localScale);
}
