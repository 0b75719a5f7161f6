/*
 * Moves the hero and reacts to what it touches. Each Update finds missing sibling components,
 * samples the position, reads input unless the hero is recharging or dead, then mirrors the art
 * and the collider to the aim. Contacts come in separately through OnEvent, which lands the hero,
 * bounces it off jellies and raises level requests. The two paths meet in grounded, jumpUsed,
 * falling and airborneFrames: a jump or a bounce takes the right to jump away, and a ground
 * contact gives it back.
 */
#include "Game/Player/player_movement_comp.h"

#include "Game/Bosses/Boss_Logic_Hori.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Cameras/camera_move_comp.h"
#include "Game/Player/GameSound.h"
#include "Game/Player/PlayerAim.h"
#include "Game/Player/check_player_actions_comp.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_recharge_comp.h"
#include "Game/Player/player_shoot_comp.h"
#include "Game/Player/sticky_bullet_logic_comp.h"

#include <imgui.h>
#include <json/json.h>

#include <cfloat>
#include <cmath>
#include <cstring>

// ResetTuning repeats these twelve values by hand, so a default changed here has to change there
// too, or a reset no longer matches a fresh start.
float PlayerTuning::NormalBulletScaleY = 0.4f;
float PlayerTuning::NormalBulletRadius = 0.5f;
float PlayerTuning::NormalBulletScaleX = 1.0f;
float PlayerTuning::NormalBulletSpeed = 0.6f;
float PlayerTuning::Coll_jelly_size_x = 1.0f;
float PlayerTuning::JellyBulletOffSetX = 0.5f;
float PlayerTuning::Coll_jelly_size_y = 0.6f;
float PlayerTuning::JellyBulletOffSetY = 0.7f;
float PlayerTuning::BouncinessPlayer = 30.0f;
float PlayerTuning::JellyBulletSpeed = 0.7f;
float PlayerTuning::JellyBulletScaleY = 1.0f;
float PlayerTuning::JellyBulletScaleX = 1.0f;

// Restores the shared statics only; MoveSpeed and JumpForce belong to each hero and keep their
// values.
void PlayerTuning::ResetTuning()
{
    NormalBulletScaleY = 0.4f;
    NormalBulletRadius = 0.5f;
    NormalBulletScaleX = 1.0f;
    NormalBulletSpeed = 0.6f;
    Coll_jelly_size_x = 1.0f;
    JellyBulletOffSetX = 0.5f;
    Coll_jelly_size_y = 0.6f;
    JellyBulletOffSetY = 0.7f;
    BouncinessPlayer = 30.0f;
    JellyBulletSpeed = 0.7f;
    JellyBulletScaleY = 1.0f;
    JellyBulletScaleX = 1.0f;
}

namespace
{
    using Engine::GameObject;

    // The trigger tags that ask for a level change, by go-to request slot.
    struct LevelRequest
    {
        const char* tag;
        // Index into Application::goToRequests, so it must stay within that array.
        int slot;
    };
    constexpr LevelRequest LevelRequests[] = {
        {"GoMainMenu", 0}, {"GoCredits", 1},  {"GoTutorial", 2}, {"GoLevel1_1", 3},
        {"GoLevel1_2", 4}, {"GoLevel2_1", 5}, {"GoLevel2_2", 6},
    };

    // The null test comes first, so as long as there is no keyboard state every key reads as up.
    bool KeyHeld(SDL_Scancode key)
    {
        return InputManager::keyboardState && InputManager::keyboardState[key];
    }

    // Looks a component up by type name and casts it. The result is null without an owner, or when
    // the component found is not a T, so callers test it before use.
    template <typename T>
    T* Sibling(GameObject* owner, const char* typeName)
    {
        return owner ? dynamic_cast<T*>(owner->FindComponent(typeName)) : nullptr;
    }

    // Of a "cp_particles" object: its particle effect, when that type exists at all.
    Engine::Component* ParticlesOf(GameObject* trigger, bool add)
    {
        // Adds the effect only when the object has none yet, so repeated calls do not stack
        // copies, and asks the factory first because the type may not be registered.
        if (add && !trigger->FindComponent("ParticlesGraphics") && ObjectFactory::FindCreator("ParticlesGraphics"))
            trigger->AddComponent("ParticlesGraphics");
        return trigger->FindComponent("ParticlesGraphics");
    }
}

