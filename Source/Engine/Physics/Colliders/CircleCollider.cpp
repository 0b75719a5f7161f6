/*
 * Gives the shared collider a radius, taken from the transform's scale or from a file, and lets
 * the inspector edit and outline it. The radius is edited through a static buffer and reaches a
 * circle only on a button press, while restitution changes at once.
 */
#include "Engine/Physics/Colliders/CircleCollider.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <imgui.h>
#include <json/json.h>

namespace Engine::physics
{
    float CircleCollider::inspectorRadius = 0.0f;
    bool CircleCollider::inspectorRadiusSet = false;

    namespace
    {
        constexpr ColorRGBA OutlineColour{0.0f, 0.0f, 0.0f, 1.0f};
        constexpr float FullTurn = 6.2831855f;
    }

    void CircleCollider::Initialize()
    {
        // The x scale is the diameter: a scale of 3 gives a radius of 1.5, whatever the y scale
        // is.
        if (InitializeCommon(CircleShape))
            Radius = transform->localScale.x / 2.0f;
    }

    // Like the box, a circle from a file keeps its stored radius, offset and restitution.
    void CircleCollider::ReadJson(JsonCursor& it)
    {
        // Read by position: Radius comes before Restitution, as in the sorted keys of the stored
        // object.
        ReadJsonBool(it, Gosth);
        ReadJsonVec3(it, Offset);
        ReadJsonFloat(it, Radius);
        ReadJsonFloat(it, Restitution);
        CacheTransform();
    }

    void CircleCollider::WriteJson(Json::Value& json)
    {
        Json::Value& me = json["CircleCollider"];
        me["Gosth"] = Gosth;
        me["Offset"] = JsonVec3({Offset.x, Offset.y, 0.0f});
        me["Radius"] = Radius;
        me["Restitution"] = Restitution;
    }

    void CircleCollider::Inspect()
    {
        InspectCommon();
        if (!inspectorRadiusSet)
        {
            inspectorRadius = Radius;
            inspectorRadiusSet = true;
        }
        ImGui::DragFloat("Radious", &inspectorRadius, 0.5f, 0.0f, 0.0f, "%.3f");
        // Copies the shared value into this circle alone, so a number dragged while inspecting one
        // circle can be applied to another.
        if (ImGui::Button("Set Radious"))
            Radius = inspectorRadius;
        ImGui::DragFloat("Restitution", &Restitution, 0.5f, 0.0f, 0.0f, "%.3f");
        if (GraphicsManager::debugRenderer && transform)
            GraphicsManager::debugRenderer->DrawArc(Centre(), Radius, 0.0f, FullTurn, OutlineColour);
    }
}
