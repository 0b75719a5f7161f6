#pragma once

namespace Engine
{
    class Camera;
    class DebugRenderer;
}

// The renderer: one world camera (space 0), one HUD camera (space 1), the camera
// used for pointer picking, the debug lines and the window's GL set-up.
class GraphicsManager
{
public:
    // Registers the graphics creators, makes the window and GL context and sets GL state.
    static bool Initialize();
    static void RenderCamera(Engine::Camera* camera);
    static void Shutdown();

    static Engine::Camera* worldCamera;
    static Engine::Camera* hudCamera;
    static Engine::Camera* currentCamera;
    static Engine::DebugRenderer* debugRenderer;
    static bool vsync;
    static bool glReady;
};
