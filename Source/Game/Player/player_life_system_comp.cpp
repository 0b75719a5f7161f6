#include "Game/Player/player_life_system_comp.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/Player/GameSound.h"
#include "Game/World/checkpoint_logic_comp.h"

#include <imgui.h>
#include <json/json.h>


namespace
{
    // Dying in these levels also reloads the level.
    bool RestartsOnDeath(const std::string& stateName)
    {
        return stateName == "2_1_Level" || stateName == "2_2_Level";
    }

    std::string CurrentStateName()
    {
        const int index = GameStateManager::currentState;
        if (index < 0 || index >= int(GameStateManager::stateNames.size()))
            return "";
        return GameStateManager::stateNames[index];
    }
}

// Static, so it outlives the component when the level is reloaded and the next one can read it in
// Initialize.
player_life_system_comp::Resume player_life_system_comp::resume;

void player_life_system_comp::Initialize()
{
    maxLife = currentLife = FullLife;
    collider = owner ? dynamic_cast<Engine::physics::BoxCollider*>(owner->FindComponent("BoxCollider")) : nullptr;
    transform = owner ? owner->transform : nullptr;
    checkpoint = nullptr;
    checkpointTransform = nullptr;
    // The record counts just for the level it was made in, and it is emptied below whether used or
    // not. The move comes before respawnPosition is taken, so later deaths also return to the
    // resumed place.
    if (transform && resume.set && resume.state == GameStateManager::currentState)
    {
        transform->localPosition.x = resume.at.x;
        transform->localPosition.y = resume.at.y;
    }
    resume = Resume{};
    respawnPosition = transform ? transform->localPosition : glm::vec3(0.0f);
    dead = hurt = false;
    deathCounter = hurtCounter = 0;
    splashState = 0;
    splash = nullptr;
    deathFrames = DeathFrames;
    hurtFrames = HurtFrames;
    splashZ = transform ? transform->localPosition.z : 0.0f;
}

void player_life_system_comp::Shutdown()
{
    // The record is for the reload its death asked for, which comes in play, with the
    // request still raised, into the same level. Leaving the level any other way (a
    // menu, another level, the editor's loads) drops it, so a later entry starts fresh.
    const bool deathReload = Application::restartRequest && !Application::editorMode &&
                             resume.state == GameStateManager::currentState;
    if (!deathReload)
        resume = Resume{};
    collider = nullptr;
    checkpoint = nullptr;
    checkpointTransform = nullptr;
    transform = nullptr;
    splash = nullptr;
}

void player_life_system_comp::TakeDamage(int amount)
{
    // With 100 life a hit of 30 leaves 70 and sets hurt. With 30 life the same hit gives 0, so the
    // hero dies and currentLife stays at 30 until the respawn refills it.
    if (currentLife - amount > 0)
    {
        currentLife -= amount;
        hurt = true;
    }
    else
        dead = true;
}

void player_life_system_comp::Update()
{
    // Done before the death step, so a new splash is placed where the hero died and not where it
    // respawns.
    if (splashState == 1)
        UpdateSplash();
    if (dead)
        UpdateDeath();
    if (hurt)
    {
        if (hurtCounter < hurtFrames)
            ++hurtCounter;
        else
        {
            hurtCounter = 0;
            hurt = false;
        }
    }
}

void player_life_system_comp::UpdateDeath()
{
    // The counter is 0 just in the first update of a death, so the restart request and the sound
    // happen once. With deathFrames at 3, updates 1 to 3 count and the 4th respawns the hero.
    if (deathCounter <= 0)
    {
        if (RestartsOnDeath(CurrentStateName()))
        {
            Application::restartRequest = true;
            resume = Resume{};
            // Without a checkpoint touched since Initialize the record stays empty, and the
            // reloaded hero starts where the level puts it.
            if (checkpoint)
                resume = Resume{true, GameStateManager::currentState, glm::vec2(respawnPosition)};
        }
        PlayGameSound("PlimDie2", DeathSoundVolume);
    }
    if (deathCounter < deathFrames)
    {
        ++deathCounter;
        return;
    }
    currentLife = maxLife;
    deathCounter = 0;
    if (transform)
        transform->localPosition = respawnPosition;
    dead = false;
}

