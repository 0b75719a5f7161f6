/*
 * Shows a run of pictures at the hero's x, once, after the hero first touches the object. OnEvent
 * starts it; Update then drives Show, which fades in and times a picture, and FadeOut, which goes
 * on to NextPicture or, after the last one, destroys the object. The flags showing and fadingOut
 * say which of the two is at work, and the sprite's alpha holds the progress of the fade.
 * Initialize has to run first, since it arms the trigger and asks the first Update to prepare the
 * sheet and hide the sprite.
 */
#include "Game/World/lore_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/World/ComponentLookup.h"

#include <imgui.h>
#include <json/json.h>

void lore_comp::Initialize()
{
    showing = fadingIn = fadeOutRequested = fadingOut = lastPicture = false;
    sprite = ComponentOf<Engine::Sprite>(owner, "Sprite");
    if (sprite && sprite->color)
        sprite->color->a = 1.0f;
    if (owner)
    {
        owner->AddComponent("RigidBody");
        owner->AddComponent("BoxCollider");
    }
    player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    const auto* playerCollider = ComponentOf<Engine::physics::BoxCollider>(player, "BoxCollider");
    playerColliderSize = playerCollider ? glm::vec2(playerCollider->Size) : glm::vec2(0.0f);
    transform = owner ? owner->transform : nullptr;
    // Looked up after the AddComponent calls above, so that a collider added there can be found.
    collider = ComponentOf<Engine::physics::BoxCollider>(owner, "BoxCollider");
    Engine::GameObject* cameraObject = GameStateManager::FindObjectByName("CameraGO");
    cameraTransform = cameraObject ? cameraObject->transform : nullptr;
    alphaStep = AlphaStep;
    armed = true;
    hidePending = true;
    sheetSetupPending = true;
}

void lore_comp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    // By name: only the hero itself starts the pictures, and only once.
    if (!collision || !collision->other || !armed || showing || collision->other->name != "player")
        return;
    showing = true;
    fadingIn = true;
    // The height is fixed at the touch; Place later takes only x from the hero.
    if (transform)
        pictureY = transform->localPosition.y;
    if (!pictureClock.IsStarted())
        pictureClock.Start();
    armed = false;
}

void lore_comp::Update()
{
    // Without a picture there is nothing to show.
    if (!sprite || !sprite->color)
        return;
    if (sheetSetupPending)
    {
        sheetSetupPending = false;
        if (number_of_imgs != 1)
            SetUpSheet();
    }
    // Has to precede Show, or the first step of a fade-in would be wiped out.
    if (hidePending)
    {
        hidePending = false;
        sprite->color->a = 0.0f;
    }
    if (showing)
        Show();
    // Show may have set fadingOut just now, so the fade-out takes its first step in the same
    // update.
    if (fadingOut)
    {
        FadeOut();
        Place();
    }
}

// The pictures are the columns of a sheet whose record bears the texture's name.
void lore_comp::SetUpSheet()
{
    if (sprite->texture)
        sprite->SetAnimation(sprite->texture->name);
    // Paused so that the column changes through NextPicture and not with time.
    if (sprite->animation)
        sprite->animation->paused = 1;
}

void lore_comp::Show()
{
    float& alpha = sprite->color->a;
    // The time includes the fade-in. A negative max_timer counts as 0; cast directly, -1 would
    // become 4294967295 ms and the picture would stay.
    if (pictureClock.ElapsedMs() > uint32_t(max_timer > 0 ? max_timer : 0))
    {
        // With number_of_imgs 3, currentPicture 3 is the last one, as 3 + 1 > 3, while 2 + 1 is
        // not.
        if (currentPicture + 1 > number_of_imgs)
            lastPicture = true;
        fadeOutRequested = true;
        pictureClock.Stop();
    }
    Place();
    if (fadingIn)
    {
        if (alpha < 1.0f)
            alpha += alphaStep;
        else
            fadingIn = false;
    }
    if (fadeOutRequested)
    {
        showing = false;
        fadingOut = true;
    }
}

void lore_comp::FadeOut()
{
    float& alpha = sprite->color->a;
    const float step = lastPicture ? alphaStep : alphaStep * IntermediateFadeFactor;
    // An alpha of exactly 0 still takes a step, so the fade ends on the update after alpha has
    // gone below 0.
    if (alpha >= 0.0f)
    {
        alpha -= step;
        return;
    }
    fadingOut = false;
    if (lastPicture)
    {
        if (owner && GameStateManager::IsLive(owner))
            GameStateManager::DestroyObject(owner);
        return;
    }
    NextPicture();
}

void lore_comp::NextPicture()
{
    ++currentPicture;
    // Below zero now; the next update makes it exactly 0 before the fade-in.
    hidePending = true;
    if (sprite->animation)
        sprite->animation->column += 1;
    showing = true;
    fadingIn = true;
    fadeOutRequested = false;
    pictureClock.Start();
}

void lore_comp::Place()
{
    if (!transform || !playerTransform)
        return;
    pictureX = playerTransform->localPosition.x;
    // Done before the assignments below, while the transform still holds the old position.
    if (owner && owner->hasChildren)
        transform->MoveChildren(pictureX, pictureY, transform->localPosition.z);
    transform->localPosition.x = pictureX;
    transform->localPosition.y = pictureY;
}

void lore_comp::Shutdown()
{
    // With sprite null, Update returns at once.
    sprite = nullptr;
    player = nullptr;
    playerTransform = nullptr;
    transform = nullptr;
    collider = nullptr;
    cameraTransform = nullptr;
}

void lore_comp::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonInt(it, max_timer);
    Engine::ReadJsonInt(it, number_of_imgs);
}

void lore_comp::WriteJson(Json::Value& json)
{
    Json::Value& me = json["lore_comp"];
    me["max_timer"] = max_timer;
    me["number_of_imgs"] = number_of_imgs;
}

void lore_comp::Inspect()
{
    float ms = float(max_timer);
    if (ImGui::DragFloat("Time (ms)", &ms, 1.0f, 0.0f, 0.0f, "%.0f"))
        max_timer = int(ms);
    float images = float(number_of_imgs);
    if (ImGui::DragFloat("Images", &images, 1.0f, 0.0f, 0.0f, "%.0f"))
        number_of_imgs = int(images);
    if (sprite && sprite->animation)
    {
        sprite->SetAnimation(sprite->AnimationName);
        sprite->animation->paused = 1;
    }
}
