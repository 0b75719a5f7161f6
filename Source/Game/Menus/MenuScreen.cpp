#include "Game/Menus/MenuScreen.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Platform/System/Cursor.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace MenuScreen
{
    glm::vec2 PointerInWorld(const Engine::Camera* camera)
    {
        const int mx = InputManager::mouseX, my = InputManager::mouseY;
        if (camera)
            return camera->PointerToWorld(mx, my);
        // Mouse y grows downwards and world y upwards, hence the swapped subtraction: in a 1280 x
        // 720 window the mouse at (0, 0) gives (-640, 360).
        return {float(mx - ScreenWidth / 2), float(ScreenHeight / 2 - my)};
    }

    bool IsInside(glm::vec2 point, glm::vec2 centre, glm::vec2 scale)
    {
        // The absolute value keeps an object mirrored by a negative scale clickable; otherwise its
        // left bound would lie right of its right one.
        const float hx = std::fabs(scale.x / 2.0f), hy = std::fabs(scale.y / 2.0f);
        // With centre 0 and scale 10, x must lie between -5 and 5, and exactly 5 misses. A scale
        // of zero on either axis can never be hit.
        return centre.x - hx < point.x && point.x < centre.x + hx && centre.y - hy < point.y &&
               point.y < centre.y + hy;
    }

    bool IsUnderLocal(const Engine::GameObject* object, glm::vec2 point)
    {
        if (!object || !object->transform)
            return false;
        const Engine::ATransformComp& t = *object->transform;
        return IsInside(point, glm::vec2(t.localPosition), glm::vec2(t.localScale));
    }

    bool IsUnderWorld(const Engine::GameObject* object, glm::vec2 point)
    {
        if (!object || !object->transform)
            return false;
        const Engine::ATransformComp& t = *object->transform;
        return IsInside(point, glm::vec2(t.worldPosition), glm::vec2(t.worldScale));
    }

    bool Clicked()
    {
        return !InputManager::inputLocked && InputManager::mousePressed[InputManager::Left];
    }

    bool ControllerConnected()
    {
        return InputManager::controller != nullptr;
    }

    void GoToState(int index)
    {
        // A reload a death asked for belongs to the level being left: served later, it
        // would reload whatever screen or level is current by then.
        Application::restartRequest = false;
        GameStateManager::ChangeState(index);
        if (Engine::GameState* state = GameStateManager::CurrentState())
            state->Initialize();
    }

    void ResetViewports()
    {
        for (Engine::Camera* camera : {GraphicsManager::worldCamera, GraphicsManager::hudCamera})
            if (camera)
                camera->ResetViewport();
    }

    void ApplyResolution(const Resolution& resolution, bool leaveFullScreen)
    {
        // Must come before the test below: clearing the flag is what lets the new size be applied
        // when the game was in full screen.
        if (leaveFullScreen)
        {
            Window::SetFullscreen(false);
            Window::fullscreen = false;
        }
        // Still in full screen, the index, the size and the window stay as they are, and only the
        // viewports are reset further down.
        if (!Window::fullscreen)
        {
            Window::resolutionIndex = resolution.index;
            ScreenWidth = resolution.width;
            ScreenHeight = resolution.height;
            for (Engine::Camera* camera : {GraphicsManager::worldCamera, GraphicsManager::hudCamera})
                if (camera && camera->viewport)
                {
                    camera->viewport->right = float(resolution.width);
                    camera->viewport->top = float(resolution.height);
                }
            if (Window::window)
            {
                SDL_SetWindowSize(Window::window, resolution.width, resolution.height);
                SDL_SetWindowPosition(Window::window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            }
        }
        // The pause menu's buttons set the viewports above and stop there.
        if (!leaveFullScreen)
            ResetViewports();
    }

    void ToggleFullScreen()
    {
        // The flag is flipped first because its new value is what the window is given; the
        // viewports follow once the mode has changed.
        Window::fullscreen = !Window::fullscreen;
        Window::SetFullscreen(Window::fullscreen);
        ResetViewports();
    }

    void ShowSystemCursor(bool shown)
    {
        System::ShowCursor(shown);
    }

    void MoveSystemCursor(int dx, int dy)
    {
        int x = 0, y = 0;
        // If the position cannot be read, the pointer stays put; moving from the zeros above would
        // throw it to the desktop's corner.
        if ((dx != 0 || dy != 0) && System::GetCursorPosition(x, y))
            System::SetCursorPosition(x + dx, y + dy);
    }

    Engine::GameObject* MakeCursor()
    {
        Engine::GameObject* cursor = GameStateManager::CreateObject("GameObject");
        cursor->transient = true;
        if (Engine::Sprite* sprite = SpriteOf(cursor))
            sprite->SetTexture("cursor");
        if (cursor->transform)
            cursor->transform->localScale = glm::vec3(CursorScale, CursorScale, 1.0f);
        return cursor;
    }

    Engine::Sprite* SpriteOf(const Engine::GameObject* object)
    {
        return object ? object->GetComponent<Engine::Sprite>() : nullptr;
    }

    void SetAlpha(const Engine::GameObject* object, float alpha)
    {
        if (Engine::Sprite* sprite = SpriteOf(object))
            if (sprite->color)
                sprite->color->a = alpha;
    }

    float AlphaOf(const Engine::GameObject* object)
    {
        const Engine::Sprite* sprite = SpriteOf(object);
        // A missing sprite or colour reads as 0, which a caller cannot tell from a fully
        // transparent sprite.
        return sprite && sprite->color ? sprite->color->a : 0.0f;
    }
}
