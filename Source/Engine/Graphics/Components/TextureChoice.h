#pragma once
#include <string>

namespace Engine
{
    class Texture;

    // The texture a component section names: loaded from its path the first time.
    Texture* FindOrLoadTexture(const std::string& name, const std::string& path);

    // The inspectors' texture choice: a preview of `current`, a button (or a right click
    // on the window) that opens a grid of every loaded texture. Gives the picked texture,
    // or none while nothing was picked this frame.
    Texture* PickTexture(const Texture* current, const char* buttonLabel);
}
