/*
 * Keeps tests apart although the engine lives in globals. Snapshot records the values once, and
 * Restore frees what a test made, empties the shared lists and writes the recorded values back.
 * The scratch functions redirect the archetype, clone and auto-save paths to a temporary folder
 * and later return them to the game's own. EngineFixture builds on this: SetUp installs the fake
 * clock, a private keyboard array and the basic creators, its helpers drive objects, contacts and
 * input by hand, and TearDown relies on Restore to undo it all.
 */
#include "Support/EngineFixture.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Engine/Physics/ParticleWorld.h"
#include "Game/Player/GameSound.h"
#include "Game/Player/SkeletonTracks.h"
#include "Support/FakeClock.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace
{
    // Only the address matters: SetController hands it out as a non-null controller. No SDL
    // controller stands behind it, so it must not be passed to an SDL call.
    int fakePad = 0;

    // The values Restore writes back; globals it merely empties or nulls have no field here. A new
    // saved global needs a field, a line in Snapshot and a line in Restore.
    struct Globals
    {
        std::set<std::string> creators;
        bool running, editorMode, autoSave, restartRequest;
        int savedStateIndex;
        // Both copies take their byte count from this array, so its length has to match
        // Application::goToRequests.
        bool goToRequests[7];
        bool paused, saving;
        int currentState;
        void (*drawLoadingFrame)();
        int screenWidth, screenHeight, resolutionIndex;
        bool fullscreen, vsync;
        float lastFrameMs;
        int fps, msPerFrame;
        int mouseX, mouseY;
    };
    Globals snapshot;
    // Until Snapshot has run, Restore does nothing; otherwise it would write the zeroed snapshot
    // over the real values.
    bool taken = false;
    fs::path scratch;

    std::set<std::string> CreatorNames()
    {
        std::set<std::string> names;
        for (const auto& entry : ObjectFactory::Creators())
            names.insert(entry.first);
        return names;
    }

    // The pending queue is emptied on both sides of Shutdown, so objects queued earlier and any
    // queued while the others shut down both go. Archetypes are shut down separately from their
    // own list, and the deferred releases come last to take in whatever the earlier steps put off.
    void FreeObjects()
    {
        GameStateManager::ShutdownPendingObjects();
        GameStateManager::Shutdown();
        GameStateManager::ShutdownPendingObjects();
        for (Engine::GameObject* archetype : GameStateManager::archetypes)
            archetype->Shutdown();
        GameStateManager::archetypes.clear();
        GameStateManager::pendingDestroy.clear();
        Engine::ReleaseDeferred();
    }

    void ResetInput()
    {
        // This may point at the keys array inside the fixture, which dies with the test, so it
        // must not stay set.
        InputManager::keyboardState = nullptr;
        InputManager::heldKeysOverride = nullptr;
        InputManager::heldButtonsOverride = nullptr;
        InputManager::inputSource = nullptr;
        InputManager::axisSource = nullptr;
        InputManager::controller = nullptr;
        InputManager::inputLocked = false;
        InputManager::quit = false;
        InputManager::mouseButtons = 0;
        InputManager::mouseX = snapshot.mouseX;
        InputManager::mouseY = snapshot.mouseY;
        InputManager::leftTrigger = InputManager::rightTrigger = 0;
        InputManager::leftStickX = InputManager::leftStickY = 0;
        InputManager::leftStickDirX = InputManager::leftStickDirY = 0;
        InputManager::rightStickX = InputManager::rightStickY = 0;
        InputManager::rightStickDirX = InputManager::rightStickDirY = 0;
        InputManager::Reset();
    }
}

