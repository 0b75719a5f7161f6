/*
 * Builds a hero from its real components and lets a test drive it one frame at a time. SetUp
 * installs the creators, the skeleton factory and the sound journal before it builds the hero,
 * because adding the hero's parts already asks the factory for a skeleton. The factory leaves its
 * newest recording in a file-level pointer, from which SetUp and RestartActions refresh the
 * fixture's own. Tests then write input, call Step to let the components act on it, and read the
 * results from the components, the recording and the sound list.
 */
#include "HeroFixture.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Engine/Physics/SoftBodies.h"
#include "Game/GameComponents.h"
#include "Game/Player/GameSound.h"
#include "Game/Player/check_player_actions_comp.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_recharge_comp.h"
#include "Game/Player/player_shoot_comp.h"
#include "Game/Player/playervsEnemiesEventHandler.h"
#include "Support/FakeClock.h"

#include <cstring>

namespace
{
    // Not an owner: the recording belongs to whoever received it from the factory, and this
    // pointer is good just as long as that owner keeps it.
    RecordingTracks* lastTracks = nullptr;

    std::unique_ptr<SkeletonTracks> MakeRecording(Engine::GameObject*)
    {
        // The raw pointer has to be taken before the return, which hands the ownership away.
        auto tracks = std::make_unique<RecordingTracks>();
        lastTracks = tracks.get();
        return tracks;
    }

    template <typename T>
    T* Find(Engine::GameObject* object, const char* type)
    {
        return dynamic_cast<T*>(object->FindComponent(type));
    }
}

void RecordingTracks::Set(int t, const std::string& name, bool loop)
{
    // Track 0 alone decides the current animation. Set(1, "Aim", true) leaves it as it was, stores
    // "Aim" for track 1 and logs "set 1 Aim loop". A track outside 0 to 2 is logged but not
    // stored.
    if (t == 0)
        current = name;
    if (t >= 0 && t < 3)
        track[t] = name;
    calls.push_back("set " + std::to_string(t) + " " + name + (loop ? " loop" : ""));
}

void RecordingTracks::Play(const std::string& name)
{
    current = name;
    calls.push_back("play " + name);
}

void RecordingTracks::Clear(int t)
{
    // The current animation keeps its name even when track 0 is cleared.
    if (t >= 0 && t < 3)
        track[t].clear();
    calls.push_back("clear " + std::to_string(t));
}

void RecordingTracks::SetTimeScale(int t, float scale)
{
    if (t >= 0 && t < 3)
        timeScale[t] = scale;
    char text[64];
    // %g drops trailing zeros, so a scale of 1.0 on track 0 is logged as "scale 0 1" and 0.5 as
    // "scale 0 0.5"; expected texts must be written that way.
    std::snprintf(text, sizeof text, "scale %d %g", t, scale);
    calls.push_back(text);
}

void RecordingTracks::SetBoneRotation(const std::string& bone, float degrees)
{
    char text[96];
    std::snprintf(text, sizeof text, "bone %s %g", bone.c_str(), degrees);
    calls.push_back(text);
}

void HeroFixture::SetUp()
{
    EngineFixture::SetUp();
    InputManager::mouseX = ScreenWidth / 2;
    InputManager::mouseY = ScreenHeight / 2;
    RegisterBlobCreators();
    RegisterGameComponents();
    // Has to be in place before add_player_comps is added below, or the driver would not get a
    // recording and lastTracks would stay unset.
    SkeletonTracks::factory = &MakeRecording;
    GameSound::journal = &sounds;

    hero = GameStateManager::CreateObjectWithTag("player", "player");
    hero->AddComponent("RigidBody");
    body = Find<Engine::physics::RigidBody>(hero, "RigidBody");
    body->state = Engine::physics::Dynamic;
    body->inverseMass = 1.0f;
    hero->AddComponent("BoxCollider");
    collider = Find<Engine::physics::BoxCollider>(hero, "BoxCollider");
    collider->Size = HeroSize;
    collider->Offset = HeroOffset;
    hero->AddComponent("add_player_comps");

    movement = Find<player_movement_comp>(hero, "player_movement_comp");
    shoot = Find<player_shoot_comp>(hero, "player_shoot_comp");
    life = Find<player_life_system_comp>(hero, "player_life_system_comp");
    recharge = Find<player_recharge_comp>(hero, "player_recharge_comp");
    actions = Find<check_player_actions_comp>(hero, "check_player_actions_comp");
    handler = Find<playervsEnemiesEventHandler>(hero, "playervsEnemiesEventHandler");
    skeleton = lastTracks;
    ASSERT_TRUE(movement && shoot && life && recharge && actions && handler && skeleton);
}

void HeroFixture::TearDown()
{
    EngineFixture::TearDown();
    PlayerTuning::ResetTuning();
}

void HeroFixture::Step(int frames, uint32_t frameMs)
{
    for (int f = 0; f < frames; ++f)
    {
        UpdateObjects(frameMs);
        // Comes after the update, so a press made before Step(3) is seen in the first of the three
        // frames and not in the other two.
        InputManager::Reset();
    }
}

void HeroFixture::Collide(Engine::GameObject* first, Engine::GameObject* second)
{
    RaiseContact(first, second);
}

Engine::GameObject* HeroFixture::Thing(const std::string& name, const std::string& tag, glm::vec2 at)
{
    return MakeThing(name, tag, glm::vec3(at, 0.0f));
}

void HeroFixture::PointAt(float worldX, float worldY)
{
    InputManager::mouseX = ScreenWidth / 2 + int(worldX);
    // Window y grows downwards, hence the minus: PointAt(2, 3) is two pixels right of the centre
    // and three above it. Fractions are cut off towards zero.
    InputManager::mouseY = ScreenHeight / 2 - int(worldY);
}

void HeroFixture::Hold(SDL_Scancode key, bool down)
{
    HoldKey(key, down);
}

void HeroFixture::Press(SDL_Scancode key)
{
    InputManager::keyPressed[key] = true;
}

void HeroFixture::PlugController(bool on)
{
    SetController(on);
}

void HeroFixture::RestartActions()
{
    actions->Initialize();
    // The driver has replaced its skeleton, so the old pointer must not be used any more.
    skeleton = lastTracks;
}

bool HeroFixture::IsLive(const Engine::GameObject* object) const
{
    return GameStateManager::IsLive(object);
}

int HeroFixture::CountLive(const std::string& prefix) const
{
    int n = 0;
    for (Engine::GameObject* object : GameStateManager::objects)
        if (object->name.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}
