#pragma once
#include <glm/glm.hpp>

#include <deque>
#include <memory>

namespace Engine
{
    class GameObject;

    // An editor edit that can be taken back and given again.
    class IAction
    {
    public:
        virtual ~IAction() = default;
        virtual void Undo() = 0;
        virtual void Redo() = 0;
        virtual void Clear() = 0;
    };

    // A snapshot of one object's local transform.
    class TransforAction : public IAction
    {
    public:
        TransforAction(GameObject* target, const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale)
            : object(target), localPosition(position), localRotation(rotation), localScale(scale) {}

        // Files the present values on the other stack, then restores the recorded ones.
        void Undo() override;
        void Redo() override;
        void Clear() override { object = nullptr; }

        GameObject* object = nullptr;
        glm::vec3 localPosition{0.0f};
        glm::vec3 localRotation{0.0f};
        glm::vec3 localScale{1.0f};

    private:
        // False when the object is gone or has no transform any more.
        bool Apply(std::deque<std::unique_ptr<IAction>>& fileCurrentOn);
    };

    // Pushes a record of the transform before an edit; a new edit drops every redo.
    void RecordTransformEdit(GameObject* object, const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale);
}

// Last in, first out; each stack owns its actions.
extern std::deque<std::unique_ptr<Engine::IAction>> UndoStack;
extern std::deque<std::unique_ptr<Engine::IAction>> RedoStack;

void UndoLastAction();
void RedoLastAction();
void ClearUndoStack();
void ClearRedoStack();
