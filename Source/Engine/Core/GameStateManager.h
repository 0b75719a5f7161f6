#pragma once
#include "Engine/Core/GameState.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
    class GameObject;
}

// Owns the game's states and objects and reads and writes the object files.
// Every object record stays allocated until exit, since components and editor lists
// may still hold a destroyed object's address.
class GameStateManager
{
public:
    static void RegisterState(Engine::GameState* state, const std::string& name);
    // Shuts the current state down and loads the level of `index` (state 0 when out of
    // range). The caller then initialises the new state.
    static void ChangeState(int index);
    static Engine::GameState* CurrentState();
    static void SetDefaultLevelPath();
    static std::string LevelPath(const std::string& stateName);

    // "default" means the current state's level file.
    static void LoadLevel(const std::string& path);
    // False when the file could not be written; the old file is then untouched.
    static bool SaveLevel(const std::string& path);

    static Engine::GameObject* CreateObject(const std::string& name);
    static Engine::GameObject* CreateObjectWithTag(const std::string& name, const std::string& tag);
    static void DestroyObject(Engine::GameObject* object);
    static Engine::GameObject* FindObjectByName(const std::string& name);
    static Engine::GameObject* FindObjectByTag(const std::string& tag);
    static void FindObjectsByTag(std::vector<Engine::GameObject*>& found, const std::string& tag);
    static bool IsLive(const Engine::GameObject* object);

    // False when the clone file could not be written.
    static bool WriteCloneFile(Engine::GameObject* object);
    static Engine::GameObject* ReadCloneFile();
    // Copies keep their children: a live copy brings every descendant into the live
    // list, initialised.
    static Engine::GameObject* CloneObject(Engine::GameObject* object, bool rename);
    static Engine::GameObject* InstantiateCloneFile();
    static void SaveAsArchetype(Engine::GameObject* object);
    static void RemoveArchetype(Engine::GameObject* object);
    static Engine::GameObject* InstantiateArchetype(Engine::GameObject* archetype);
    static bool SaveArchetypes();
    static void LoadArchetypes();

    // Shuts down the objects queued by DestroyObject (end of every frame).
    static void ShutdownPendingObjects();
    static void Shutdown();

    // A new record from the factory's "GameObject" creator, owned by the manager.
    static Engine::GameObject* NewObjectRecord();
    // Frees every object made so far, for tools that read objects over and over (the
    // fuzz targets); nothing may hold one any more, in the manager's lists or elsewhere.
    static void ReleaseRecords();

    static bool objectListChanged;
    static bool saving;
    static std::vector<Engine::GameState*> states;
    static std::vector<std::string> stateNames;
    static std::vector<Engine::GameObject*> objects;
    static std::vector<Engine::GameObject*> pendingDestroy;
    static std::vector<Engine::GameObject*> archetypes;
    static std::vector<Engine::GameObject*> loadingScreenObjects;
    static bool paused;
    static float loadingProgress;
    static int currentState;
    static std::string currentFile;

    // Draws one loading-screen frame during a level load; tests count the calls.
    static void (*drawLoadingFrame)();

    // The files the editor and the particle emitters write. The game keeps them under
    // Resources/; tests point them at a folder of their own.
    static const char* const defaultArchetypeFile;
    static const char* const defaultCloneFile;
    static const char* const defaultAutoSaveFile;
    static std::string archetypeFile;
    static std::string cloneFile;
    static std::string autoSaveFile;

private:
    static std::vector<std::unique_ptr<Engine::GameObject>>& Records();
};