// Looks up only the pointers that are still null, which makes it cheap to call every frame. A
// pointer once found is kept until Initialize or Shutdown clears it, so the sibling has to live
// that long.
void player_movement_comp::ResolveSiblings()
{
    if (!owner)
        return;
    if (!transform)
        transform = owner->transform ? owner->transform : Sibling<Engine::ATransformComp>(owner, "ATransformComp");
    if (!body)
        body = Sibling<Engine::physics::RigidBody>(owner, "RigidBody");
    if (!skeleton)
        skeleton = Sibling<Engine::Sprite>(owner, "SkeletonRenderable");
    if (!recharge)
        recharge = Sibling<player_recharge_comp>(owner, "player_recharge_comp");
    if (!collider)
    {
        collider = Sibling<Engine::physics::BoxCollider>(owner, "BoxCollider");
        // Saved once, when the collider is found, because MirrorToAim keeps rewriting the live
        // offset from this copy.
        if (collider)
            colliderOffset = collider->Offset;
    }
    if (!animation)
        animation = Sibling<check_player_actions_comp>(owner, "check_player_actions_comp");
    if (!life)
        life = Sibling<player_life_system_comp>(owner, "player_life_system_comp");
}

void player_movement_comp::Initialize()
{
    // The pointers are cleared before the lookup because ResolveSiblings skips those already set;
    // a second Initialize would otherwise keep the old ones.
    transform = nullptr;
    body = nullptr;
    skeleton = nullptr;
    recharge = nullptr;
    collider = nullptr;
    animation = nullptr;
    life = nullptr;
    speedReduction = 0.0f;
    colliderOffset = glm::vec3(0.0f);
    ResolveSiblings();

    airborneFrames = 0;
    facing = -1.0f;
    moving = jumpUsed = falling = false;
    fallSampleCounter = 0;
    fallSamplePeriod = SamplePeriod;
    // Sampling starts from the present position. Starting from 0, a hero placed at y = -5 would
    // seem to have dropped 5 units at the first sample. This needs the transform, so it comes
    // after ResolveSiblings.
    lastSampleY = transform ? transform->localPosition.y : 0.0f;
    deltaY = 0.0f;
    lastSampleX = transform ? transform->localPosition.x : 0.0f;
    moveSampleCounter = 0;
    moveSamplePeriod = SamplePeriod;

    PrepareParticleTriggers();
}

// Puts the "cp_particles" objects in their untouched state: sprite fully transparent, effect
// inactive until ShowParticles turns it on.
void player_movement_comp::PrepareParticleTriggers()
{
    std::vector<GameObject*> triggers;
    GameStateManager::FindObjectsByTag(triggers, "cp_particles");
    for (GameObject* trigger : triggers)
    {
        Engine::Component* particles = ParticlesOf(trigger, true);
        // A trigger without a sprite simply shows nothing to hide.
        if (auto* sprite = Sibling<Engine::Sprite>(trigger, "Sprite"); sprite && sprite->color)
            sprite->color->a = 0.0f;
        if (particles)
            particles->SetActive(false);
    }
}

// Drops the borrowed pointers without deleting anything; the counters and flags stay as they are.
void player_movement_comp::Shutdown()
{
    transform = nullptr;
    body = nullptr;
    recharge = nullptr;
    skeleton = nullptr;
    collider = nullptr;
    animation = nullptr;
    life = nullptr;
}

void player_movement_comp::Update()
{
    ResolveSiblings();
    // Without a transform the whole frame is skipped, the airborne count included. The functions
    // called below rely on this test and use transform unchecked.
    if (!transform)
        return;
    SampleHorizontal();
    SampleVertical();
    // A missing recharge or life component counts as not recharging and not dead, so the hero can
    // be controlled without them.
    const bool recharging = recharge && recharge->activateRecharge;
    const bool dead = life && life->dead;
    if (!recharging && !dead)
        HandleInput();
    // Outside the input test on purpose of the flow above: a recharging or dead hero still turns
    // to its aim.
    MirrorToAim();
    if (!grounded)
        ++airborneFrames;
}

