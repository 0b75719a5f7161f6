#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class GameObject;
}
class player_facing;
class player_life_system_comp;
class player_movement_comp;

// Scrolls up to three render layers of the world camera sideways while the hero
// walks, so that they move at another speed than the rest (parallax). When the hero is
// put back at its respawn point, the layers go back to where they stood when the hero
// was last there; otherwise every death far from it would leave them further off.
class ParallaxByLayers : public Engine::ILogic, public Engine::EventHandler, public Engine::Listener
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void HandleEvent(Engine::Event* event) override { EventHandler::HandleEvent(event); }
    void OnPlayerFacing(player_facing* event);

    // Moves every object drawn in the chosen layers by facing * Speed along x.
    void ScrollLayers();
    // Moves them by `shift` along x.
    void ShiftLayers(float shift);

    // Of the five saved layer slots only the first three scroll.
    static constexpr int SavedLayers = 5;
    static constexpr int ScrolledLayers = 3;

    float Speed = 0.0f;
    // World-camera layers; a negative entry is an empty slot.
    int LayerWorking[SavedLayers] = {0, 0, 0, 0, 0};
    Engine::Held<player_movement_comp> playerMovement = nullptr;
    Engine::GameObject* player = nullptr;
    float facing = 0.0f;
    Engine::Held<player_life_system_comp> playerLife = nullptr;
    // How far the layers have been moved since the level started.
    float scrolled = 0.0f;

private:
    // The hero may start after this object (its name sorts later): looked up again.
    void FindPlayer();
    // Notes how far the layers stood when the hero was last at its respawn point, and
    // puts them back there when the hero comes back to life. True on that frame.
    bool FollowRespawn(float heroX);

    bool subscribed = false;
    bool tracking = false;
    float respawnX = 0.0f;
    float scrolledAtRespawn = 0.0f;
    float lastHeroX = 0.0f;
    bool heroWasDead = false;
};
