#pragma once
// What the editor needs from the renderer and the window, in one place.
#include "Engine/Graphics/ColorRGBA.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class Camera;
    class GameObject;
}

namespace EditorView
{
    // The camera used for picking (the current camera), or none.
    Engine::Camera* CurrentCamera();
    Engine::ATransformComp* CameraTransform(Engine::Camera* camera);
    // The pointer in world units: the mouse from the window centre with whole-pixel
    // halves, through the current camera, plus that camera's world position.
    glm::vec2 PointerInWorld();
    // A drag in pixels (y down) as world units through the current camera.
    glm::vec2 DragInWorld(glm::vec2 pixels);
    // The camera's visible width, or none without a current camera.
    float* CameraScale();
    // The tint of the object's sprite, or none when it has no sprite.
    ColorRGBA* SpriteColour(Engine::GameObject* object);
    // An outline in the frame's debug lines.
    void DrawRect(glm::vec2 centre, glm::vec2 size);
    // The world and HUD cameras fitted to the window again.
    void ResetViewports();
    // A window size as the menus apply it (not while full screen), then the viewports.
    void ApplyResolution(int width, int height, int resolutionIndex);
    void ToggleFullscreen();
    // The world camera's layer count and active bits ("Enable Layers").
    int LayerCount();
    bool LayerActive(int layer);
    void SetLayerActive(int layer, bool on);
}
