#pragma once
// What every front-end screen and the pause menu's buttons share: the pointer in world
// units, the strict hit test, clicks, state changes, window sizes and the cursor.
#include <glm/glm.hpp>

namespace Engine
{
    class Camera;
    class GameObject;
    class Sprite;
}

namespace MenuScreen
{
    // A window size the menus offer, with its Window::resolutionIndex.
    struct Resolution
    {
        int width;
        int height;
        int index;
    };
    // By resolution index: 1920 x 1080, 1280 x 720, 960 x 540.
    constexpr Resolution Resolutions[3] = {{1920, 1080, 0}, {1280, 720, 1}, {960, 540, 2}};

    // The cursor objects the screens make, and the scale they give them.
    constexpr float CursorScale = 3.0f;

    // The mouse from the window centre (whole-pixel halves) through the camera, plus the
    // camera's position; without a camera, the pixels from the centre.
    glm::vec2 PointerInWorld(const Engine::Camera* camera);

    // Strictly inside the rectangle centred on `centre` with half of |scale| as half-extents.
    bool IsInside(glm::vec2 point, glm::vec2 centre, glm::vec2 scale);
    // The hit test on an object's local values (main menu) or world values (the other
    // screens); an object without a transform is never hit.
    bool IsUnderLocal(const Engine::GameObject* object, glm::vec2 point);
    bool IsUnderWorld(const Engine::GameObject* object, glm::vec2 point);

    // The left button went down this frame and input is not locked.
    bool Clicked();
    bool ControllerConnected();

    // Loads state `index` and initialises it; the caller must not touch anything of the
    // old level afterwards. A death's pending reload of the old level is called off.
    void GoToState(int index);

    // The world and HUD cameras fitted to the window again.
    void ResetViewports();
    // Sets the window size and the cameras' views. With `leaveFullScreen` the window
    // leaves full screen first (pause menu); without it nothing changes while in full
    // screen (main menu, options screen).
    void ApplyResolution(const Resolution& resolution, bool leaveFullScreen);
    // Full screen on or off, then the viewports.
    void ToggleFullScreen();

    // The system pointer; nothing without a video system.
    void ShowSystemCursor(bool shown);
    // Moves the system pointer by a number of desktop pixels.
    void MoveSystemCursor(int dx, int dy);

    // A cursor sprite made at run time: default name and tag, texture "cursor", scale 3.
    // Marked transient so that saving the screen's level never writes it into the file.
    Engine::GameObject* MakeCursor();

    // The object's sprite, or none.
    Engine::Sprite* SpriteOf(const Engine::GameObject* object);
    // Sets the alpha of the object's sprite; nothing without one.
    void SetAlpha(const Engine::GameObject* object, float alpha);
    float AlphaOf(const Engine::GameObject* object);
}
