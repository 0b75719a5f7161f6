/*
 * Fires the hero's bullets and jellies. CheckShootInput only notes a shot in pendingShot; the
 * following Update builds the object, empties the slot and then reads input again. Both kinds of
 * shot share that slot, one timer and one name counter. GetAimAngle stands apart from this cycle
 * and works the angle out whenever it is called.
 */
#include "Game/Player/player_shoot_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Blob/Blob.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Player/GameSound.h"
#include "Game/Player/PlayerAim.h"
#include "Game/Player/player_recharge_comp.h"

#include <imgui.h>
#include <json/json.h>

#include <cmath>

namespace
{
    using Engine::GameObject;

    template <typename T>
    T* Sibling(GameObject* owner, const char* typeName)
    {
        return owner ? dynamic_cast<T*>(owner->FindComponent(typeName)) : nullptr;
    }

    bool MouseHeld(Uint32 sdlMask)
    {
        return (InputManager::mouseButtons & sdlMask) != 0;
    }
}

// Fills only the pointers that are still null, so Initialize has to clear them first to get fresh
// ones.
void player_shoot_comp::ResolveSiblings()
{
    if (!owner)
        return;
    if (!transform)
        transform = owner->transform ? owner->transform : Sibling<Engine::ATransformComp>(owner, "ATransformComp");
    if (!collider)
        collider = Sibling<Engine::physics::BoxCollider>(owner, "BoxCollider");
    if (!recharge)
        recharge = Sibling<player_recharge_comp>(owner, "player_recharge_comp");
}

void player_shoot_comp::Initialize()
{
    shotCount = 0;
    pendingShot = NoShot;
    shootHeld = false;
    transform = nullptr;
    collider = nullptr;
    recharge = nullptr;
    ResolveSiblings();
    max_stickyBullets = DefaultJellyStock;
    amout_of_sticky_bullets = 0;
    // A running timer is left alone, so initializing again does not restart the wait between
    // shots.
    if (!shotTimer.IsStarted())
        shotTimer.Start();
    powerfulAim = false;
    shotFired = false;
    max_waitToRechargeSticky = DefaultRechargeWaitMs;
    aimDirection = glm::vec3(0.0f);
    // Needs the collider, hence after ResolveSiblings: an Offset.y of 0.5 gives 1.5, and no
    // collider gives 1.
    aimHeight = (collider ? collider->Offset.y : 0.0f) + 1.0f;
}

void player_shoot_comp::Shutdown()
{
    transform = nullptr;
    collider = nullptr;
    recharge = nullptr;
}

void player_shoot_comp::Update()
{
    ResolveSiblings();
    // Refreshed before the queued shot is fired, because ShootSticky compares this count with the
    // limit.
    amout_of_sticky_bullets = BlobList::Count();
    if (pendingShot == NormalShot)
        ShootNormal();
    else if (pendingShot == JellyShot)
        ShootSticky();
    // Has to come before the input check, which may queue the next shot; clearing afterwards would
    // lose it.
    pendingShot = NoShot;
    // Recharging blocks new shots only; one queued in the frame before has already been fired
    // above.
    if (!(recharge && recharge->activateRecharge))
        CheckShootInput();
}

void player_shoot_comp::CheckShootInput()
{
    if (InputManager::inputLocked)
        return;
    const bool pad = PlayerAim::ControllerOpen();
    if (InputManager::mousePressed[InputManager::Left] || (pad && InputManager::rightTrigger > 0))
    {
        // A click that comes too early is dropped, not kept: 150 ms after the last shot nothing
        // happens, at 200 ms it counts.
        if (shotTimer.ElapsedMs() >= ShotSpacingMs)
        {
            pendingShot = NormalShot;
            shotTimer.Start();
        }
    }
    // Tested after the normal shot: a shot queued just now restarted the clock.
    if (MouseHeld(SDL_BUTTON_RMASK) || (pad && InputManager::leftTrigger > 0))
    {
        // The button is read as held, so keeping it down queues a jelly each time the spacing has
        // passed.
        if (shotTimer.ElapsedMs() >= ShotSpacingMs)
        {
            pendingShot = JellyShot;
            shotTimer.Start();
        }
    }
}

