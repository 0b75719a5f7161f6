// The resource-list readers: shaders, animations, textures and both sound lists, each
// given the same bytes as its file. No window and no audio device: textures decode
// without upload, shaders read their files without compiling, sounds are not opened.
#include "Engine/Core/ResourceClasses/LoadedSounds.h"
#include "Engine/Core/ResourceClasses/MusicLoader.h"
#include "Engine/Core/ResourceClasses/SoundEffectLoader.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::EnterScratchFolder("lists", {});
    Engine::TextureLoader::shaderListPath = "list.json";
    Engine::TextureLoader::animationListPath = "list.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::WriteFile("list.json", data, size);
    Engine::TextureLoader::LoadShaders();
    Engine::TextureLoader::LoadAnimations();
    Engine::TextureLoader::LoadTexturesFromFile("list.json");
    Engine::TextureLoader::Clear();
    Engine::ReadSoundList("list.json", "music");
    Engine::musicLoader.LoadFromFile("list.json");
    Engine::soundEffectLoader.LoadFromFile("list.json");
    Engine::musicLoader.Clear();
    Engine::soundEffectLoader.Clear();
    return 0;
}
