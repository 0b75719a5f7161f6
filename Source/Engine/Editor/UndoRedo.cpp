/*
 * Keeps the editor's undo and redo history as two stacks of transform records. Replaying a record
 * swaps: the object's present values go onto the opposite stack and the recorded ones go into the
 * object, so one Apply serves both directions. A new edit empties the redo stack.
 */
#include "Engine/Editor/UndoRedo.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"

std::deque<std::unique_ptr<Engine::IAction>> UndoStack;
std::deque<std::unique_ptr<Engine::IAction>> RedoStack;

namespace Engine
{
    bool TransforAction::Apply(std::deque<std::unique_ptr<IAction>>& fileCurrentOn)
    {
        // An object removed since the record was made is left alone.
        if (!object || !GameStateManager::IsLive(object))
            return false;
        auto* transform = dynamic_cast<ATransformComp*>(object->FindComponent("ATransformComp"));
        // Nothing has been filed yet, and Replay has already popped the record, so a failed step
        // disappears from both stacks.
        if (!transform)
            return false;
        // Must precede the writes below: with x at 5 and 2 recorded, the other stack gets 5 and
        // the object 2.
        fileCurrentOn.push_back(std::make_unique<TransforAction>(
            object, transform->localPosition, transform->localRotation, transform->localScale));
        transform->localPosition = localPosition;
        transform->localRotation = localRotation;
        transform->localScale = localScale;
        return true;
    }

    void TransforAction::Undo() { Apply(RedoStack); }
    void TransforAction::Redo() { Apply(UndoStack); }

    void RecordTransformEdit(GameObject* object, const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale)
    {
        UndoStack.push_back(std::make_unique<TransforAction>(object, position, rotation, scale));
        ClearRedoStack();
    }
}

namespace
{
    // Takes the top action off first: applying it pushes onto the other stack.
    void Replay(std::deque<std::unique_ptr<Engine::IAction>>& stack, bool undo)
    {
        if (stack.empty())
            return;
        std::unique_ptr<Engine::IAction> action = std::move(stack.back());
        stack.pop_back();
        if (undo)
            action->Undo();
        else
            action->Redo();
        action->Clear();
    }

    void Empty(std::deque<std::unique_ptr<Engine::IAction>>& stack)
    {
        while (!stack.empty())
        {
            stack.back()->Clear();
            stack.pop_back();
        }
    }
}

void UndoLastAction() { Replay(UndoStack, true); }
void RedoLastAction() { Replay(RedoStack, false); }
void ClearUndoStack() { Empty(UndoStack); }
void ClearRedoStack() { Empty(RedoStack); }
