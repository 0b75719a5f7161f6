// The object-file reader: bytes in, objects out through the factory with every engine
// and game creator, no window; and the writer, whose text must read back the same. It
// goes the archetype file's way: parsed, read, never initialised, and shut down when
// the file is read again.
#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ParticleWorld.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Engine/Physics/SoftBodies.h"
#include "Game/GameComponents.h"
#include "Platform/System/JsonText.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::EnterScratchFolder("level", {"Resources/JSON/Archetype"});
    Application::InitializeWithoutWindow();
    RegisterGameComponents();
    return 0;
}

// Whatever the writer makes of a document the reader took, the reader takes back, and it
// writes the same text again, styled or compact.
static void WrittenTextReadsBack(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    Json::Value parsed, back, backCompact;
    std::string reason;
    if (!System::ParseJson(text, text + size, parsed, reason, false))
        return;
    const std::string styled = Engine::JsonToText(parsed);
    if (!System::ParseJson(styled.data(), styled.data() + styled.size(), back, reason, false) ||
        Engine::JsonToText(back) != styled)
        __builtin_trap();
    std::string compact;
    if (!System::WriteJsonText(parsed, compact, true) ||
        !System::ParseJson(compact.data(), compact.data() + compact.size(), backCompact, reason, false) ||
        Engine::JsonToText(backCompact) != styled)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WrittenTextReadsBack(data, size);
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
