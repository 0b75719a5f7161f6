// The editor's actions on the level without the GUI: picking and cycling, removing,
// moving, scaling and rotating, copy and paste, and what a load or a destroy leaves.
#include "Editor/EditorFixtures.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Editor/UndoRedo.h"

#include <gtest/gtest.h>

using Engine::GameObject;

namespace
{
    // Calls the editor's static actions directly, with no window and no frame loop, then compares
    // Editor's state and the objects' transforms with what each action should leave. Selection,
    // clipboard, candidates and undo records are static and so outlive a test, which is why the
    // fixture resets the editor on both sides of each one. Destroying an object or loading a level
    // does not tidy the editor by itself here: the tests call DropDeadObjects afterwards, and only
    // then check the lists.
    class EditorActions : public PlacedObjects
    {
    protected:
        void SetUp() override
        {
            PlacedObjects::SetUp();
            Editor::Reset();
            // Moves are exact unless a test turns snapping on, and one snap step is then one world
            // unit.
            Editor::snapEnabled = false;
            Editor::snapOffset = 1.0f;
        }
        void TearDown() override
        {
            // The editor lets go of its object pointers before the base fixture is torn down, the
            // reverse of the order in SetUp.
            Editor::Reset();
            PlacedObjects::TearDown();
        }

        // Three objects stacked over the origin, in live-list order.
        void StackThree()
        {
            // List order and depth differ on purpose. The list runs low, mid, top, while z puts
            // mid (2) in front of top (1) and low (0). A test can therefore tell a pick by list
            // order from a pick by depth.
            low = Place("low", {0, 0, 0});
            mid = Place("mid", {0.2f, 0, 2});
            top = Place("top", {-0.2f, 0, 1});
        }

        using List = std::vector<GameObject*>;
        // Null until StackThree runs. The pointers own nothing, so they keep their old address
        // after the object is destroyed.
        GameObject* low = nullptr;
        GameObject* mid = nullptr;
        GameObject* top = nullptr;
    };
}

TEST_F(EditorActions, APlainClickOnAStackSelectsTheLastAndCyclesThroughThem)
{
    StackThree();
    // A plain click takes the last candidate in list order, index 2, although mid lies nearer the
    // front.
    Editor::PickAt({0, 0}, false);
    EXPECT_EQ(Editor::selectedObject, top);
    EXPECT_EQ(Editor::selection, List{top});
    EXPECT_EQ(Editor::nameBuffer, "top");
    EXPECT_EQ(Editor::clickCandidates, (List{low, mid, top}));
    EXPECT_EQ(Editor::candidateIndex, 2);
    EXPECT_TRUE(Editor::cycling);

    Editor::CyclePrevious(); // keypad +
    EXPECT_EQ(Editor::selectedObject, mid);
    EXPECT_EQ(Editor::selection, List{mid});
    Editor::CyclePrevious();
    // The steps go from index 2 to 1 to 0, and this third one stays at 0 instead of wrapping round
    // to top. The CycleNext below then reaches mid, which shows that the extra step was not
    // counted.
    Editor::CyclePrevious(); // already at the first
    EXPECT_EQ(Editor::selectedObject, low);
    Editor::CycleNext(); // keypad -
    EXPECT_EQ(Editor::selectedObject, mid);

    // Ending the cycle drops the candidates but keeps the object it had arrived at.
    Editor::EndCycling();
    EXPECT_FALSE(Editor::cycling);
    EXPECT_TRUE(Editor::clickCandidates.empty());
    EXPECT_EQ(Editor::selectedObject, mid);
}

TEST_F(EditorActions, AClickOnEmptySpaceKeepsTheSelectionAndEndsCycling)
{
    StackThree();
    Editor::PickAt({0, 0}, false);
    // Nothing lies at this point. The empty pick leaves top selected but still throws away the
    // candidates of the click before.
    Editor::PickAt({50, 50}, false);
    EXPECT_EQ(Editor::selectedObject, top);
    EXPECT_FALSE(Editor::cycling);
    EXPECT_TRUE(Editor::clickCandidates.empty());
}

