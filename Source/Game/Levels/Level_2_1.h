#pragma once
#include "Engine/Core/Held.h"
#include "Game/Levels/PlayableLevel.h"

namespace Engine
{
    class Camera;
}
class camera_move_comp;

// Level 2-1. Its level file is "2_1_Level": a wide cave seen at a fixed zoom; the
// camera never follows the hero vertically here.
class Level_2_1 : public PlayableLevel
{
public:
    Level_2_1() : PlayableLevel("2_1_Level") {}

    void Initialize() override;
    void Update() override;

    static constexpr float CameraScale = 90.0f;

    Engine::Held<camera_move_comp> follow = nullptr;
    Engine::Held<Engine::Camera> camera = nullptr;

private:
    // The camera-effect areas become ghost triggers, whatever bodies the file gave them.
    static void RebuildCameraEffectAreas();
    // The editor may take the camera object or its components away while the level runs.
    void RefreshCameraParts();
};
