#include "Game/World/ParallaxByLayers.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Cameras/player_facing.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/World/ComponentLookup.h"

#include <imgui.h>
#include <json/json.h>

#include <string>

void ParallaxByLayers::Initialize()
{
    FindPlayer();
    if (!subscribed)
    {
        Engine::EventDispatcher::Subscribe<player_facing>(this);
        subscribed = true;
    }
    RegisterHandler(this, &ParallaxByLayers::OnPlayerFacing);
}

void ParallaxByLayers::FindPlayer()
{
    player = GameStateManager::FindObjectByTag("player");
    playerMovement = ComponentOf<player_movement_comp>(player, "player_movement_comp");
}

void ParallaxByLayers::Update()
{
    if (!playerMovement)
        FindPlayer();
    if (!playerMovement || !player || !player->transform)
        return;
    // A hero that stands still leaves the layers where they are.
    if (playerMovement->moving && playerMovement->lastSampleX != player->transform->localPosition.x)
    {
        facing = playerMovement->facing;
        ScrollLayers();
    }
}

void ParallaxByLayers::ScrollLayers()
{
    Engine::Camera* camera = GraphicsManager::worldCamera;
    if (!camera)
        return;
    for (int i = 0; i < ScrolledLayers; ++i)
        if (LayerWorking[i] >= 0)
            camera->ScrollLayer(LayerWorking[i], facing, Speed);
}

void ParallaxByLayers::OnPlayerFacing(player_facing* event)
{
    facing = event->facing;
    ScrollLayers();
}

void ParallaxByLayers::Shutdown()
{
    // The dispatcher outlives the level: a later facing event must not reach us.
    if (subscribed)
    {
        Engine::EventDispatcher::Unsubscribe<player_facing>(this);
        subscribed = false;
    }
    playerMovement = nullptr;
    player = nullptr;
}

void ParallaxByLayers::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonInts5(it, LayerWorking);
    Engine::ReadJsonFloat(it, Speed);
}

void ParallaxByLayers::WriteJson(Json::Value& json)
{
    Json::Value& me = json["ParallaxByLayers"];
    for (int i = 0; i < SavedLayers; ++i)
        me["LayerWorking"][std::to_string(i)] = LayerWorking[i];
    me["Speed"] = double(Speed);
}

void ParallaxByLayers::Inspect()
{
    // One set of edit values for every instance, taken from the first one shown.
    static bool taken = false;
    static int edited[ScrolledLayers] = {};
    if (!taken)
    {
        for (int i = 0; i < ScrolledLayers; ++i)
            edited[i] = LayerWorking[i];
        taken = true;
    }
    ImGui::Text("Set the speed respect to the camera");
    ImGui::DragFloat("Speed:", &Speed, 0.0001f, 0.0f, 0.0f, "%.3f");
    ImGui::Text("-1 is default value (no effect)");
    for (int i = 0; i < ScrolledLayers; ++i)
    {
        const std::string n = std::to_string(i + 1);
        ImGui::Text(" ");
        ImGui::Text("%s Layer selected -> %i", n.c_str(), LayerWorking[i]);
        ImGui::InputInt((n + "Current Layer selected").c_str(), &edited[i], 1, 100);
        if (ImGui::Button((n + "Select Layer").c_str()))
            LayerWorking[i] = edited[i];
    }
}
