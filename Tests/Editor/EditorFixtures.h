#pragma once
// Small fixtures of the editor tests: a level of placed objects, and a working folder
// of its own so that level, clone and auto-save files never land in Resources/.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Runs the test inside a fresh temporary folder. The game's read-only resources
// (shaders, textures, resource lists) are linked in from the repository on request.
class TempWorkingFolder
{
public:
    explicit TempWorkingFolder(bool linkResources = false)
    {
        namespace fs = std::filesystem;
        repository = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "plim-editor-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        fs::create_directories(folder / "Resources" / "JSON" / "Demos");
        if (linkResources)
        {
            for (const char* shared : {"Resources/Shaders", "Resources/Textures"})
                if (fs::exists(repository / shared))
                    fs::create_directory_symlink(repository / shared, folder / shared);
            // The resource lists are read, and the texture list rewritten: a copy.
            if (fs::exists(repository / "Resources/JSON/Resources"))
                fs::copy(repository / "Resources/JSON/Resources", folder / "Resources/JSON/Resources",
                         fs::copy_options::recursive);
        }
        fs::current_path(folder);
        // The folder is the test's own: the game's relative file paths land in it.
        TestGlobals::UseGamePaths();
    }

    ~TempWorkingFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(repository, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path Path(const std::string& relative) const { return folder / relative; }

    std::filesystem::path repository;
    std::filesystem::path folder;
};

// Objects placed straight into the live list, each with a transform.
class PlacedObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
    }

    void TearDown() override
    {
        GameStateManager::Shutdown();
        GameStateManager::objects.clear();
        GameStateManager::pendingDestroy.clear();
    }

    Engine::GameObject* Place(const std::string& name, glm::vec3 position, glm::vec2 scale = {2.0f, 2.0f},
                              const std::string& tag = "dummy")
    {
        Engine::GameObject* object = GameStateManager::NewObjectRecord();
        object->name = name;
        object->tag = tag;
        object->AddComponent("ATransformComp");
        object->transform->localPosition = position;
        object->transform->localScale = glm::vec3(scale, 1.0f);
        object->transform->Update();
        GameStateManager::objects.push_back(object);
        return object;
    }

    // An object with no components at all (a paste from an empty clone file).
    Engine::GameObject* PlaceBare(const std::string& name)
    {
        Engine::GameObject* object = GameStateManager::NewObjectRecord();
        object->name = name;
        GameStateManager::objects.push_back(object);
        return object;
    }
};

// Ctrl+F5 as one step sees it, through the editor switch; `held` is the keyboard state
// the input manager reads.
inline void PressCtrlF5(Uint8 (&held)[SDL_NUM_SCANCODES])
{
    InputManager::Reset();
    held[SDL_SCANCODE_LCTRL] = 1;
    InputManager::keyPressed[SDL_SCANCODE_F5] = true;
    Application::ToggleEditor();
    InputManager::Reset();
    held[SDL_SCANCODE_LCTRL] = 0;
}