namespace TestGlobals
{
    void Snapshot()
    {
        taken = true;
        snapshot.creators = CreatorNames();
        snapshot.running = Application::running;
        snapshot.editorMode = Application::editorMode;
        snapshot.autoSave = Application::autoSave;
        snapshot.restartRequest = Application::restartRequest;
        snapshot.savedStateIndex = Application::savedStateIndex;
        std::memcpy(snapshot.goToRequests, Application::goToRequests, sizeof snapshot.goToRequests);
        snapshot.paused = GameStateManager::paused;
        snapshot.saving = GameStateManager::saving;
        snapshot.currentState = GameStateManager::currentState;
        snapshot.drawLoadingFrame = GameStateManager::drawLoadingFrame;
        snapshot.screenWidth = ScreenWidth;
        snapshot.screenHeight = ScreenHeight;
        snapshot.resolutionIndex = Window::resolutionIndex;
        snapshot.fullscreen = Window::fullscreen;
        snapshot.vsync = GraphicsManager::vsync;
        snapshot.lastFrameMs = FrameTimer::lastFrameMs;
        snapshot.fps = FrameTimer::fps;
        snapshot.msPerFrame = FrameTimer::msPerFrame;
        snapshot.mouseX = InputManager::mouseX;
        snapshot.mouseY = InputManager::mouseY;
    }

    void Restore()
    {
        if (!taken)
            return;
        // Objects go first, while the collider lists, states, cameras and fake clock are still in
        // place for their shutdown.
        FreeObjects();
        // What a test made outside the object list must not reach the next test's physics.
        CollisionSystem::staticColliders.clear();
        CollisionSystem::dynamicColliders.clear();
        PhysicsManager::bodies.clear();
        ParticleWorld::particles.clear();
        // Textures read without a window have no GL name; a later windowed test must load
        // its own.
        Engine::TextureLoader::Clear();
        GameStateManager::states.clear();
        GameStateManager::stateNames.clear();
        GameStateManager::objectListChanged = false;
        GameStateManager::paused = snapshot.paused;
        GameStateManager::saving = snapshot.saving;
        GameStateManager::currentState = snapshot.currentState;
        GameStateManager::currentFile.clear();
        GameStateManager::drawLoadingFrame = snapshot.drawLoadingFrame;
        // CreatorNames returns a copy, so removing creators does not disturb the loop. A name
        // registered by SetUp but absent from the snapshot, say Sprite, is dropped here and
        // registered again by the next SetUp.
        for (const std::string& name : CreatorNames())
            if (!snapshot.creators.count(name))
                ObjectFactory::RemoveCreator(name);

        Application::running = snapshot.running;
        Application::editorMode = snapshot.editorMode;
        Application::autoSave = snapshot.autoSave;
        Application::restartRequest = snapshot.restartRequest;
        Application::savedStateIndex = snapshot.savedStateIndex;
        std::memcpy(Application::goToRequests, snapshot.goToRequests, sizeof snapshot.goToRequests);
        Application::trace = nullptr;
        Application::afterDraw = nullptr;

        GraphicsManager::worldCamera = GraphicsManager::hudCamera = GraphicsManager::currentCamera = nullptr;
        GraphicsManager::vsync = snapshot.vsync;
        ScreenWidth = snapshot.screenWidth;
        ScreenHeight = snapshot.screenHeight;
        Window::resolutionIndex = snapshot.resolutionIndex;
        Window::fullscreen = snapshot.fullscreen;

        FrameTimer::lastFrameMs = snapshot.lastFrameMs;
        FrameTimer::fps = snapshot.fps;
        FrameTimer::msPerFrame = snapshot.msPerFrame;
        FakeClock::Uninstall();

        SkeletonTracks::factory = nullptr;
        GameSound::journal = nullptr;
        ResetInput();
    }

