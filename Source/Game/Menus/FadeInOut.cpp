#include "Game/Menus/FadeInOut.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Sprite.h"

#include <json/json.h>

ColorRGBA* FadeInOut::OverlayColour() const
{
    auto* sprite = owner ? owner->GetComponent<Engine::Sprite>() : nullptr;
    return sprite && sprite->color ? &*sprite->color : nullptr;
}

void FadeInOut::Initialize()
{
    if (owner)
    {
        owner->tag = "fade";
        if (owner->transform)
            owner->transform->localPosition.z = OverlayZ;
    }
    if (ColorRGBA* colour = OverlayColour())
        *colour = ColorRGBA{0.0f, 0.0f, 0.0f, 0.0f};
    fading = false;
    alphaStep = DefaultAlphaStep;
    done = false;
}

void FadeInOut::StartFade()
{
    fading = true;
    // Without a camera view to cover the overlay stays where it is, but it still fades,
    // so a level change waiting on it is not held for ever.
    Engine::GameObject* cameraObject = GameStateManager::FindObjectByName("CameraGO");
    auto* camera = cameraObject ? cameraObject->GetComponent<Engine::Camera>() : nullptr;
    if (!camera || !camera->viewport || !cameraObject->transform || !owner || !owner->transform)
        return;
    const Engine::Viewport& view = *camera->viewport;
    owner->transform->localScale = glm::vec3(view.right - view.left, view.top - view.bottom, 0.0f);
    const glm::vec3& at = cameraObject->transform->localPosition;
    owner->transform->localPosition = glm::vec3(at.x, at.y, at.z - 1.0f);
}

void FadeInOut::Update()
{
    if (fading)
        StepFade();
}

void FadeInOut::StepFade()
{
    ColorRGBA* colour = OverlayColour();
    // Nothing to show: there is nothing to wait for either.
    if (!colour || colour->a >= 1.0f)
    {
        done = true;
        return;
    }
    colour->a += alphaStep;
}

void FadeInOut::WriteJson(Json::Value& json)
{
    json["FadeInOut"] = 0;
}
