/*
 * Picks a jelly object's animation from two flags kept by other components: the jelly's contact
 * and the hero's shotFired. Update tests contact first, so a shot does not change the animation
 * while contact is set. The hero is optional: without one the contact animations still work.
 */
#include "Game/Player/check_jelly_actions.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Game/Player/player_shoot_comp.h"
#include "Game/Player/sticky_bullet_logic_comp.h"

namespace
{
    // Played looping, and not started again while it is the current one.
    void PlayUnlessCurrent(SkeletonTracks& tracks, const std::string& name)
    {
        if (tracks.Current() != name)
            tracks.Play(name);
    }
}

void check_jelly_actions::Initialize()
{
    Engine::GameObject* hero = GameStateManager::FindObjectByTag("player");
    playerShoot = hero ? hero->GetComponent<player_shoot_comp>() : nullptr;
    skeleton = dynamic_cast<Engine::Sprite*>(owner->FindComponent("SkeletonRenderable"));
    jelly = dynamic_cast<sticky_bullet_logic_comp*>(owner->FindComponent("sticky_bullet_logic_comp"));
    tracks = SkeletonTracks::Of(owner);
    contactFrames = 0;
    contactLength = ContactFrames;
}

void check_jelly_actions::Shutdown()
{
    skeleton = nullptr;
    playerShoot = nullptr;
    jelly = nullptr;
    tracks.reset();
}

void check_jelly_actions::Update()
{
    // The jelly logic may join the object after this component, so the lookup is repeated until it
    // succeeds.
    if (!jelly)
        jelly = dynamic_cast<sticky_bullet_logic_comp*>(owner->FindComponent("sticky_bullet_logic_comp"));
    if (!tracks || !jelly)
        return;
    if (jelly->contact)
    {
        // The first 10 updates with contact ask for "contact", later ones for "idle"; the count
        // goes back to zero in Initialize.
        if (contactFrames < contactLength)
        {
            PlayUnlessCurrent(*tracks, "contact");
            ++contactFrames;
        }
        else
            PlayUnlessCurrent(*tracks, "idle");
    }
    else if (playerShoot && playerShoot->shotFired)
        PlayUnlessCurrent(*tracks, "shooting");
}
