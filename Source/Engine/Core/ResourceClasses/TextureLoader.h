#pragma once

namespace Engine
{
    // Named textures, sprite-sheet animation records and shaders.
    class TextureLoader
    {
    public:
        static void LoadShaders();
        static void LoadAnimations();
    };
}