// The splash is a run-time effect: marked transient so that no editor save writes it
// into the level, and kept by this component rather than found by tag.
void player_life_system_comp::UpdateSplash()
{
    if (!splash || !GameStateManager::IsLive(splash))
    {
        Engine::TextureLoader::Load(SplashTexturePath, "splash");
        splash = GameStateManager::CreateObjectWithTag("splash", "splash");
        splash->transient = true;
        if (Engine::ATransformComp* t = splash->transform)
        {
            t->localScale = glm::vec3(SplashScale, SplashScale, 0.0f);
            const glm::vec3 hero = transform ? transform->localPosition : glm::vec3(0.0f);
            t->localPosition = glm::vec3(hero.x, hero.y + SplashLift, splashZ);
        }
        if (auto* sprite = dynamic_cast<Engine::Sprite*>(splash->FindComponent("Sprite")))
        {
            sprite->SetTexture("splash");
            sprite->SetAnimation("splash_anim");
            if (sprite->animation)
            {
                sprite->animation->loop = 0;
                sprite->animation->Advance();
            }
        }
        return;
    }
    auto* sprite = dynamic_cast<Engine::Sprite*>(splash->FindComponent("Sprite"));
    const Engine::Animation* animation = sprite ? sprite->animation.get() : nullptr;
    // A sheet that never reaches the last frame (or is missing) must not leave the splash for ever.
    if (!animation || !animation->record || animation->frame >= SplashLastFrame || animation->finished)
    {
        GameStateManager::DestroyObject(splash);
        splash = nullptr;
        splashState = 0;
    }
}

void player_life_system_comp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    // These contacts kill outright without going through TakeDamage, so the amount of life left
    // does not matter.
    if (tag == "kill")
    {
        dead = true;
        splashState = 1;
    }
    else if (tag == "checkpoint")
        ActivateCheckpoint(collision->other);
    else if (tag == "boss")
        dead = true;
}

// A checkpoint activates once: touching an older one again does not move the respawn back.
void player_life_system_comp::ActivateCheckpoint(Engine::GameObject* other)
{
    auto* found = dynamic_cast<checkpoint_logic_comp*>(other->FindComponent("checkpoint_logic_comp"));
    if (!found || found->activated)
        return;
    checkpoint = found;
    checkpointTransform = other->transform;
    if (checkpointTransform)
    {
        // Only x and y move to the checkpoint; z stays the hero's own, so a respawn does not
        // change its depth.
        respawnPosition.x = checkpointTransform->localPosition.x;
        respawnPosition.y = checkpointTransform->localPosition.y;
    }
    found->activated = true;
    // Its flag animation plays once.
    if (found->sprite && found->sprite->animation)
    {
        found->sprite->animation->paused = 0;
        found->sprite->animation->loop = 0;
    }
}

void player_life_system_comp::ReadJson(Engine::JsonCursor& it)
{
    // The reads name no keys, so their order matters: it is the order of the names in WriteJson,
    // which jsoncpp also keeps sorted. Initialize sets all three values again, so what is read
    // here lasts only if it is read after that.
    Engine::ReadJsonInt(it, currentLife);
    Engine::ReadJsonInt(it, maxLife);
    Engine::ReadJsonVec3(it, respawnPosition);
}

void player_life_system_comp::WriteJson(Json::Value& json)
{
    Json::Value& me = json["player_life_system_comp"];
    me["currentLife"] = currentLife;
    me["maxLife"] = maxLife;
    me["respawnPosition"]["x"] = double(respawnPosition.x);
    me["respawnPosition"]["y"] = double(respawnPosition.y);
    me["respawnPosition"]["z"] = double(respawnPosition.z);
}

void player_life_system_comp::Inspect()
{
    // The drag works on a float copy that is cut back to a whole number; equal bounds of 0 mean
    // that ImGui sets no limit.
    float maxCopy = float(maxLife);
    if (ImGui::DragFloat("maxLife", &maxCopy, 0.5f, 0.0f, 0.0f, "%.0f"))
        maxLife = int(maxCopy);
    float currentCopy = float(currentLife);
    if (ImGui::DragFloat("currentLife", &currentCopy, 0.5f, 0.0f, 0.0f, "%.0f"))
        currentLife = int(currentCopy);
}
