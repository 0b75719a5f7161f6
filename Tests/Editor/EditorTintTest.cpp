// Selection tints: an object's own colour comes back exactly, untinted objects are
// never touched, and what is saved or copied carries the own colours.
#include "Editor/EditorFixtures.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Graphics/Components/Sprite.h"

#include <gtest/gtest.h>

using Engine::GameObject;

namespace
{
    // Gives three objects real Sprite components with known colours, selects them through the
    // editor and reads the colours back from the sprites. Ctrl picks tint green and overlap
    // candidates pink, both by writing into the sprite's own colour, so the tests check that the
    // own colour returns when the tint goes. Selection and tints are static editor state, which
    // the fixture resets before and after each test.
    const ColorRGBA Dusk{0.2f, 0.3f, 0.4f, 0.5f};
    const ColorRGBA Sand{0.9f, 0.8f, 0.1f, 1.0f};

    // Compares exactly on purpose: an own colour has to come back unchanged, not merely close.
    bool Same(const ColorRGBA& a, const ColorRGBA& b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    class SelectionTints : public PlacedObjects
    {
    protected:
        void SetUp() override
        {
            PlacedObjects::SetUp();
            // The type has to be known to the factory before Painted adds a component by this
            // name.
            ObjectFactory::Register<Engine::Sprite>("Sprite");
            Editor::Reset();
            back = Painted("back", {0, 0, 0}, Dusk);
            front = Painted("front", {0.1f, 0, 1}, Sand);
            // Far from the origin, so picks at (0, 0) reach only back and front. Tests select it
            // first, to have a primary object outside the stack.
            apart = Painted("apart", {20, 0, 0}, Sand);
        }
        void TearDown() override
        {
            Editor::Reset();
            PlacedObjects::TearDown();
        }

        GameObject* Painted(const std::string& name, glm::vec3 at, ColorRGBA colour)
        {
            GameObject* object = Place(name, at);
            object->AddComponent("Sprite");
            *Colour(object) = colour;
            return object;
        }

        // Gives the address of the colour the sprite uses, so a test can read what is shown and
        // also write it as the inspector would. The object must have a Sprite.
        static ColorRGBA* Colour(GameObject* object) { return object->GetComponent<Engine::Sprite>()->color.get(); }

        GameObject* back = nullptr;
        GameObject* front = nullptr;
        GameObject* apart = nullptr;
    };
}

TEST_F(SelectionTints, APlainSelectionNeverRecoloursAnObject)
{
    Editor::Select(back);
    Editor::Select(front);
    Editor::Select(apart);
    EXPECT_TRUE(Same(*Colour(back), Dusk));
    EXPECT_TRUE(Same(*Colour(front), Sand));
    EXPECT_FALSE(Editor::IsTinted(back));
}

TEST_F(SelectionTints, CtrlAddedObjectsShowGreenAndGetTheirOwnColourBackExactly)
{
    Editor::Select(apart);
    Editor::PickAt({0, 0}, true); // front (z 1) joins
    const ColorRGBA shown = *Colour(front);
    EXPECT_EQ(shown.r, 0.0f);
    EXPECT_EQ(shown.g, 1.0f);
    EXPECT_EQ(shown.b, 0.0f);
    // The tint replaces red, green and blue but keeps the object's own alpha.
    EXPECT_EQ(shown.a, Sand.a);

    Editor::Select(back); // every previous selection loses its tint
    EXPECT_TRUE(Same(*Colour(front), Sand));
    EXPECT_TRUE(Same(*Colour(apart), Sand));
    EXPECT_FALSE(Editor::IsTinted(front));
}

TEST_F(SelectionTints, TheCurrentOverlapCandidateShowsPinkAndStepsRestoreIt)
{
    Editor::PickAt({0, 0}, false); // candidates back, front; front current
    // Without a frame loop the pink has to be brought on by this call. The step below then moves
    // it to back with no further call.
    Editor::UpdateOverlapCycling();
    EXPECT_EQ(Colour(front)->g, 0.5f);
    EXPECT_TRUE(Same(*Colour(back), Dusk));

    Editor::CyclePrevious();
    EXPECT_TRUE(Same(*Colour(front), Sand));
    EXPECT_EQ(Colour(back)->r, 1.0f);
    EXPECT_EQ(Colour(back)->g, 0.5f);
    EXPECT_EQ(Colour(back)->a, Dusk.a);

    Editor::EndCycling();
    EXPECT_TRUE(Same(*Colour(back), Dusk));
    EXPECT_TRUE(Same(*Colour(front), Sand));
}

TEST_F(SelectionTints, AColourChangedWhileTintedIsKept)
{
    Editor::Select(apart);
    Editor::PickAt({0, 0}, true);
    *Colour(front) = ColorRGBA{0.6f, 0.6f, 0.6f, 1.0f}; // the inspector, while green
    // Restoring blindly would bring Sand back. The colour no longer equals the tint, so the edit
    // stays.
    Editor::Select(back);
    EXPECT_EQ(Colour(front)->r, 0.6f);
    EXPECT_EQ(Colour(front)->g, 0.6f);
}

TEST_F(SelectionTints, SavesAndCopiesCarryOwnColoursAndTheTintStaysOnScreen)
{
    TempWorkingFolder folder;
    Editor::Select(apart);
    Editor::PickAt({0, 0}, true); // front shows green

    ASSERT_TRUE(Editor::SaveLevel("Resources/JSON/Demos/Tinted.json"));
    Json::Value saved;
    ASSERT_TRUE(Engine::ParseJsonFile("Resources/JSON/Demos/Tinted.json", saved));
    const Json::Value& colour = saved["front"]["ZComponents"]["Sprite"]["Color"];
    // In the file Ar, Bg and Cb hold red, green and blue. They must be Sand's values although
    // green is on screen.
    EXPECT_FLOAT_EQ(colour["Ar"].asFloat(), Sand.r);
    EXPECT_FLOAT_EQ(colour["Bg"].asFloat(), Sand.g);
    EXPECT_FLOAT_EQ(colour["Cb"].asFloat(), Sand.b);
    EXPECT_EQ(Colour(front)->g, 1.0f);
    EXPECT_EQ(Colour(front)->r, 0.0f);

    Editor::Copy(); // two selected: the copy list
    Editor::PasteClipboard();
    ASSERT_EQ(Editor::selection.size(), 2u);
    // Copies keep the order of the selection, apart then front, so index 1 is the copy of front.
    GameObject* copyOfFront = Editor::selection[1];
    EXPECT_TRUE(Same(*Colour(copyOfFront), Sand));
    EXPECT_FALSE(Editor::IsTinted(copyOfFront));
}

TEST_F(SelectionTints, ADestroyedTintedObjectIsForgotten)
{
    Editor::Select(apart);
    Editor::PickAt({0, 0}, true);
    GameStateManager::DestroyObject(front);
    Editor::DropDeadObjects();
    EXPECT_FALSE(Editor::IsTinted(front));
    // apart is untouched by the loss of front and stays selected.
    EXPECT_EQ(Editor::selection, std::vector<GameObject*>{apart});
}