TEST_F(EditorActions, CtrlClickAddsTheFrontmostUnselectedObjectOnly)
{
    StackThree();
    Editor::Select(mid); // the front one (z 2)
    // With mid taken, top (z 1) comes before low (z 0). The newcomer goes to the end of the
    // selection and the primary object stays mid.
    Editor::PickAt({0, 0}, true);
    EXPECT_EQ(Editor::selection, (List{mid, top}));
    EXPECT_EQ(Editor::selectedObject, mid);
    Editor::PickAt({0, 0}, true);
    Editor::PickAt({0, 0}, true); // all three selected now: nothing more
    EXPECT_EQ(Editor::selection, (List{mid, top, low}));
    // Additive picks build no candidate list, so there is nothing to cycle through after them.
    EXPECT_TRUE(Editor::clickCandidates.empty());
}

TEST_F(EditorActions, RemoveSelectedDestroysOnlyThePrimaryObject)
{
    StackThree();
    Editor::Select(low);
    // Ctrl picks add mid, then top, front to back, while low stays the primary object.
    Editor::PickAt({0, 0}, true);
    Editor::PickAt({0, 0}, true);
    ASSERT_EQ(Editor::selection.size(), 3u);

    Editor::RemoveSelectedObject();
    EXPECT_FALSE(GameStateManager::IsLive(low));
    EXPECT_TRUE(GameStateManager::IsLive(mid));
    EXPECT_TRUE(GameStateManager::IsLive(top));
    // The whole selection is emptied, although mid and top are still alive.
    EXPECT_EQ(Editor::selectedObject, nullptr);
    EXPECT_TRUE(Editor::selection.empty());
    EXPECT_TRUE(Editor::nameBuffer.empty());
}

TEST_F(EditorActions, ADestroyedObjectLeavesEveryEditorList)
{
    StackThree();
    Editor::PickAt({0, 0}, false); // candidates low, mid, top; top selected
    Editor::PickAt({0, 0}, true);  // adds mid
    Editor::copyClipboard = Editor::selection;

    // top is both the primary object and a member of the selection and the clipboard, so one
    // destroy tests all three.
    GameStateManager::DestroyObject(top);
    Editor::DropDeadObjects();
    // No other object moves up: the primary becomes null although mid is still selected.
    EXPECT_EQ(Editor::selectedObject, nullptr);
    EXPECT_EQ(Editor::selection, List{mid});
    EXPECT_EQ(Editor::copyClipboard, List{mid});
    EXPECT_TRUE(Editor::clickCandidates.empty()); // additive pick ended cycling

    Editor::PickAt({0, 0}, false); // candidates low, mid
    // mid, the last candidate, is the selected one, so destroying low shortens the list without
    // touching the primary object.
    GameStateManager::DestroyObject(low);
    Editor::DropDeadObjects();
    EXPECT_TRUE(Editor::clickCandidates.empty()); // one left is nothing to cycle
    EXPECT_FALSE(Editor::cycling);
    EXPECT_EQ(Editor::selectedObject, mid);
}

TEST_F(EditorActions, AfterALoadTheEditorStartsEmpty)
{
    TempWorkingFolder folder;
    StackThree();
    Editor::PickAt({0, 0}, false);
    Editor::PickAt({0, 0}, true);
    Editor::copyClipboard = Editor::selection;

    // The test writes no such level, so the checks below rest only on the old objects being gone
    // after the call.
    GameStateManager::LoadLevel("Resources/JSON/Demos/Missing.json");
    Editor::DropDeadObjects();
    EXPECT_EQ(Editor::selectedObject, nullptr);
    EXPECT_TRUE(Editor::selection.empty());
    EXPECT_TRUE(Editor::copyClipboard.empty());
    EXPECT_TRUE(Editor::clickCandidates.empty());
    EXPECT_FALSE(Editor::cycling);
}

TEST_F(EditorActions, MovingOneObjectFollowsThePointerOrSnapsInWholeSteps)
{
    GameObject* box = Place("box", {1, 1, 3});
    Editor::Select(box);
    // The object goes to the pointer in x and y and keeps its own z of 3.
    Editor::MoveSelection({4.3f, -0.6f});
    EXPECT_EQ(box->transform->localPosition, glm::vec3(4.3f, -0.6f, 3));

    box->transform->localPosition = glm::vec3(1, 1, 3);
    // Update brings the transform in line with the position just written, so that the next move is
    // measured from (1, 1).
    box->transform->Update();
    Editor::snapEnabled = true;
    Editor::MoveSelection({4.3f, -0.6f}); // offset (3.3, -1.6): 3 and -2 steps
    EXPECT_EQ(box->transform->localPosition, glm::vec3(4, -1, 3));
    box->transform->Update();
    // From (4, -1) the offset is (0.5, -0.5). Rounded down at the half, that is 0 and -1 steps,
    // which gives (4, -2).
    Editor::MoveSelection({4.5f, -1.5f}); // exact halves go down
    EXPECT_EQ(box->transform->localPosition, glm::vec3(4, -2, 3));
}

