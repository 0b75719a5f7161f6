/*
 * Links the editor's tools to the cameras, the window and the debug renderer, and turns pixel
 * input into world coordinates. It caches nothing: cameras and sizes are read from the shared
 * globals at each call, so a change of camera counts at once. Pointer, drag and zoom use the
 * current camera, the layer functions the world camera, and a viewport reset covers the world and
 * HUD cameras. A missing camera gives a plain fallback, such as screen coordinates, null or false.
 */
#include "Engine/Editor/EditorView.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <SDL2/SDL.h>

namespace EditorView
{
    namespace
    {
        // The editor's outlines are opaque black.
        constexpr ColorRGBA OutlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    }

    Engine::Camera* CurrentCamera()
    {
        return GraphicsManager::currentCamera;
    }

    // The camera's own transform pointer comes first; when it is not set, the owner's transform
    // stands in. The result can still be null, so callers have to test it.
    Engine::ATransformComp* CameraTransform(Engine::Camera* camera)
    {
        if (!camera)
            return nullptr;
        if (camera->transform)
            return camera->transform;
        return camera->owner ? camera->owner->transform : nullptr;
    }

    glm::vec2 PointerInWorld()
    {
        Engine::Camera* camera = CurrentCamera();
        // Window pixels start at the top left with y going down; this moves the origin to the
        // centre and turns y upwards. In a 1280 by 720 window the pixel (740, 260) becomes (100,
        // 100).
        const glm::vec2 screen(float(InputManager::mouseX - ScreenWidth / 2),
                               float(ScreenHeight / 2 - InputManager::mouseY));
        if (!camera)
            return screen;
        glm::vec2 world = camera->ScreenToWorld(screen);
        // The camera's position is added separately, after the conversion from screen units.
        if (Engine::ATransformComp* transform = CameraTransform(camera))
            world += glm::vec2(transform->worldPosition);
        return world;
    }

    glm::vec2 DragInWorld(glm::vec2 pixels)
    {
        // A drag is a difference between two points, so only y is flipped; adding the screen
        // centre or the camera position, as for a pointer, would distort it.
        const glm::vec2 screen(pixels.x, -pixels.y);
        Engine::Camera* camera = CurrentCamera();
        return camera ? camera->ScreenToWorld(screen) : screen;
    }

    float* CameraScale()
    {
        Engine::Camera* camera = CurrentCamera();
        // Points into the camera itself, so a write changes the zoom directly. Fetch it anew each
        // time, as it is valid only while that camera exists.
        return camera ? &camera->ScaleModication : nullptr;
    }

    ColorRGBA* SpriteColour(Engine::GameObject* object)
    {
        if (!object)
            return nullptr;
        auto* sprite = object->GetComponent<Engine::Sprite>();
        // The colour is tested before it is dereferenced, so a sprite that has none gives null, as
        // does an object without a sprite.
        return sprite && sprite->color ? &*sprite->color : nullptr;
    }

    void DrawRect(glm::vec2 centre, glm::vec2 size)
    {
        if (GraphicsManager::debugRenderer)
            GraphicsManager::debugRenderer->DrawRect(centre, size, OutlineColour);
    }

    void ResetViewports()
    {
        for (Engine::Camera* camera : {GraphicsManager::worldCamera, GraphicsManager::hudCamera})
            if (camera)
                camera->ResetViewport();
    }

    void ApplyResolution(int width, int height, int resolutionIndex)
    {
        // In fullscreen the stored size and the window stay as they are, and only the viewports
        // are reset.
        if (!Window::fullscreen)
        {
            Window::resolutionIndex = resolutionIndex;
            ScreenWidth = width;
            ScreenHeight = height;
            // The size globals are already set by now, so they change even when no window exists.
            if (Window::window)
            {
                SDL_SetWindowSize(Window::window, width, height);
                SDL_SetWindowPosition(Window::window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            }
        }
        ResetViewports();
    }

    void ToggleFullscreen()
    {
        // Flipped first, because the next line passes the new state on.
        Window::fullscreen = !Window::fullscreen;
        Window::SetFullscreen(Window::fullscreen);
        ResetViewports();
    }

    int LayerCount()
    {
        Engine::Camera* camera = GraphicsManager::worldCamera;
        return camera ? int(camera->layerActive.size()) : 0;
    }

    bool LayerActive(int layer)
    {
        Engine::Camera* camera = GraphicsManager::worldCamera;
        // The range tests stand before the index, so a layer number outside the list reads as
        // inactive and never touches the container.
        return camera && layer >= 0 && layer < int(camera->layerActive.size()) && camera->layerActive[layer];
    }

    void SetLayerActive(int layer, bool on)
    {
        Engine::Camera* camera = GraphicsManager::worldCamera;
        // A layer out of range is ignored; the list is never grown to fit it.
        if (camera && layer >= 0 && layer < int(camera->layerActive.size()))
            camera->layerActive[layer] = on;
    }
}
