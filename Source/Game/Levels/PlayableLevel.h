#pragma once
#include "Engine/Core/GameState.h"
#include "Engine/Core/Held.h"
#include "Game/Levels/AimSight.h"

#include <string>

namespace Engine
{
    class ATransformComp;
    class GameObject;
}

// What the tutorial and the four levels share: each entry finds the hero, wires the
// follow camera onto "CameraGO" and, with a controller, makes the aim sight. The
// references are plain pointers into the manager's objects, replaced at every entry.
class PlayableLevel : public Engine::GameState
{
public:
    explicit PlayableLevel(std::string levelName) : name(std::move(levelName)) {}

    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    Engine::GameObject* cameraObject = nullptr;
    AimSight aim;

protected:
    // "player" and its transform; a level without one says so once.
    void FindPlayer();
    void CreateAimSight();
    void UpdateAimSight() { aim.Update(); }
    // Gives "CameraGO" its follow (the level files never hold it); false without a camera object.
    bool AddCameraFollow();
    // Every object tagged "checkpoint" gets the logic that keeps its flag down until touched.
    static void WireCheckpoints();
    // Clones are weaker in the levels than their life component's default.
    static void WeakenClones();

    // Clones start the levels with this much life.
    static constexpr int CloneLife = 30;

    std::string name;
};
