#include "Game/World/ParallaxByLayers.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Cameras/player_facing.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/World/ComponentLookup.h"

#include <imgui.h>
#include <json/json.h>

#include <algorithm>
#include <string>

void ParallaxByLayers::Initialize()
{
    scrolled = 0.0f;
    tracking = false;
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
    playerLife = ComponentOf<player_life_system_comp>(player, "player_life_system_comp");
}

void ParallaxByLayers::Update()
{
    if (!playerMovement)
        FindPlayer();
    if (!playerMovement || !player || !player->transform)
        return;
    const float heroX = player->transform->localPosition.x;
    if (FollowRespawn(heroX))
        return;
    // Leaving or passing the respawn point notes where the layers stood there, before
    // this step's scroll; arriving on it, after.
    if (tracking && std::min(lastHeroX, heroX) <= respawnX && respawnX <= std::max(lastHeroX, heroX))
        scrolledAtRespawn = scrolled;
    // A hero that stands still leaves the layers where they are.
    if (playerMovement->moving && playerMovement->lastSampleX != heroX)
    {
        facing = playerMovement->facing;
        ScrollLayers();
    }
    if (tracking && heroX == respawnX)
        scrolledAtRespawn = scrolled;
    lastHeroX = heroX;
}

bool ParallaxByLayers::FollowRespawn(float heroX)
{
    if (!playerLife)
        return false;
    const float respawnNow = playerLife->respawnPosition.x;
    const bool dead = playerLife->dead;
    // The life system puts the hero at its respawn point as it comes back to life.
    const bool cameBack = tracking && heroWasDead && !dead;
    heroWasDead = dead;
    if (!tracking || respawnNow != respawnX)
    {
        // A new respawn point (the start, or a checkpoint just touched) is where the hero is.
        tracking = true;
        respawnX = respawnNow;
        scrolledAtRespawn = scrolled;
        lastHeroX = heroX;
    }
    if (!cameBack)
        return false;
    ShiftLayers(scrolledAtRespawn - scrolled);
    lastHeroX = heroX;
    return true;
}

void ParallaxByLayers::ScrollLayers()
{
    ShiftLayers(facing * Speed);
}

void ParallaxByLayers::ShiftLayers(float shift)
{
    Engine::Camera* camera = GraphicsManager::worldCamera;
    if (!camera)
        return;
    for (int i = 0; i < ScrolledLayers; ++i)
        if (LayerWorking[i] >= 0)
            camera->ScrollLayer(LayerWorking[i], shift, 1.0f);
    scrolled += shift;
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
    playerLife = nullptr;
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
