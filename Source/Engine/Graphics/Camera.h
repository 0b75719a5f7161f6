#pragma once
#include "Engine/Core/Component.h"

namespace Engine
{
    // A view onto the world or the HUD, drawn by the graphics manager.
    class Camera : public Component
    {
    public:
        void SetViewport(int width, int height)
        {
            viewportWidth = width;
            viewportHeight = height;
        }

        int viewportWidth = 1280;
        int viewportHeight = 720;
    };
}
