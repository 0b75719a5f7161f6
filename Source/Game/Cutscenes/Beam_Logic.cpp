/*
 * Plays the closing scene in phases counted in updates, not in seconds. After a short start delay
 * Update waits for the touch that OnEvent records, then shows the beam and locks the input. The
 * pan clock runs first, and the exit clock starts only when the pan is over. Nothing here unlocks
 * the input or resets triggered before the next Initialize.
 */
#include "Game/Cutscenes/Beam_Logic.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <json/json.h>

namespace
{
    // The go-to slot of "CreditsLevel".
    constexpr int CreditsRequest = 1;
}

void Beam_Logic::Initialize()
{
    skeleton = owner ? owner->GetComponent<Engine::SkeletonRenderable>() : nullptr;
    transform = owner ? owner->transform : nullptr;
    triggered = false;
    startDelay = true;
    startCounter = 0;
    if (skeleton && skeleton->color)
        skeleton->color->a = 0.0f;
    player = GameStateManager::FindObjectByName("player");
    cameraObject = GameStateManager::FindObjectByName("CameraGO");
    cameraTransform = cameraObject ? cameraObject->transform : nullptr;
    camera = GraphicsManager::currentCamera;
    panClock = 0.0f;
    exitClock = 0.0f;
    panLength = PanLength;
    exitLength = ExitLength;
}

void Beam_Logic::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (collision && collision->other && collision->other->tag == "player")
        triggered = true;
}

void Beam_Logic::Update()
{
    if (startDelay)
    {
        // The counter climbs on eleven updates, the twelfth ends the delay and returns, and the
        // thirteenth is the first that can act. A touch during the delay is kept, since OnEvent
        // does not look at it.
        if (startCounter > StartDelayFrames)
        {
            startDelay = false;
            startCounter = 0;
        }
        else
            ++startCounter;
        return;
    }
    if (!triggered)
        return;

    if (skeleton)
    {
        // Set only when another animation is current; setting it on each update would keep
        // restarting the loop.
        if (skeleton->currentAnimation != "Beam")
            skeleton->SetAnimation(0, "Beam", true);
        if (skeleton->color)
            skeleton->color->a = BeamAlpha;
    }
    InputManager::inputLocked = true;

    // At 0.01 per update the pan lasts about 235 updates, and the exit phase about 130 more before
    // the request.
    if (panLength > panClock)
    {
        if (camera)
            camera->ScaleModication = PanScale;
        if (cameraTransform)
        {
            cameraTransform->localPosition.x += DriftX;
            cameraTransform->localPosition.y -= PanDropY;
        }
    }
    else
    {
        if (cameraTransform)
            cameraTransform->localPosition.x += DriftX;
        if (exitClock > exitLength)
            Application::goToRequests[CreditsRequest] = true;
        exitClock += ClockStep;
    }
    panClock += ClockStep;
}

void Beam_Logic::Shutdown()
{
    skeleton = nullptr;
    player = nullptr;
    cameraObject = nullptr;
    cameraTransform = nullptr;
    transform = nullptr;
    camera = nullptr;
}

void Beam_Logic::WriteJson(Json::Value& json)
{
    json["Beam_Logic"] = 0;
}
