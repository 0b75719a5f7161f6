#include "Engine/Core/ResourceClasses/TextureLoader.h"

namespace Engine
{
    void TextureLoader::LoadShaders() {}
    void TextureLoader::LoadAnimations() {}
}
