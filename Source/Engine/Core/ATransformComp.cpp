/*
 * Keeps an object's local position, rotation and scale and derives the world values from them.
 * Setters, files and the inspector change local values, and the world ones stay stale until the
 * next Update. An object with a parent is composed from it; one without copies its local values.
 * SetWorldPosition goes the other way, from a world target to local x and y.
 */
#include "Engine/Core/ATransformComp.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Editor/UndoRedo.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <imgui.h>

#include <cmath>

namespace Engine
{
    namespace
    {
        constexpr float DegreesPerRadian = 57.29578f;
        constexpr float RadiansPerDegree = 0.017453292f;

        // A zero scale gives 0 instead of infinity, which would spread through the matrix product.
        float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

        // Turns points by -a: the sense the camera's screen matrix expects.
        glm::mat3 RotationMatrix(float a)
        {
            return glm::mat3(glm::vec3(std::cos(a), -std::sin(a), 0.0f),
                             glm::vec3(std::sin(a), std::cos(a), 0.0f),
                             glm::vec3(0.0f, 0.0f, 1.0f));
        }

    }

    // Null without an owner, a parent or a transform on the parent; callers then treat the object
    // as a root.
    ATransformComp* ATransformComp::ParentTransform() const
    {
        return owner && owner->parent ? owner->parent->transform : nullptr;
    }

    // Children are composed from the parent's LOCAL values: exact for the one level of
    // nesting that object files produce.
    void ATransformComp::Update()
    {
        const ATransformComp* p = ParentTransform();
        if (!p)
        {
            worldPosition = localPosition;
            worldRotation = localRotation;
            worldScale = localScale;
            return;
        }
        // Reading the parent's local values makes the result independent of which of the two is
        // updated first. Scale applies first, then rotation, then translation: with a parent at
        // (10, 0), turned 90 degrees and scaled by 2, a child at (1, 0) lands at (10, 2).
        const float a = p->localRotation.z;
        const glm::vec3 s = p->localScale;
        worldScale = localScale * s;
        worldRotation.z = localRotation.z + a;
        worldPosition.x = std::cos(a) * s.x * localPosition.x - std::sin(a) * s.y * localPosition.y + p->localPosition.x;
        worldPosition.y = std::sin(a) * s.x * localPosition.x + std::cos(a) * s.y * localPosition.y + p->localPosition.y;
    }

    void ATransformComp::MoveChildren(float x, float y, float z)
    {
        if (!owner)
            return;
        // Measured from the old position, so callers run this before storing the new one;
        // afterwards the delta would be zero.
        const glm::vec3 delta = glm::vec3(x, y, z) - localPosition;
        for (GameObject* child : owner->children)
            if (child && child->transform) // a destroyed child has no transform left
                child->transform->localPosition += delta;
    }

    void ATransformComp::SetPositionX(float x)
    {
        if (owner && owner->hasChildren)
            MoveChildren(x, localPosition.y, localPosition.z);
        localPosition.x = x;
    }

    void ATransformComp::SetPositionY(float y)
    {
        if (owner && owner->hasChildren)
            MoveChildren(localPosition.x, y, localPosition.z);
        localPosition.y = y;
    }

    void ATransformComp::SetWorldPosition(float x, float y, float z)
    {
        const ATransformComp* p = ParentTransform();
        if (!p)
        {
            localPosition = glm::vec3(x, y, z);
            return;
        }
        // Uses the parent's world position, so the parent must have been updated since it last
        // moved.
        const glm::vec3 d = glm::vec3(x, y, z) - p->worldPosition;
        const float a = p->localRotation.z;
        const glm::vec2 s(p->localScale);
        // Undoes Update by turning the offset back and dividing by the scale. With the parent at
        // (10, 0), turned 90 degrees and scaled by 2, target (10, 2) gives offset (0, 2) and local
        // (1, 0). A zero scale cannot be undone, so that coordinate becomes 0.
        localPosition.x = s.x == 0.0f ? 0.0f : (std::cos(a) * d.x + std::sin(a) * d.y) / s.x;
        localPosition.y = s.y == 0.0f ? 0.0f : (-std::sin(a) * d.x + std::cos(a) * d.y) / s.y;
        localPosition.z = d.z - (p->localPosition.x * d.x + p->localPosition.y * d.y);
    }

    // Built from the local values alone; a parent's transform is not included.
    glm::mat3 ATransformComp::GetMatrix() const
    {
        glm::mat3 t(1.0f);
        t[0][2] = localPosition.x; // translation sits in the third row
        t[1][2] = localPosition.y;
        glm::mat3 s(1.0f);
        s[0][0] = localScale.x;
        s[1][1] = localScale.y;
        return t * RotationMatrix(localRotation.z) * s;
    }

    glm::mat3 ATransformComp::GetInverseMatrix() const
    {
        glm::mat3 t(1.0f);
        t[0][2] = -localPosition.x;
        t[1][2] = -localPosition.y;
        glm::mat3 s(1.0f);
        s[0][0] = SafeInverse(localScale.x);
        s[1][1] = SafeInverse(localScale.y);
        return s * RotationMatrix(localRotation.z) * t;
    }

    void ATransformComp::DrawPoints() const
    {
        if (points.size() < 2 || !GraphicsManager::debugRenderer)
            return;
        // The modulo closes the outline: with four points, the last line runs from point 3 back to
        // point 0.
        for (size_t i = 0; i < points.size(); ++i)
            GraphicsManager::debugRenderer->DrawLine(points[i], points[(i + 1) % points.size()]);
    }

    void ATransformComp::ReadJson(JsonCursor& it)
    {
        ReadJsonVec3(it, localPosition);
        // Radians, as WriteJson stores them; only the inspector shows degrees.
        ReadJsonVec3(it, localRotation);
        ReadJsonVec3(it, localScale);
    }

    void ATransformComp::WriteJson(Json::Value& json)
    {
        Json::Value& section = json["ATransformComp"];
        section["Position"] = JsonVec3(localPosition);
        section["Rotation"] = JsonVec3(localRotation);
        section["Scale"] = JsonVec3(localScale);
    }

    void ATransformComp::Inspect()
    {
        ImGui::DragFloat3("Position", &localPosition.x, 0.01f);
        float degrees = localRotation.z * DegreesPerRadian;
        // Converted back only on an edit, so merely showing the value adds no rounding error. An
        // entry of 90 is stored as about 1.5708.
        if (ImGui::DragFloat("Rotation", &degrees, 0.1f, -360.0f, 360.0f, "%.3f"))
            localRotation.z = degrees * RadiansPerDegree;
        ImGui::DragFloat2("Scale", &localScale.x, 0.01f);
    }

    void ATransformComp::RecordUndo()
    {
        RecordTransformEdit(owner, localPosition, localRotation, localScale);
    }
}
