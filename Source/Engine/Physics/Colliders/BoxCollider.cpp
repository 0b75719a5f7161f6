/*
 * Gives the shared collider a box size, taken from the transform's scale or from a file, and lets
 * the inspector edit and outline it. ReadJson runs before Initialize when there is stored data,
 * which stops the scale from replacing it.
 */
#include "Engine/Physics/Colliders/BoxCollider.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <imgui.h>
#include <json/json.h>

#include <cfloat>

namespace Engine::physics
{
    namespace
    {
        // z is always written as 0.
        Json::Value FlatJsonVec3(const glm::vec3& v) { return JsonVec3({v.x, v.y, 0.0f}); }

        constexpr ColorRGBA OutlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    }

    void BoxCollider::Initialize()
    {
        // True only when a transform was found and nothing had configured the collider yet, so the
        // pointer needs no check here.
        if (InitializeCommon(BoxShape))
            Size = transform->localScale;
    }

    void BoxCollider::ReadJson(JsonCursor& it)
    {
        // No key names are passed, so these calls must stay in the sorted key order that
        // WriteJson's object yields.
        ReadJsonBool(it, Gosth);
        ReadJsonVec3(it, Offset);
        ReadJsonFloat(it, Restitution);
        ReadJsonVec3(it, Size);
        CacheTransform();
    }

    void BoxCollider::WriteJson(Json::Value& json)
    {
        Json::Value& me = json["BoxCollider"];
        me["Gosth"] = Gosth;
        me["Offset"] = FlatJsonVec3(Offset);
        me["Restitution"] = Restitution;
        me["Size"] = FlatJsonVec3(Size);
    }

    void BoxCollider::Inspect()
    {
        InspectCommon();
        ImGui::DragFloat2("Size", &Size.x, 0.1f, 0.0f, FLT_MAX);
        ImGui::DragFloat("Restitution", &Restitution, 0.5f, 0.0f, 0.0f, "%.3f");
        if (GraphicsManager::debugRenderer && transform)
            GraphicsManager::debugRenderer->DrawRect(Centre(), glm::vec2(Size.x, Size.y), OutlineColour);
    }
}
