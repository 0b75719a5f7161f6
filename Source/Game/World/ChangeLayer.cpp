/*
 * Moves a target sprite to another render layer and depth when an object with the matching tag
 * touches the trigger, and later puts the saved values back. Initialize finds the target by name;
 * OnEvent leads to ApplyLayer, which saves, applies and starts the clock that Update waits for.
 * PutTarget makes the change in both directions and expects its callers to have checked the two
 * target pointers.
 */
#include "Game/World/ChangeLayer.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <imgui.h>
#include <json/json.h>

#include <cstring>

void ChangeLayer::Initialize()
{
    transform = owner ? owner->transform : nullptr;
    Engine::GameObject* object = GameStateManager::FindObjectByName(target);
    targetTransform = object ? object->transform : nullptr;
    // A skeleton or blob renderable is a sprite too.
    targetSprite = object ? object->GetComponent<Engine::Sprite>() : nullptr;
}

void ChangeLayer::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (collision && collision->other && collision->other->tag == target)
        ApplyLayer();
}

void ChangeLayer::ApplyLayer()
{
    if (!targetSprite || !targetTransform)
        return;
    savedLayer = targetSprite->Layer;
    savedZ = targetTransform->localPosition.z;
    PutTarget(layer, z);
    if (!restoreClock.IsStarted())
        restoreClock.Start();
}

void ChangeLayer::PutTarget(int toLayer, float toZ)
{
    targetTransform->localPosition.z = toZ;
    // The manager and the sprite's own Layer must end up with the same value, because ApplyLayer
    // saves the layer from the sprite.
    GraphicsManager::SetRenderLayer(toLayer, targetSprite->Space, targetSprite);
    targetSprite->Layer = toLayer;
}

void ChangeLayer::Update()
{
    // The clock keeps running: from here on the saved values are written every frame.
    if (!restoreClock.IsStarted() || restoreClock.ElapsedMs() <= RestoreAfterMs)
        return;
    if (targetSprite && targetTransform)
        PutTarget(savedLayer, savedZ);
}

void ChangeLayer::Shutdown()
{
    transform = nullptr;
    targetTransform = nullptr;
    targetSprite = nullptr;
}

void ChangeLayer::ReadJson(Engine::JsonCursor& it)
{
    // No key is passed, so the order counts: layer, then z, as JsonCpp sorts them.
    Engine::ReadJsonInt(it, layer);
    Engine::ReadJsonFloat(it, z);
}

void ChangeLayer::WriteJson(Json::Value& json)
{
    Json::Value& me = json["ChangeLayer"];
    me["layer"] = layer;
    me["z"] = double(z);
}

void ChangeLayer::Inspect()
{
    char text[TargetFieldBytes];
    // strncpy adds no terminator when the name fills the space, hence the next line: a
    // 40-character name shows its first 29.
    std::strncpy(text, target.c_str(), sizeof text - 1);
    text[sizeof text - 1] = '\0';
    // Written back only when edited, so a longer name is not cut.
    if (ImGui::InputText("Target name", text, sizeof text))
        target = text;
    float layerValue = float(layer);
    if (ImGui::DragFloat("layer ", &layerValue, 0.5f, 0.0f, 0.0f, "%.0f"))
        layer = int(layerValue);
    ImGui::DragFloat("z ", &z, 0.1f, 0.0f, 0.0f, "%.3f");
}
