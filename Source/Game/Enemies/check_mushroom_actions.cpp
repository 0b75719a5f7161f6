/*
 * Picks the mushroom's skin and animation from its jelly count, its gas request and the touches it
 * receives. Update serves a gas request first, then waits out a running bounce or damage
 * animation, and only then returns to the idle that fits the jelly. Touch events start the bounce
 * and damage animations along with the clocks Update waits on. The gas request is a handshake with
 * the mushroom component: it stays set until the gas animation has had its time.
 */
#include "Game/Enemies/check_mushroom_actions.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/mushroomComp.h"
#include "Game/Player/SkeletonTracks.h"

check_mushroom_actions::check_mushroom_actions() = default;
// Defined here, where SkeletonTracks is a complete type, as destroying the owned tracks requires.
check_mushroom_actions::~check_mushroom_actions() = default;

void check_mushroom_actions::Initialize()
{
    renderable = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable");
    mushroom = EnemyPart<mushroomComp>(owner, "mushroomComp");
    skeleton = SkeletonTracks::Of(owner);
    if (!bounceAnimationClock.IsStarted())
        bounceAnimationClock.Start();
    if (!damageAnimationClock.IsStarted())
        damageAnimationClock.Start();
    if (!gasClock.IsStarted())
        gasClock.Start();
}

void check_mushroom_actions::ApplySkin(const char* skin)
{
    if (renderable)
        renderable->SetSkin(skin);
    appliedSkin = skin;
}

void check_mushroom_actions::Update()
{
    if (!mushroom)
        return;
    const bool jellied = mushroom->jellyCounter > 0;
    // The plain skin returns at once, even during gas or a hold, while the jelly skin waits until
    // both are over.
    if (!jellied)
        ApplySkin("Mushroom");
    if (mushroom->gasRequest)
    {
        PlayGas();
        return;
    }
    if (bounceAnimationClock.ElapsedMs() <= BounceHoldMs || damageAnimationClock.ElapsedMs() < DamageHoldMs)
        return;
    ApplySkin(jellied ? "MushroomJelly" : "Mushroom");
    if (skeleton)
        skeleton->Start(0, jellied ? "IdelJelly" : "Idle", true);
}

void check_mushroom_actions::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other || !mushroom)
        return;
    const std::string& tag = collision->other->tag;
    // The bounce looks at the jelly count, but the bullet branch looks at the skin in use. Jelly
    // that has landed but is not yet shown therefore still allows the damage animation.
    if (tag == "player" && mushroom->jellyCounter > 0)
        PlayBounce();
    else if (tag == "normal_bullet" && appliedSkin != "MushroomJelly")
    {
        if (skeleton)
            skeleton->Set(0, "Damage", false);
        damageAnimationClock.Start();
    }
}

void check_mushroom_actions::PlayBounce()
{
    // A touch during a bounce neither restarts the animation nor lengthens the hold.
    if (!skeleton || skeleton->Current() == "Bounce")
        return;
    skeleton->Set(0, "Bounce", false);
    skeleton->SetTimeScale(0, BounceTimeScale);
    bounceAnimationClock.Start();
}

void check_mushroom_actions::PlayGas()
{
    if (!skeleton)
    {
        // Without a skeleton there is no animation whose end could clear the request, so it is
        // dropped at once.
        mushroom->gasRequest = false;
        return;
    }
    // If a hit replaces the track during the gas, the next update comes through here again and the
    // gas starts over at full length.
    if (skeleton->Current() != "Gas")
    {
        skeleton->Set(0, "Gas", false);
        gasClock.Start();
    }
    else if (gasClock.ElapsedMs() >= GasLengthMs)
    {
        mushroom->gasRequest = false;
        // Restarted so that a new request arriving while "Gas" is still the current track waits a
        // full length instead of ending at once.
        gasClock.Start();
    }
}

void check_mushroom_actions::Shutdown()
{
    skeleton.reset();
    renderable = nullptr;
    mushroom = nullptr;
}
