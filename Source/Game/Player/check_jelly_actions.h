#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Game/Player/SkeletonTracks.h"

#include <memory>

namespace Engine
{
    class Sprite;
}
class player_shoot_comp;
class sticky_bullet_logic_comp;

// Animates a level object that carries a skeleton and a jelly logic: "contact" for a
// moment after the jelly touches something, then "idle"; "shooting" when the hero fires.
class check_jelly_actions : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;

    static constexpr int ContactFrames = 10;

    Engine::Held<Engine::Sprite> skeleton = nullptr;
    Engine::Held<player_shoot_comp> playerShoot = nullptr;
    Engine::Held<sticky_bullet_logic_comp> jelly = nullptr;
    int contactFrames = 0;
    int contactLength = ContactFrames;

    std::unique_ptr<SkeletonTracks> tracks;
};
