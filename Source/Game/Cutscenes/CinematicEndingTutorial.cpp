/*
 * Plays the tutorial's ending as a chain of stages: the hero walks to the ship, the door opens, he
 * walks in, the door closes and the ship flies off. Each stage has a flag, and the stage that
 * finishes clears its own and sets the next. Update tests the flags in that order with separate
 * ifs, so a stage can begin in the same update in which the one before it ends. A touch by the
 * player starts the chain, provided Initialize found the hero, the ship and the door.
 */
#include "Game/Cutscenes/CinematicEndingTutorial.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/World/ComponentLookup.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>

namespace
{
    Engine::ATransformComp* TransformOf(Engine::GameObject* object)
    {
        return object ? object->transform : nullptr;
    }

    // The ship's parts follow the ship without being saved inside it.
    void RideOn(Engine::GameObject* part, Engine::GameObject* ship)
    {
        if (!part || !ship)
            return;
        // Only the part's side of the link is set here; the ship is not told about its new child.
        part->parent = ship;
        part->isChild = true;
    }
}

void CinematicEndingTutorial::Initialize()
{
    player = GameStateManager::FindObjectByName("player");
    playerTransform = TransformOf(player);
    playerMovement = ComponentOf<player_movement_comp>(player, "player_movement_comp");
    playerBody = ComponentOf<Engine::physics::RigidBody>(player, "RigidBody");
    playerCollider = ComponentOf<Engine::physics::BoxCollider>(player, "BoxCollider");
    playerSprite = player ? player->GetComponent<Engine::Sprite>() : nullptr;
    shipDoor = GameStateManager::FindObjectByName("shipDoor");
    doorTransform = TransformOf(shipDoor);
    shipBack = GameStateManager::FindObjectByName("shipBack");
    backTransform = TransformOf(shipBack);
    shipFront = GameStateManager::FindObjectByName("shipFront");
    frontTransform = TransformOf(shipFront);
    planet = GameStateManager::FindObjectByName("Planet");
    planetTransform = TransformOf(planet);
    camera = ComponentOf<Engine::Camera>(GameStateManager::FindObjectByName("CameraGO"), "Camera");
    walkToDoor = doorOpening = walkIn = doorClosing = flyAway = false;
    finalStretch = false;
    started = false;
    // Reset because FlyStep replaces it with the final speed.
    flightSpeed = FlightSpeed;

    ship = GameStateManager::FindObjectByName("ship");
    shipTransform = TransformOf(ship);
    // Only reported: the level still runs, but OnEvent then ignores the touch and the ending does
    // not start.
    if (!shipTransform || !doorTransform)
        std::printf("The tutorial ending needs the objects \"ship\" and \"shipDoor\"\n");
    // The parts ride on the ship by hand; a saved level still has them inside it.
    if (ship)
        ship->ReleaseChildren();
    RideOn(shipDoor, ship);
    RideOn(shipBack, ship);
    RideOn(shipFront, ship);
}

void CinematicEndingTutorial::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other || collision->other->tag != "player")
        return;
    // started is set only past this test, which is why Update and its steps use these three
    // pointers without checking them.
    if (!playerTransform || !shipTransform || !doorTransform)
        return;
    // Every touch sets the walk to the door going again.
    started = true;
    InputManager::inputLocked = true;
    walkToDoor = true;
    SetCutsceneWalk(true);
    playerTransform->localPosition.z = 0.0f;
}

void CinematicEndingTutorial::SetCutsceneWalk(bool on)
{
    if (playerMovement)
        playerMovement->cutsceneWalk = on;
}

void CinematicEndingTutorial::WalkStep()
{
    // The hero is moved by position, at his own speed less its current reduction. Without a
    // player_movement_comp he stays where he is, and the walk stages do not advance.
    if (playerMovement)
    {
        playerMovement->moving = true;
        playerMovement->facing = 1.0f;
        playerTransform->localPosition.x += playerMovement->MoveSpeed - playerMovement->speedReduction;
    }
}

void CinematicEndingTutorial::Update()
{
    if (!started)
        return;
    const float shipX = shipTransform->localPosition.x;
    if (walkToDoor)
    {
        WalkStep();
        // Measured from the ship's position, so the ship can be placed anywhere in the level as
        // long as the hero comes from its left.
        if (playerTransform->localPosition.x - shipX >= DoorReach)
        {
            walkToDoor = false;
            doorOpening = true;
            SetCutsceneWalk(false);
        }
    }
    if (doorOpening)
    {
        // The test uses the width from before this step, so the door moves one step further after
        // reaching the limit. With a limit of 1 and a step of 0.5, a door at 1.5 goes to 1 and
        // stays in this stage, then goes to 0.5 and ends it.
        const float before = doorTransform->localScale.x;
        doorTransform->localScale.x -= DoorStep;
        if (before <= DoorOpenWidth)
        {
            doorOpening = false;
            walkIn = true;
            SetCutsceneWalk(true);
        }
    }
    if (walkIn)
    {
        WalkStep();
        if (playerTransform->localPosition.x - shipX >= InsideReach)
        {
            walkIn = false;
            doorClosing = true;
            SetCutsceneWalk(false);
        }
    }
    if (doorClosing)
    {
        // As in the opening, the width before the step decides, so the door ends one step past the
        // first width that meets the limit.
        const float before = doorTransform->localScale.x;
        doorTransform->localScale.x += DoorStep;
        if (before >= DoorClosedWidth)
        {
            doorClosing = false;
            flyAway = true;
            if (playerBody)
                playerBody->acceleration = glm::vec3(0.0f);
        }
    }
    // flyAway stays set from here on; the last stretch adds the shrinking to the flight and does
    // not replace it.
    if (flyAway)
        FlyStep();
    if (finalStretch)
        Dwindle();
}

void CinematicEndingTutorial::FlyStep()
{
    // Hero and ship move by the same amount, which keeps him at his place inside; the parts are
    // not moved here because they ride on the ship.
    const float before = playerTransform->localPosition.x;
    playerTransform->localPosition.x += flightSpeed;
    shipTransform->localPosition.x += flightSpeed;
    if (camera && camera->ScaleModication < ZoomLimit)
        camera->ScaleModication += ZoomStep;
    // finalStretch makes the change of speed happen once. The move above has already used the old
    // speed, so the new one applies from the next update, while the shrinking starts in this one.
    if (before >= FinalStretchX && !finalStretch)
    {
        flightSpeed = FinalFlightSpeed;
        finalStretch = true;
    }
}

// The ship and its parts shrink together towards the ship's centre, as if flying off into the distance.
void CinematicEndingTutorial::Dwindle()
{
    glm::vec3& scale = shipTransform->localScale;
    // The floor stops the shrinking; further subtraction would take the scale through zero to
    // negative values, which mirror the picture. Each axis stops on its own, so a ship with
    // unequal scales changes its proportions once the smaller one gets there.
    scale.x = std::max(SmallestScale, scale.x - ShrinkStep);
    scale.y = std::max(SmallestScale, scale.y - ShrinkStep);
}

void CinematicEndingTutorial::Shutdown()
{
    player = nullptr;
    playerTransform = nullptr;
    playerMovement = nullptr;
    playerBody = nullptr;
    playerCollider = nullptr;
    playerSprite = nullptr;
    ship = shipDoor = shipBack = shipFront = planet = nullptr;
    shipTransform = doorTransform = backTransform = frontTransform = planetTransform = nullptr;
    camera = nullptr;
}

void CinematicEndingTutorial::WriteJson(Json::Value& json)
{
    // There are no settings to save, so the key alone records that the object has this component.
    json["CinematicEndingTutorial"] = 0;
}