// Measures on one call in six with the default period: five calls raise the counter from 0 to 5,
// the sixth compares and resets it. Walking at 0.3 a frame adds up to about 1.8 between samples,
// well over the 0.1 threshold, so movedX becomes true.
void player_movement_comp::SampleHorizontal()
{
    if (moveSampleCounter < moveSamplePeriod)
    {
        ++moveSampleCounter;
        return;
    }
    moveSampleCounter = 0;
    const float x = transform->localPosition.x;
    sampleX = x;
    movedX = std::fabs(x - lastSampleX) > SampleThreshold;
    lastSampleX = x;
}

// Same rhythm as SampleHorizontal, for height. Up is positive, so a fall is a negative deltaY.
void player_movement_comp::SampleVertical()
{
    if (fallSampleCounter < fallSamplePeriod)
    {
        ++fallSampleCounter;
        return;
    }
    fallSampleCounter = 0;
    sampleY = transform->localPosition.y;
    deltaY = sampleY - lastSampleY;
    // The drop has to exceed the threshold between two samples: from 5.0 to 4.8 is -0.2 and counts
    // as falling, from 5.0 to 4.95 does not. PlayFalling is called again at each sample that still
    // drops.
    if (deltaY < -SampleThreshold)
    {
        if (animation)
            animation->PlayFalling();
        falling = true;
    }
    else
        falling = false;
    lastSampleY = sampleY;
}

void player_movement_comp::HandleInput()
{
    // Locked input stops walking and jumping alike. While cutsceneWalk is set, moving is left
    // alone, so the walking state survives the lock.
    if (InputManager::inputLocked)
    {
        if (!cutsceneWalk)
            moving = false;
        return;
    }
    Walk();
    if (JumpRequested())
        Jump();
}

void player_movement_comp::Walk()
{
    const bool pad = PlayerAim::ControllerOpen();
    // Distance per frame, 0.3 by default; a speedReduction of 0.1 leaves 0.2. It is added straight
    // to the position, so walking does not touch the body's velocity.
    const float step = MoveSpeed - speedReduction;
    // Left is tested first, so holding A and D together walks left.
    if (KeyHeld(SDL_SCANCODE_A) || (pad && InputManager::leftStickDirX == -1))
    {
        moving = true;
        facing = -1.0f;
        transform->localPosition.x -= step;
    }
    else if (KeyHeld(SDL_SCANCODE_D) || (pad && InputManager::leftStickDirX == 1))
    {
        moving = true;
        facing = 1.0f;
        transform->localPosition.x += step;
    }
    else if (!cutsceneWalk)
        moving = false;
}

// Space needs ground contact and ignores jumpUsed; W and the pad need an unspent jump
// and ignore grounded. Only a landing restores both.
bool player_movement_comp::JumpRequested() const
{
    // After Jump or a jelly bounce, grounded is false and jumpUsed is true, so all four tests
    // below fail until a ground contact in OnEvent.
    const bool pad = PlayerAim::ControllerOpen();
    if (grounded && InputManager::keyPressed[SDL_SCANCODE_SPACE])
        return true;
    if (InputManager::keyPressed[SDL_SCANCODE_W] && !jumpUsed)
        return true;
    if (pad && InputManager::padPressed[SDL_CONTROLLER_BUTTON_A] && !jumpUsed)
        return true;
    return pad && InputManager::padPressed[SDL_CONTROLLER_BUTTON_LEFTSHOULDER] && !jumpUsed;
}

void player_movement_comp::Jump()
{
    // Assigned, not added, so the take-off speed does not depend on the vertical speed before it.
    // The default is 10 * 1.5 = 15.
    if (body)
        body->velocity.y = JumpForce * JumpScale;
    // Also starts the airborne count in Update, which OnEvent needs before it accepts a landing.
    grounded = false;
    jumpUsed = true;
}

int player_movement_comp::GetAimDirection() const
{
    // Locked input centres the controller aim, while the mouse aim below goes on following the
    // pointer.
    if (PlayerAim::ControllerOpen())
        return InputManager::inputLocked ? 0 : InputManager::rightStickDirX;
    const float heroX = transform ? transform->localPosition.x : 0.0f;
    return PlayerAim::MouseWorldPoint().x < heroX ? -1 : 1;
}

