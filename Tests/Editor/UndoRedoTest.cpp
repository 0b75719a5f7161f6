// Undo and redo of transform edits: sequences, the redo wipe, skipped objects, loads.
#include "Editor/EditorFixtures.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Editor/UndoRedo.h"

#include <gtest/gtest.h>

using Engine::GameObject;

namespace
{
    // Drives one box through transform edits and checks what undo and redo do to it and to the two
    // global stacks. Edit takes a snapshot first and changes the transform afterwards, so an undo
    // entry holds the values to go back to. Undoing moves a step over to the redo stack, and
    // redoing moves it back. Because the stacks are global, TearDown empties them, or entries
    // would reach the next test.
    class UndoRedo : public PlacedObjects
    {
    protected:
        void SetUp() override
        {
            PlacedObjects::SetUp();
            box = Place("box", {0, 0, 0}, {1, 1});
        }
        void TearDown() override
        {
            ClearUndoStack();
            ClearRedoStack();
            PlacedObjects::TearDown();
        }

        // Records the present state, then makes the edit, as the editor does.
        void Edit(glm::vec3 position, float rotation, glm::vec2 scale)
        {
            // Has to come before the writes below: a snapshot taken after them would restore the
            // edited values.
            box->transform->RecordUndo();
            box->transform->localPosition = position;
            box->transform->localRotation.z = rotation;
            // The z scale stays 1, which is why the expected scales below end in 1.
            box->transform->localScale = glm::vec3(scale, 1.0f);
        }

        glm::vec3 Position() const { return box->transform->localPosition; }

        GameObject* box = nullptr;
    };
}

TEST_F(UndoRedo, UndoAndRedoWalkTheEditsBackAndForth)
{
    Edit({1, 0, 0}, 0.5f, {2, 2}); // S0 -> S1
    Edit({2, 0, 0}, 1.0f, {3, 3}); // S1 -> S2

    // Two undos go from S2 to S1 and then to S0, the state Place gave the box.
    UndoLastAction();
    UndoLastAction();
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(box->transform->localRotation.z, 0.0f);
    EXPECT_EQ(box->transform->localScale, glm::vec3(1, 1, 1));

    RedoLastAction();
    EXPECT_EQ(Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(box->transform->localRotation.z, 0.5f);
    EXPECT_EQ(box->transform->localScale, glm::vec3(2, 2, 1));
    RedoLastAction();
    EXPECT_EQ(Position(), glm::vec3(2, 0, 0));
    RedoLastAction(); // nothing left
    EXPECT_EQ(Position(), glm::vec3(2, 0, 0));
    EXPECT_TRUE(RedoStack.empty());
    // Both redone steps are back on the undo stack, and the third redo added nothing to it.
    EXPECT_EQ(UndoStack.size(), 2u);
}

TEST_F(UndoRedo, EmptyStacksDoNothing)
{
    // Written directly, without RecordUndo, so both stacks stay empty.
    box->transform->localPosition = glm::vec3(4, 4, 4);
    UndoLastAction();
    RedoLastAction();
    EXPECT_EQ(Position(), glm::vec3(4, 4, 4));
}

TEST_F(UndoRedo, ANewEditDropsEveryRedo)
{
    Edit({1, 0, 0}, 0, {1, 1});
    Edit({2, 0, 0}, 0, {1, 1});
    UndoLastAction();
    ASSERT_EQ(RedoStack.size(), 1u);
    // The undo left the box at x = 1 with the step to x = 2 waiting. This edit discards that step,
    // so the redo below leaves the box at 5.
    Edit({5, 0, 0}, 0, {1, 1});
    EXPECT_TRUE(RedoStack.empty());
    RedoLastAction();
    EXPECT_EQ(Position(), glm::vec3(5, 0, 0));
}

TEST_F(UndoRedo, UndoWritesOnlyTheLocalValues)
{
    Edit({3, 0, 0}, 0, {1, 1});
    // Brings worldPosition to 3 first, so that the stale value after the undo can be told from the
    // restored local one.
    box->transform->Update();
    UndoLastAction();
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(box->transform->worldPosition, glm::vec3(3, 0, 0)); // follows at the next transform pass
    box->transform->Update();
    EXPECT_EQ(box->transform->worldPosition, glm::vec3(0, 0, 0));
}

TEST_F(UndoRedo, AnActionForAnObjectNoLongerLiveIsSkippedAndDropped)
{
    GameObject* other = Place("other", {0, 0, 0});
    // Recorded before the box's edit, so it lies beneath it and is reached by the second undo.
    other->transform->RecordUndo();
    other->transform->localPosition = glm::vec3(9, 9, 9);
    Edit({1, 0, 0}, 0, {1, 1});

    UndoLastAction(); // the box goes back
    GameStateManager::DestroyObject(other);
    UndoLastAction(); // other is gone: skipped, not applied, and off the stack
    EXPECT_TRUE(UndoStack.empty());
    EXPECT_EQ(RedoStack.size(), 1u); // only the box's redo
    EXPECT_EQ(other->transform->localPosition, glm::vec3(9, 9, 9));

    // An object that lost its transform is skipped the same way.
    box->transform->RecordUndo();
    box->RemoveComponent("ATransformComp");
    UndoLastAction();
    EXPECT_TRUE(UndoStack.empty());
}

TEST_F(UndoRedo, LoadingALevelAndSwitchingTheEditorOnEmptyBothStacks)
{
    TempWorkingFolder folder;
    Edit({1, 0, 0}, 0, {1, 1});
    Edit({2, 0, 0}, 0, {1, 1});
    // Two edits and one undo leave one entry on each stack, so emptying either is visible.
    UndoLastAction();
    GameStateManager::LoadLevel("Resources/JSON/Demos/Missing.json");
    EXPECT_TRUE(UndoStack.empty());
    EXPECT_TRUE(RedoStack.empty());

    // Edit works through this member, so it must point at a live object before the stacks are
    // filled again.
    box = Place("box", {0, 0, 0});
    Edit({1, 0, 0}, 0, {1, 1});
    Edit({2, 0, 0}, 0, {1, 1});
    UndoLastAction();
    Editor::Reset();
    EXPECT_TRUE(UndoStack.empty());
    EXPECT_TRUE(RedoStack.empty());
}
