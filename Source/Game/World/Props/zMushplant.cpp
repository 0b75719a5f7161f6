#include "Game/World/Props/zMushplant.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"

#include <imgui.h>
#include <json/json.h>

const char* zMushplant::SkinName(int value)
{
    return value != 0 ? "MushPlant pieces Light" : "MushPlant pieces";
}

void zMushplant::Initialize()
{
    skeleton = owner ? owner->GetComponent<Engine::SkeletonRenderable>() : nullptr;
    if (!skeleton)
        return;
    // The name alone would wait for the next load; the skeleton is already loaded by now.
    // The skin follows `skin` at every start, so the file keeps the author's name.
    owner->KeepAuthoredSection("SkeletonRenderable");
    skeleton->SetSkinName(SkinName(skin));
    skeleton->SetSkin(SkinName(skin));
    skeleton->SetAnimation(0, "Idle", true);
}

void zMushplant::Shutdown()
{
    skeleton = nullptr;
}

void zMushplant::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonInt(it, skin);
}

void zMushplant::WriteJson(Json::Value& json)
{
    json["zMushplant"]["skin"] = skin;
}

void zMushplant::Inspect()
{
    float value = float(skin);
    if (ImGui::DragFloat("skin (0 or 1)", &value, 1.0f, 0.0f, 0.0f, "%.0f"))
        skin = int(value);
    if (skeleton)
        skeleton->SetSkin(SkinName(skin));
}