TEST_F(EditorActions, MovingSeveralObjectsPutsTheirCentreOnThePointerWithoutSnapping)
{
    GameObject* a = Place("a", {0, 0, 1});
    GameObject* b = Place("b", {2, 2, 2});
    // An object without a transform has no position, so it must neither shift the centre nor stop
    // the move.
    GameObject* bare = PlaceBare("bare");
    Editor::Select(a);
    Editor::selection = {a, b, bare};
    // Snapping is on to show that it is ignored here: with whole steps the results could not end
    // in .25 and .5.
    Editor::snapEnabled = true;
    // The offset is (9.25, -0.5) for both objects, so their distance stays (2, 2) and each keeps
    // its z.
    Editor::MoveSelection({10.25f, 0.5f}); // centre (1, 1) -> (10.25, 0.5)
    EXPECT_EQ(a->transform->localPosition, glm::vec3(9.25f, -0.5f, 1));
    EXPECT_EQ(b->transform->localPosition, glm::vec3(11.25f, 1.5f, 2));
}

TEST_F(EditorActions, ScaleAndRotateActOnTheLonePrimaryObjectOnly)
{
    GameObject* a = Place("a", {0, 0, 0}, {2, 4});
    GameObject* b = Place("b", {5, 0, 0});
    // An unusual z shows whether scaling in x and y keeps the depth. Update has to follow, because
    // the tool takes z from the world scale.
    a->transform->localScale.z = 7.0f;
    a->transform->Update();

    Editor::ScalePrimary({2, 4}, {1, 1}, false); // nothing selected
    Editor::RotatePrimary(0, 1);
    EXPECT_EQ(a->transform->localScale, glm::vec3(2, 4, 7));
    EXPECT_EQ(a->transform->localRotation.z, 0.0f);

    Editor::Select(a);
    // The drag is added to the scale given as the press scale: (2 + 1, 4 + 1).
    Editor::ScalePrimary({2, 4}, {1, 1}, false);
    EXPECT_EQ(a->transform->localScale, glm::vec3(3, 5, 7)); // z from the world scale
    // The result is the press rotation plus the drag, 0.25 + 1, whatever rotation the object has
    // at that moment.
    Editor::RotatePrimary(0.25f, 1.0f);
    EXPECT_EQ(a->transform->localRotation.z, 1.25f);

    Editor::selection.push_back(b); // two selected: neither acts
    Editor::ScalePrimary({2, 4}, {5, 5}, false);
    Editor::RotatePrimary(0, 3);
    EXPECT_EQ(a->transform->localScale, glm::vec3(3, 5, 7));
    EXPECT_EQ(a->transform->localRotation.z, 1.25f);
}

TEST_F(EditorActions, UniformScaleOfAZeroSizeObjectLeavesItAlone)
{
    GameObject* flat = Place("flat", {0, 0, 0}, {0, 0});
    Editor::Select(flat);
    // Keeping proportions needs a size to take them from. With (0, 0) there is none, so the scale
    // stays as it was.
    Editor::ScalePrimary({0, 0}, {3, 3}, true);
    EXPECT_EQ(flat->transform->localScale, glm::vec3(0, 0, 1));
}

TEST_F(EditorActions, ObjectsWithoutTransformAreSkippedByTheTools)
{
    GameObject* bare = PlaceBare("bare");
    Editor::Select(bare);
    Editor::MoveSelection({1, 1});
    Editor::ScalePrimary({1, 1}, {1, 1}, false);
    Editor::RotatePrimary(0, 1);
    // The pick finds nothing, since the bare object is passed over, and so the selection stays.
    Editor::PickAt({0, 0}, false);
    EXPECT_EQ(Editor::selectedObject, bare);
    EXPECT_EQ(bare->transform, nullptr);
}

