// The handle components keep of a sibling or of another object's component: it answers
// the component only while its object holds it, and finds one added back under the
// same type name.
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Held.h"
#include "Engine/Core/ObjectFactory.h"

#include <gtest/gtest.h>

namespace
{
    struct Piece : Engine::Component
    {
    };
    struct SpecialPiece : Piece
    {
    };
    struct Unrelated : Engine::Component
    {
    };

    class Handles : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ObjectFactory::Register<Piece>("Piece");
            ObjectFactory::Register<SpecialPiece>("SpecialPiece");
            ObjectFactory::Register<Unrelated>("Unrelated");
        }
        template <typename T>
        static T* Of(Engine::GameObject& o, const char* type)
        {
            return dynamic_cast<T*>(o.FindComponent(type));
        }
    };
}

TEST_F(Handles, AnswersNoneOnceTheObjectNoLongerHoldsTheComponent)
{
    // Taken out by the editor, or with its whole object shut down.
    for (bool wholeObject : {false, true})
    {
        SCOPED_TRACE(wholeObject ? "object shut down" : "component removed");
        Engine::GameObject o("o");
        o.AddComponent("Unrelated");
        o.AddComponent("Piece");
        Engine::Held<Piece> held = Of<Piece>(o, "Piece");
        ASSERT_NE(held.Get(), nullptr);
        EXPECT_EQ(held.Get(), Of<Piece>(o, "Piece"));

        if (wholeObject)
            o.Shutdown();
        else
            o.RemoveComponent("Piece");
        // Still allocated until the frame ends, but already none.
        EXPECT_EQ(held.Get(), nullptr);
        Engine::ReleaseDeferred();
        EXPECT_EQ(held.Get(), nullptr);
        EXPECT_FALSE(held);
    }
}

TEST_F(Handles, FindsAComponentAddedBackUnderTheSameName)
{
    Engine::GameObject o("o");
    o.AddComponent("Piece");
    o.AddComponent("Unrelated");
    Engine::Held<Piece> held = Of<Piece>(o, "Piece");
    o.RemoveComponent("Piece");
    Engine::ReleaseDeferred();
    EXPECT_EQ(held.Get(), nullptr);
    o.AddComponent("Piece");
    EXPECT_EQ(held.Get(), Of<Piece>(o, "Piece"));
    ASSERT_NE(held.Get(), nullptr);

    // A sibling before it going away moves it in the list; it is still found.
    o.RemoveComponent("Unrelated");
    EXPECT_EQ(held.Get(), Of<Piece>(o, "Piece"));
}

TEST_F(Handles, KeepsToTheNameItWasFoundUnderAndTheTypeItWants)
{
    Engine::GameObject o("o");
    o.AddComponent("SpecialPiece");
    // Found as its base type, as GetComponent<Sprite> finds a skeleton.
    Engine::Held<Piece> held = o.GetComponent<Piece>();
    ASSERT_NE(held.Get(), nullptr);
    o.RemoveComponent("SpecialPiece");
    o.AddComponent("Piece");
    EXPECT_EQ(held.Get(), nullptr) << "another type name is another component";

    // The same name made by another creator that is no Piece.
    ObjectFactory::Register<Piece>("Swapped");
    o.AddComponent("Swapped");
    Engine::Held<Piece> swapped = Of<Piece>(o, "Swapped");
    ASSERT_NE(swapped.Get(), nullptr);
    o.RemoveComponent("Swapped");
    Engine::ReleaseDeferred();
    ObjectFactory::Register<Unrelated>("Swapped");
    o.AddComponent("Swapped");
    EXPECT_EQ(swapped.Get(), nullptr);
}

TEST_F(Handles, ResetForgetsAndAComponentOutsideAnyObjectIsKeptAsGiven)
{
    Engine::GameObject o("o");
    o.AddComponent("Piece");
    Engine::Held<Piece> held = Of<Piece>(o, "Piece");
    held = nullptr;
    EXPECT_EQ(held.Get(), nullptr);
    o.RemoveComponent("Piece");
    o.AddComponent("Piece");
    EXPECT_EQ(held.Get(), nullptr) << "a reset handle finds nothing again";

    Piece loose;
    Engine::Held<Piece> plain = &loose;
    EXPECT_EQ(plain.Get(), &loose);

    // Its owner set, but not (or no longer) in the owner's list: nothing safe to keep.
    Piece stray;
    stray.owner = &o;
    Engine::Held<Piece> strayed = &stray;
    EXPECT_EQ(strayed.Get(), nullptr);
}