// The art faces left: the hero turns to where it aims, not to where it walks.
void player_movement_comp::MirrorToAim()
{
    const bool right = GetAimDirection() == 1;
    // The whole scale is overwritten each frame, so a scale set elsewhere on the hero does not
    // last.
    transform->localScale = glm::vec3(right ? -1.0f : 1.0f, 1.0f, 0.0f);
    if (collider)
    {
        // Taking the absolute value makes the side depend on the aim alone: a saved offset of -0.5
        // gives 0.5 when aiming right and -0.5 when aiming left, however often this runs.
        const float x = std::fabs(colliderOffset.x);
        collider->Offset = glm::vec3(right ? x : -x, colliderOffset.y, colliderOffset.z);
    }
}

void player_movement_comp::OnEvent(Engine::Event* event)
{
    // Any other kind of event casts to null and is ignored.
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    ResolveSiblings();
    GameObject* other = collision->other;
    const std::string& tag = other->tag;

    // The cutscene triggers stop and restart the follow camera.
    if (tag == "kems_nye_end" || tag == "kems_nye_start")
        if (GameObject* camera = GameStateManager::FindObjectByName("CameraGO"))
            if (auto* follow = Sibling<camera_move_comp>(camera, "camera_move_comp"))
                follow->following = tag == "kems_nye_start";

    // The frame count stops the floor the hero is just leaving from landing it again and handing
    // the jump back. With LandingFrames at 10, the eleventh airborne frame is the first that can
    // land.
    if (tag == "ground" && !grounded && airborneFrames > LandingFrames)
    {
        grounded = true;
        airborneFrames = 0;
        jumpUsed = false;
        falling = false;
    }
    // A jelly above the feet line (touched from the side) ends the handler here.
    if (tag == "sticky_bullet" && !OnJelly(other))
        return;
    if (tag == "cp_particles")
        ShowParticles(other);
    // The limit is set to 30, not raised by 30, so touching the object again changes nothing.
    if (tag == "jellyAchieve")
        if (auto* shoot = Sibling<player_shoot_comp>(owner, "player_shoot_comp"))
            shoot->max_amout_of_sticky_bullets = JellyAchieveStock;
    // Only raises the request flag for the matching slot; a tag outside the table raises none.
    for (const LevelRequest& request : LevelRequests)
        if (tag == request.tag)
            Application::goToRequests[request.slot] = true;
    // The boss roars only when this touch is what woke it.
    if (tag == "ActivateBoss1" && WakeHorizontalBoss())
        PlayGameSound("BossSpawn", BossSoundVolume);
}

// Decides whether the hero is high enough to bounce and, if so, hands it to the jelly's logic. The
// result tells OnEvent whether to go on with the remaining tags.
bool player_movement_comp::OnJelly(GameObject* jelly)
{
    // Played before the height test, so a touch from the side is heard too.
    PlayGameSound("JumpOnJelly1", JellySoundVolume);
    auto* jellyCollider = Sibling<Engine::physics::BoxCollider>(jelly, "BoxCollider");
    // Heights cannot be compared without both transforms, so there is no bounce, but OnEvent
    // carries on.
    if (!transform || !jelly->transform)
        return true;
    // With the jelly at y = 3 and Size.y = 1.5 this gives 3 - 1 = 2. A hero at y = 3 with Offset.y
    // = 0.5 has its feet line at 3 - 0.5 + 1 = 3.5 and bounces; at y = 0 the line is 0.5, and the
    // touch is refused.
    const float jellyTop = jelly->transform->localPosition.y - (jellyCollider ? jellyCollider->Size.y / 1.5f : 0.0f);
    const float feet = transform->localPosition.y - (collider ? collider->Offset.y : 0.0f) + 1.0f;
    if (jellyTop > feet)
        return false;
    falling = false;
    // A bounce uses up the jump, so the hero cannot jump again in the air after it.
    jumpUsed = true;
    grounded = false;
    if (auto* logic = Sibling<sticky_bullet_logic_comp>(jelly, "sticky_bullet_logic_comp"))
    {
        logic->bounced = true;
        logic->BouncePlayer(owner);
        logic->contact = true;
    }
    return true;
}