TEST_F(EditorActions, PasteTakesTheCloneFileOrTheCopyListByTheSelectionAtPasteTime)
{
    // Copy writes its clone file under the working folder, so the test needs one of its own.
    TempWorkingFolder folder;
    GameObject* a = Place("a", {1, 0, 0});
    GameObject* b = Place("b", {2, 0, 0});
    GameObject* c = Place("c", {3, 0, 0});

    Editor::Select(a);
    Editor::Copy(); // a lone primary: the clone file
    EXPECT_TRUE(std::filesystem::exists(folder.Path(GameStateManager::cloneFile)));
    // The new object becomes both the primary and the whole selection, in place of a.
    Editor::PasteClipboard();
    GameObject* pasted = Editor::selectedObject;
    ASSERT_NE(pasted, a);
    EXPECT_EQ(Editor::selection, List{pasted});
    // The number after the name is one below the copy's id: a copy with id 8 is called "a7".
    EXPECT_EQ(pasted->name, "a" + std::to_string(pasted->id - 1));
    EXPECT_EQ(Editor::nameBuffer, pasted->name);
    ASSERT_NE(pasted->transform, nullptr);
    EXPECT_EQ(pasted->transform->localPosition, glm::vec3(1, 0, 0));

    Editor::Select(b);
    // Added by hand, so b stays the primary object while two are selected.
    Editor::selection.push_back(c);
    Editor::Copy(); // two selected: the copy list
    EXPECT_EQ(Editor::copyClipboard, (List{b, c}));
    Editor::PasteClipboard();
    ASSERT_EQ(Editor::selection.size(), 2u);
    // The selection now holds the two copies in the order of the copy list, while the primary is
    // still the original b.
    EXPECT_EQ(Editor::selection[0]->transform->localPosition, glm::vec3(2, 0, 0));
    EXPECT_EQ(Editor::selection[1]->transform->localPosition, glm::vec3(3, 0, 0));
    EXPECT_EQ(Editor::selectedObject, b); // the primary stays

    // One selected again: the clone file wins over the copy list. Copies go through
    // that file, so it now holds c, the last one copied.
    Editor::Select(a);
    const size_t before = GameStateManager::objects.size();
    // a is selected, yet the pasted object appears at x 3, where c stands: the selection decides
    // the source, not the content.
    Editor::PasteClipboard();
    EXPECT_EQ(GameStateManager::objects.size(), before + 1);
    EXPECT_EQ(Editor::selection.size(), 1u);
    EXPECT_EQ(Editor::selectedObject->transform->localPosition, glm::vec3(3, 0, 0));
}

TEST_F(EditorActions, CopyWithNothingSelectedLeavesTheCloneFileAlone)
{
    TempWorkingFolder folder;
    Editor::Copy();
    EXPECT_FALSE(std::filesystem::exists(folder.Path(GameStateManager::cloneFile)));
}

TEST_F(EditorActions, ResetEmptiesSelectionClipboardCandidatesAndUndo)
{
    StackThree();
    Editor::PickAt({0, 0}, false);
    Editor::copyClipboard = {low, mid};
    // Puts a record on the undo stack, so that finding it empty after Reset means something.
    low->transform->RecordUndo();
    Editor::Reset();
    EXPECT_EQ(Editor::selectedObject, nullptr);
    EXPECT_TRUE(Editor::selection.empty());
    EXPECT_TRUE(Editor::copyClipboard.empty());
    EXPECT_TRUE(Editor::clickCandidates.empty());
    EXPECT_EQ(Editor::candidateIndex, 0);
    EXPECT_FALSE(Editor::cycling);
    EXPECT_TRUE(Editor::nameBuffer.empty());
    EXPECT_TRUE(UndoStack.empty());
}

TEST_F(EditorActions, DeleteRemovesThePrimaryOnlyWhileTheObjectManagerIsShownAndInputIsFree)
{
    GameObject* box = Place("box", {0, 0, 0});
    Editor::Select(box);
    // Runs one editor update with only Delete pressed. The second Reset keeps the key from leaking
    // into the next case.
    auto pressDelete = [] {
        InputManager::Reset();
        InputManager::keyPressed[SDL_SCANCODE_DELETE] = true;
        Editor::Update();
        InputManager::Reset();
    };

    Editor::showObjectManager = false; // its window closed
    pressDelete();
    EXPECT_TRUE(GameStateManager::IsLive(box));
    Editor::showObjectManager = true;
    // The lock is set before pressDelete, so this case relies on InputManager::Reset leaving it in
    // place.
    InputManager::inputLocked = true;
    pressDelete();
    EXPECT_TRUE(GameStateManager::IsLive(box));
    InputManager::inputLocked = false;
    pressDelete();
    EXPECT_FALSE(GameStateManager::IsLive(box));
    EXPECT_EQ(Editor::selectedObject, nullptr);
}
