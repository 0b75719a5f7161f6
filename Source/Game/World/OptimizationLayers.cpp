#include "Game/World/OptimizationLayers.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <imgui.h>
#include <json/json.h>

#include <string>

namespace
{
    // Tests both arrays because callers index both. Negative numbers fail, so a slot holding -1 is
    // passed over.
    bool NamesLayer(const Engine::Camera& camera, int layer)
    {
        return layer >= 0 && layer < int(camera.layers.size()) && layer < int(camera.layerActive.size());
    }

    void ReadSlots(Engine::JsonCursor& it, int (&slots)[OptimizationLayers::Slots])
    {
        if (it.AtEnd())
            return;
        const Json::Value& list = it.Value();
        if (list.isArray())
            for (Json::ArrayIndex i = 0; i < list.size() && i < Json::ArrayIndex(OptimizationLayers::Slots); ++i)
                Engine::JsonToInt(list[i], slots[i]);
        it.Next();
    }

    // Every slot the contact walks is offered, the last one too.
    void InspectSlots(const char* node, const char* label, int (&slots)[OptimizationLayers::Slots])
    {
        if (!ImGui::TreeNode(node))
            return;
        for (int i = 0; i < OptimizationLayers::Slots; ++i)
            ImGui::InputInt((label + std::to_string(i)).c_str(), &slots[i], 1, 100);
        ImGui::TreePop();
    }
}

void OptimizationLayers::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other || collision->other->tag != "player")
        return;
    Engine::Sprite* sprite = collision->other->GetComponent<Engine::Sprite>();
    if (!sprite)
        return;
    GraphicsManager::SetRenderLayer(PlayerLayer, sprite->Space, sprite);
    sprite->Layer = PlayerLayer;
    if (GraphicsManager::worldCamera)
        SwitchLayers(*GraphicsManager::worldCamera);
}

void OptimizationLayers::SwitchLayers(Engine::Camera& camera)
{
    const int layerCount = int(camera.layers.size());
    // With 3 camera layers and more than four slots, slots 0 to 3 are read and i = 4 leaves the
    // method.
    for (int i = 0; i < Slots; ++i)
    {
        // The enable list is walked only as far as the camera has layers (one slot
        // more, as the game always did); past that the disable list is not reached.
        if (i > layerCount)
            return;
        const int layer = EnableLayer[i];
        // A layer that is already on is skipped, so its objects are not switched on a second time.
        if (!NamesLayer(camera, layer) || camera.layerActive[layer])
            continue;
        camera.layerActive[layer] = true;
        SwitchObjectsOf(camera, layer, true);
    }
    // Runs after the enable list, so a layer named in both ends up off.
    for (int layer : DisableLayer)
    {
        if (!NamesLayer(camera, layer) || !camera.layerActive[layer])
            continue;
        camera.layerActive[layer] = false;
        SwitchObjectsOf(camera, layer, false);
    }
}

void OptimizationLayers::SwitchObjectsOf(Engine::Camera& camera, int layer, bool on)
{
    // A copy: a component switched here may move renderables between layers.
    const std::vector<Engine::Sprite*> drawn = camera.layers[layer];
    for (Engine::Sprite* renderable : drawn)
    {
        if (!renderable->owner)
            continue;
        // Every component of the owner is switched, not only the one drawn in this layer.
        for (const auto& entry : renderable->owner->components)
            entry.second->SetActive(on);
    }
}

void OptimizationLayers::Shutdown()
{
    for (int i = 0; i < Slots; ++i)
        EnableLayer[i] = DisableLayer[i] = EmptySlot;
}

void OptimizationLayers::ReadJson(Engine::JsonCursor& it)
{
    // Alphabetical order, as JsonCpp keeps the members, because the reads pass no key.
    ReadSlots(it, DisableLayer);
    ReadSlots(it, EnableLayer);
    Engine::ReadJsonInt(it, PlayerLayer);
}

void OptimizationLayers::WriteJson(Json::Value& json)
{
    Json::Value& me = json["OptimizationLayers"];
    me["DisableLayer"] = Json::Value(Json::arrayValue);
    me["EnableLayer"] = Json::Value(Json::arrayValue);
    // The last entry is written only once it is set, so files of twelve keep their text
    // and an entry the inspector offers is never lost on a save.
    const bool lastSet = EnableLayer[Slots - 1] != EmptySlot || DisableLayer[Slots - 1] != EmptySlot;
    const int written = lastSet ? Slots : SavedSlots;
    for (int i = 0; i < written; ++i)
    {
        me["DisableLayer"].append(DisableLayer[i]);
        me["EnableLayer"].append(EnableLayer[i]);
    }
    me["PlayerLayer"] = PlayerLayer;
}

void OptimizationLayers::Inspect()
{
    ImGui::Text(" ");
    ImGui::Text("---------------------");
    ImGui::Text("Set Player Layer");
    ImGui::InputInt("Player Layer", &PlayerLayer, 1, 100);
    ImGui::Text(" ");
    ImGui::Text("---------------------");
    ImGui::Text("Set Layers enable");
    ImGui::Text("Maximum 12, -1 default");
    InspectSlots("Enabled Layers", "Enable", EnableLayer);
    ImGui::Text(" ");
    ImGui::Text("---------------------");
    ImGui::Text("Set Layers disable");
    ImGui::Text("Maximum 12, -1 default");
    InspectSlots("Disable Layers", "Disable", DisableLayer);
}
