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
    struct Part : Engine::Component
    {
    };
    struct SpecialPart : Part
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
            ObjectFactory::Register<Part>("Part");
            ObjectFactory::Register<SpecialPart>("SpecialPart");
            ObjectFactory::Register<Unrelated>("Unrelated");
        }
        void TearDown() override
        {
            for (const char* type : {"Part", "SpecialPart", "Unrelated", "Swapped"})
                ObjectFactory::RemoveCreator(type);
            Engine::ReleaseDeferred();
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
        o.AddComponent("Part");
        Engine::Held<Part> held = Of<Part>(o, "Part");
        ASSERT_NE(held.Get(), nullptr);
        EXPECT_EQ(held.Get(), Of<Part>(o, "Part"));

        if (wholeObject)
            o.Shutdown();
        else
            o.RemoveComponent("Part");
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
    o.AddComponent("Part");
    o.AddComponent("Unrelated");
    Engine::Held<Part> held = Of<Part>(o, "Part");
    o.RemoveComponent("Part");
    Engine::ReleaseDeferred();
    EXPECT_EQ(held.Get(), nullptr);
    o.AddComponent("Part");
    EXPECT_EQ(held.Get(), Of<Part>(o, "Part"));
    ASSERT_NE(held.Get(), nullptr);

    // A sibling before it going away moves it in the list; it is still found.
    o.RemoveComponent("Unrelated");
    EXPECT_EQ(held.Get(), Of<Part>(o, "Part"));
}

TEST_F(Handles, KeepsToTheNameItWasFoundUnderAndTheTypeItWants)
{
    Engine::GameObject o("o");
    o.AddComponent("SpecialPart");
    // Found as its base type, as GetComponent<Sprite> finds a skeleton.
    Engine::Held<Part> held = o.GetComponent<Part>();
    ASSERT_NE(held.Get(), nullptr);
    o.RemoveComponent("SpecialPart");
    o.AddComponent("Part");
    EXPECT_EQ(held.Get(), nullptr) << "another type name is another component";

    // The same name made by another creator that is no Part.
    ObjectFactory::Register<Part>("Swapped");
    o.AddComponent("Swapped");
    Engine::Held<Part> swapped = Of<Part>(o, "Swapped");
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
    o.AddComponent("Part");
    Engine::Held<Part> held = Of<Part>(o, "Part");
    held = nullptr;
    EXPECT_EQ(held.Get(), nullptr);
    o.RemoveComponent("Part");
    o.AddComponent("Part");
    EXPECT_EQ(held.Get(), nullptr) << "a reset handle finds nothing again";

    Part loose;
    Engine::Held<Part> plain = &loose;
    EXPECT_EQ(plain.Get(), &loose);

    // Its owner set, but not (or no longer) in the owner's list: nothing safe to keep.
    Part stray;
    stray.owner = &o;
    Engine::Held<Part> strayed = &stray;
    EXPECT_EQ(strayed.Get(), nullptr);
}
