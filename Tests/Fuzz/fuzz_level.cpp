// The object-file reader: bytes in, objects out through the factory with every engine
// and game creator, no window. It goes the archetype file's way: parsed, read, never
// initialised, and shut down when the file is read again.
#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ParticleWorld.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Engine/Physics/SoftBodies.h"
#include "Game/GameComponents.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::EnterScratchFolder("level", {"Resources/JSON/Archetype"});
    Application::InitializeWithoutWindow();
    RegisterGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::WriteFile(GameStateManager::archetypeFile, data, size);
    GameStateManager::LoadArchetypes();
    // What the next read of the file would do first, then what the frame's end frees.
    for (Engine::GameObject* archetype : GameStateManager::archetypes)
        archetype->Shutdown();
    GameStateManager::archetypes.clear();
    Engine::ReleaseDeferred();
    GameStateManager::ReleaseRecords();
    Engine::TextureLoader::Clear();
    return 0;
}