    std::string UseScratchFiles()
    {
        static int counter = 0;
        // The process id separates test programs running at once and the counter separates tests
        // within one: process 4242 gets plim_test_4242_0, then plim_test_4242_1. Ids are reused by
        // the system, so a leftover folder of the same name is removed first.
        scratch = fs::temp_directory_path() /
                  ("plim_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
        fs::create_directories(scratch / "AutoSave");
        const std::pair<const char*, std::string*> files[] = {
            {GameStateManager::defaultArchetypeFile, &GameStateManager::archetypeFile},
            {GameStateManager::defaultCloneFile, &GameStateManager::cloneFile},
        };
        for (const auto& [shipped, path] : files)
        {
            const fs::path copy = scratch / fs::path(shipped).filename();
            // A failed copy does not throw. The path is still pointed into the scratch folder, so
            // later writes do not land on the shipped file.
            fs::copy_file(shipped, copy, fs::copy_options::overwrite_existing, ignored);
            *path = copy.string();
        }
        // Only the path is set; no auto-save exists until something writes one. Its folder is
        // already made above.
        GameStateManager::autoSaveFile = (scratch / "AutoSave" / "AutoSave.json").string();
        return scratch.string();
    }

    std::string ScratchFolder()
    {
        return scratch.string();
    }

    void DropScratchFiles()
    {
        // Done before the early return, so the paths go back even when no folder was made.
        // Clearing scratch at the end makes a second call stop at that return.
        UseGamePaths();
        if (scratch.empty())
            return;
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
        scratch.clear();
    }

    void UseGamePaths()
    {
        GameStateManager::archetypeFile = GameStateManager::defaultArchetypeFile;
        GameStateManager::cloneFile = GameStateManager::defaultCloneFile;
        GameStateManager::autoSaveFile = GameStateManager::defaultAutoSaveFile;
    }
}

void EngineFixture::SetUp()
{
    FakeClock::Install(10000);
    std::memset(keys, 0, sizeof keys);
    // InputManager reads the fixture's array directly, so a HoldKey call needs no further
    // hand-over.
    InputManager::keyboardState = keys;
    InputManager::Reset();
    InputManager::inputLocked = false;
    InputManager::controller = nullptr;
    ObjectFactory::Register<Engine::GameObject>("GameObject");
    ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
    ObjectFactory::Register<Engine::Sprite>("Sprite");
    PhysicsManager::RegisterBodyCreators();
    CollisionSystem::Initialize();
}

void EngineFixture::TearDown()
{
    TestGlobals::Restore();  // frees the objects still live, too
}

// The clock moves before the updates, so objects see the new time. FrameTimer::lastFrameMs is not
// touched; a test whose objects read it has to set it itself.
void EngineFixture::UpdateObjects(uint32_t frameMs)
{
    FakeClock::Advance(frameMs);
    // Iterates over a copy because an Update may add or remove objects. IsLive skips those an
    // earlier Update removed, and objects created during the pass wait for the next one.
    const std::vector<Engine::GameObject*> live = GameStateManager::objects;
    for (Engine::GameObject* object : live)
        if (GameStateManager::IsLive(object))
            object->Update();
    GameStateManager::ShutdownPendingObjects();
    Engine::ReleaseDeferred();
    GameStateManager::objectListChanged = false;
}

void EngineFixture::RaiseContact(Engine::GameObject* first, Engine::GameObject* second)
{
    GameStateManager::objectListChanged = false;
    // The event lives on the stack and ends with this call, so a handler must not keep the
    // pointer.
    Engine::CollisionEvent event(first, second);
    Engine::EventDispatcher::TriggerEvent(&event);
}

Engine::GameObject* EngineFixture::MakeThing(const std::string& name, const std::string& tag, glm::vec3 at)
{
    Engine::GameObject* object = GameStateManager::CreateObjectWithTag(name, tag);
    // Set after creation, so anything that runs inside CreateObjectWithTag does not see this
    // position yet.
    object->transform->localPosition = at;
    return object;
}

void EngineFixture::HoldKey(int scancode, bool down)
{
    // Codes outside the array are ignored. A key stays down until a call with down false, or until
    // the next SetUp clears the array.
    if (scancode >= 0 && scancode < SDL_NUM_SCANCODES)
        keys[scancode] = down ? 1 : 0;
}

void EngineFixture::SetController(bool on)
{
    InputManager::controller = on ? reinterpret_cast<SDL_GameController*>(&fakePad) : nullptr;
}
