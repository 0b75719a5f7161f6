/*
 * Turns the recharge input into activateRecharge, the flag that movement and shooting read to hold
 * the hero back. Update first finds the player and its shooter, then refreshes the flag, and only
 * then counts, so letting go of the key stops the count in the same frame. When the counter is
 * full, one jelly is taken off the shooter's count.
 */
#include "Game/Player/player_recharge_comp.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Game/Player/GameSound.h"
#include "Game/Player/PlayerAim.h"
#include "Game/Player/player_shoot_comp.h"

#include <json/json.h>

AudioVoice* player_recharge_comp::lastRechargeVoice = nullptr;

void player_recharge_comp::Initialize()
{
    activateRecharge = false;
    max_counterToRecharge = RechargeFrames;
    player = GameStateManager::FindObjectByName("player");
    // Left for Update to find, since the player or its shooter may not exist yet.
    shoot = nullptr;
}

void player_recharge_comp::Shutdown()
{
    player = nullptr;
    shoot = nullptr;
}

void player_recharge_comp::Update()
{
    if (!player)
        player = GameStateManager::FindObjectByName("player");
    if (!shoot && player)
        shoot = player->GetComponent<player_shoot_comp>();
    CheckRechargeInput();
    if (!activateRecharge)
        return;
    // With a maximum of 30, thirty active frames fill the counter and the next one resets it, so a
    // cycle takes 31.
    if (counterToRecharge < max_counterToRecharge)
        ++counterToRecharge;
    else
    {
        counterToRecharge = 0;
        // The shooter recounts its jellies next update, so this leaves the limit as it is.
        if (shoot && shoot->amout_of_sticky_bullets > 0)
            --shoot->amout_of_sticky_bullets;
    }
}

void player_recharge_comp::CheckRechargeInput()
{
    const bool key = InputManager::keyboardState && InputManager::keyboardState[SDL_SCANCODE_S];
    const bool pad = PlayerAim::ControllerOpen() && InputManager::padPressed[SDL_CONTROLLER_BUTTON_B];
    if (!InputManager::inputLocked && (key || pad))
    {
        activateRecharge = true;
        // A new sound waits for the last one to end; otherwise a held key would start one every
        // frame.
        if (!GameSoundPlaying(lastRechargeVoice))
            lastRechargeVoice = PlayGameSound("PlimRecharge", SoundVolume);
    }
    else
        activateRecharge = false;
}

void player_recharge_comp::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonBool(it, activateRecharge);
    Engine::ReadJsonInt(it, counterToRecharge);
    Engine::ReadJsonInt(it, max_counterToRecharge);
}

void player_recharge_comp::WriteJson(Json::Value& json)
{
    Json::Value& me = json["player_recharge_comp"];
    me["activateRecharge"] = activateRecharge;
    me["counterToRecharge"] = counterToRecharge;
    me["max_counterToRecharge"] = max_counterToRecharge;
}