void player_movement_comp::ShowParticles(GameObject* trigger)
{
    // Asks for the effect to be added if missing, which covers triggers created after Initialize.
    if (Engine::Component* particles = ParticlesOf(trigger, true))
        particles->SetActive(true);
}

// Twelve of these values are the shared statics, so loading one hero changes them for all; only
// JumpForce and MoveSpeed are its own.
void player_movement_comp::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonFloat(it, BouncinessPlayer);
    Engine::ReadJsonFloat(it, Coll_jelly_size_x);
    Engine::ReadJsonFloat(it, Coll_jelly_size_y);
    Engine::ReadJsonFloat(it, JellyBulletOffSetX);
    Engine::ReadJsonFloat(it, JellyBulletOffSetY);
    Engine::ReadJsonFloat(it, JellyBulletScaleX);
    Engine::ReadJsonFloat(it, JellyBulletScaleY);
    Engine::ReadJsonFloat(it, JellyBulletSpeed);
    Engine::ReadJsonFloat(it, JumpForce);
    Engine::ReadJsonFloat(it, MoveSpeed);
    Engine::ReadJsonFloat(it, NormalBulletRadius);
    Engine::ReadJsonFloat(it, NormalBulletScaleX);
    Engine::ReadJsonFloat(it, NormalBulletScaleY);
    Engine::ReadJsonFloat(it, NormalBulletSpeed);
}

// Writes the same fourteen values that ReadJson takes; a new tunable must go into both to survive
// saving and loading.
void player_movement_comp::WriteJson(Json::Value& json)
{
    Json::Value& me = json["player_movement_comp"];
    me["BouncinessPlayer"] = double(BouncinessPlayer);
    me["Coll_jelly_size_x"] = double(Coll_jelly_size_x);
    me["Coll_jelly_size_y"] = double(Coll_jelly_size_y);
    me["JellyBulletOffSetX"] = double(JellyBulletOffSetX);
    me["JellyBulletOffSetY"] = double(JellyBulletOffSetY);
    me["JellyBulletScaleX"] = double(JellyBulletScaleX);
    me["JellyBulletScaleY"] = double(JellyBulletScaleY);
    me["JellyBulletSpeed"] = double(JellyBulletSpeed);
    me["JumpForce"] = double(JumpForce);
    me["MoveSpeed"] = double(MoveSpeed);
    me["NormalBulletRadius"] = double(NormalBulletRadius);
    me["NormalBulletScaleX"] = double(NormalBulletScaleX);
    me["NormalBulletScaleY"] = double(NormalBulletScaleY);
    me["NormalBulletSpeed"] = double(NormalBulletSpeed);
}

void player_movement_comp::Inspect()
{
    struct Field
    {
        const char* label;
        float* value;
        float speed;
    };
    // The pointers lead to the live values, so a drag takes effect at once, and for the shared
    // tunables on every hero.
    const Field fields[] = {
        {"MoveSpeed", &MoveSpeed, 0.5f},
        {"JumpForce", &JumpForce, 0.5f},
        {"JellyBlltSpeed", &JellyBulletSpeed, 0.1f},
        {"BouncinessPlayer", &BouncinessPlayer, 0.1f},
        {"JellyBlltSX", &JellyBulletScaleX, 0.1f},
        {"JellyBlltSY", &JellyBulletScaleY, 0.1f},
        {"JellyBlltOffX", &JellyBulletOffSetX, 0.1f},
        {"JellyBlltOffY", &JellyBulletOffSetY, 0.1f},
        {"NormalBlltScaleX", &NormalBulletScaleX, 0.1f},
        {"NormalBlltScaleY", &NormalBulletScaleY, 0.1f},
        {"NormalBlltSpeed", &NormalBulletSpeed, 0.1f},
        {"NormalBlltRadius", &NormalBulletRadius, 0.1f},
        {"JellyColl_X", &Coll_jelly_size_x, 0.1f},
        {"JellyColl_Y", &Coll_jelly_size_y, 0.1f},
    };
    // Equal minimum and maximum mean no limits in ImGui, so zero and negative values can be
    // entered.
    for (const Field& f : fields)
        ImGui::DragFloat(f.label, f.value, f.speed, 0.0f, 0.0f, "%.3f");
}
