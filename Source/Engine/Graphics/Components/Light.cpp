/*
 * Keeps a light's angle and radius, reads and saves them and offers them as sliders, while the
 * colour lives in the sibling sprite. Initialize makes sure that sprite exists, and Inspect edits
 * its tint directly.
 */
#include "Engine/Graphics/Components/Light.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/Sprite.h"

#include <imgui.h>

#include <cstdio>

namespace Engine
{
    namespace
    {
        constexpr float MinAngle = 0.1f, MaxAngle = 360.0f;
        constexpr float MinRadius = 0.1f, MaxRadius = 100.0f;
    }

    void Light::Initialize()
    {
        if (!owner)
            return;
        // The sprite's tint is the light's colour, so a light always brings one.
        if (!owner->FindComponent("Sprite"))
            owner->AddComponent("Sprite");
        sprite = dynamic_cast<Sprite*>(owner->FindComponent("Sprite"));
        transform = dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp"));
        if (!transform)
            std::printf(" Not Transform detected\n");
    }

    void Light::Shutdown()
    {
        // Both belong to the owner's components, so they are only dropped, not deleted.
        transform = nullptr;
        sprite = nullptr;
    }

    void Light::ReadJson(JsonCursor& it)
    {
        // No key is passed, so the reads must follow the sorted key order: Angle before Radius.
        ReadJsonFloat(it, Angle);
        ReadJsonFloat(it, Radius);
    }

    void Light::WriteJson(Json::Value& json)
    {
        Json::Value& section = json["Light"];
        section["Angle"] = double(Angle);
        section["Radius"] = double(Radius);
    }

    void Light::Inspect()
    {
        ImGui::SliderFloat("Angle", &Angle, MinAngle, MaxAngle, "%.3f");
        ImGui::SliderFloat("Radius", &Radius, MinRadius, MaxRadius, "%.3f");
        // Looked up again: the editor may have removed the sprite since Initialize.
        sprite = owner ? dynamic_cast<Sprite*>(owner->FindComponent("Sprite")) : nullptr;
        // ColorEdit4 writes four floats starting at r, so it relies on r, g, b and a being
        // adjacent.
        if (sprite && sprite->color)
            ImGui::ColorEdit4("LightColor", &sprite->color->r);
    }
}
