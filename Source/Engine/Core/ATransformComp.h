#pragma once
#include "Engine/Core/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace Engine
{
    // Position, rotation (radians about z) and scale. Files, the editor and gameplay
    // set the local values; renderers, physics and cameras read the world ones.
    class ATransformComp : public Component
    {
    public:
        void Update() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;
        void RecordUndo() override;

        // Shifts every child's local position by (new - this local position).
        void MoveChildren(float x, float y, float z);
        void SetPositionX(float x);
        void SetPositionY(float y);
        // Sets the local position so that the object stands at `target` in the world.
        void SetWorldPosition(float x, float y, float z);
        glm::mat3 GetMatrix() const;
        glm::mat3 GetInverseMatrix() const;
        void DrawPoints() const;

        glm::vec3 worldPosition{0.0f};
        glm::vec3 worldRotation{0.0f};
        glm::vec3 worldScale{1.0f};
        glm::vec3 localPosition{0.0f};
        glm::vec3 localRotation{0.0f};
        glm::vec3 localScale{1.0f};
        std::vector<glm::vec2> points;

    private:
        ATransformComp* ParentTransform() const;
    };
}