void player_shoot_comp::ShootNormal()
{
    PlayGameSound("PlimShot2", ShotVolume);
    shotFired = true;
    // The counter is shared with the jellies, so "normal_bullet0" may be followed by
    // "sticky_bullet1".
    GameObject* bullet = GameStateManager::CreateObject("normal_bullet" + std::to_string(shotCount++));
    bullet->tag = "normal_bullet";

    bullet->AddComponent("RigidBody");
    if (auto* body = Sibling<Engine::physics::RigidBody>(bullet, "RigidBody"))
        body->state = Engine::physics::Dynamic;
    bullet->AddComponent("CircleCollider");
    if (auto* circle = Sibling<Engine::physics::CircleCollider>(bullet, "CircleCollider"))
    {
        circle->Gosth = true;
        circle->Restitution = 0.0f;
    }
    bullet->AddComponent("bullet_logic_comp");

    if (auto* sprite = Sibling<Engine::Sprite>(bullet, "Sprite"))
    {
        sprite->SetTexture("balas.png");
        // Puts the bullet on the hero's own render layer; without a hero sprite its layer is left
        // alone.
        if (auto* heroSprite = owner ? owner->GetComponent<Engine::Sprite>() : nullptr)
            GraphicsManager::SetRenderLayer(heroSprite->Layer, sprite->Space, sprite);
    }
    if (bullet->transform)
    {
        // Multiplies the scale already there, so 1 becomes 3; running it twice would give 9.
        bullet->transform->localScale.x *= BulletSpriteScale;
        bullet->transform->localScale.y *= BulletSpriteScale;
        bullet->transform->localScale.z = 0.0f;
    }
}

// The count is compared before the new jelly exists, so a stock of 15 allows sixteen.
void player_shoot_comp::ShootSticky()
{
    if (amout_of_sticky_bullets > max_amout_of_sticky_bullets)
        return;
    // A second condition beside the count: a stock of zero or less turns jellies off. It is only
    // tested here, not used up.
    if (max_stickyBullets <= 0)
        return;
    PlayGameSound("StickyJelly1", ShotVolume);
    GameObject* jelly = GameStateManager::CreateObject("sticky_bullet" + std::to_string(shotCount++));
    jelly->tag = "sticky_bullet";
    jelly->AddComponent("JellyNoRenderable");
    jelly->AddComponent("sticky_bullet_logic_comp");
    shotFired = true;
}

float player_shoot_comp::GetAimAngle()
{
    ResolveSiblings();
    const glm::vec2 mouse = PlayerAim::MouseWorldPoint();
    const glm::vec3 hero = transform ? transform->localPosition : glm::vec3(0.0f);
    // Measured from a point aimHeight above the hero's position. A pointer 2 right of and 2 above
    // that point gives 45 degrees before folding.
    mouseAimAngle = std::atan2(mouse.y - (hero.y + aimHeight), mouse.x - hero.x) * PlayerAim::RadiansToDegrees;
    // A reference, so the folded angle is stored back in the member as well as returned. With a
    // controller that is aimAngle, and the mouse angle keeps its unfolded value.
    float& folded = PlayerAim::ControllerOpen() ? aimAngle : mouseAimAngle;
    folded = PlayerAim::Fold(folded);
    return folded;
}

void player_shoot_comp::ReadJson(Engine::JsonCursor& it)
{
    // Holds only until the next Update, which replaces it with the number of live blobs.
    Engine::ReadJsonInt(it, amout_of_sticky_bullets);
    Engine::ReadJsonInt(it, max_amout_of_sticky_bullets);
    Engine::ReadJsonInt(it, max_stickyBullets);
    Engine::ReadJsonInt(it, max_waitToRechargeSticky);
}

void player_shoot_comp::WriteJson(Json::Value& json)
{
    Json::Value& me = json["player_shoot_comp"];
    me["amout_of_sticky_bullets"] = amout_of_sticky_bullets;
    me["max_amout_of_sticky_bullets"] = max_amout_of_sticky_bullets;
    me["max_stickyBullets"] = max_stickyBullets;
    me["max_waitToRechargeSticky"] = max_waitToRechargeSticky;
}

void player_shoot_comp::Inspect()
{
    float stock = float(max_amout_of_sticky_bullets);
    // The slider edits a float copy, and the cast back to int drops any fraction.
    if (ImGui::DragFloat("max_amout_of_sticky_bullets ", &stock, 1.0f, 0.0f, 0.0f, "%.0f"))
        max_amout_of_sticky_bullets = int(stock);
}
