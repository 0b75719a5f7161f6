#include "Engine/Core/GameStateManager.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Editor/UndoRedo.h"
#include "Engine/Graphics/StartupScreens.h"

#include <algorithm>

bool GameStateManager::objectListChanged = false;
bool GameStateManager::saving = false;
std::vector<Engine::GameState*> GameStateManager::states;
std::vector<std::string> GameStateManager::stateNames;
std::vector<Engine::GameObject*> GameStateManager::objects;
std::vector<Engine::GameObject*> GameStateManager::pendingDestroy;
std::vector<Engine::GameObject*> GameStateManager::archetypes;
std::vector<Engine::GameObject*> GameStateManager::loadingScreenObjects;
bool GameStateManager::paused = false;
float GameStateManager::loadingProgress = 0.0f;
int GameStateManager::currentState = 0;
std::string GameStateManager::currentFile;

const char* const GameStateManager::archetypeFile = "Resources/JSON/Archetype/ArchetypeObjects.json";
const char* const GameStateManager::cloneFile = "Resources/JSON/Archetype/ClonablObject.json";
const char* const GameStateManager::autoSaveFile = "Resources/JSON/AutoSave/AutoSave.json";

using Engine::GameObject;

namespace
{
    // Every object-file operation holds the input lock while it runs.
    struct InputLock
    {
        InputLock() { InputManager::inputLocked = true; }
        ~InputLock() { InputManager::inputLocked = false; }
    };

    bool Unsaved(const GameObject* object)
    {
        const std::string& tag = object->tag;
        return tag == "NoSave" || tag == "sticky_bullet" || tag == "normal_bullet";
    }

    // Parents first (their children are written inside them), then everything else once.
    Json::Value WriteObjects(const std::vector<GameObject*>& list, bool filterTags)
    {
        Json::Value root(Json::objectValue);
        for (GameObject* object : list)
            if (!(filterTags && Unsaved(object)) && object->hasChildren && !object->isChild)
                object->WriteJson(root);
        for (GameObject* object : list)
            if (!(filterTags && Unsaved(object)) && !object->written)
                object->WriteJson(root);
        for (GameObject* object : list)
        {
            object->written = false;
            for (GameObject* child : object->children)
                child->written = false;
        }
        return root;
    }

    // Shuts down and drops a list's objects; of those tagged "NotDoverodud" only the
    // first is shut down.
    void ShutdownList(std::vector<GameObject*>& list)
    {
        std::vector<GameObject*> kept;
        for (GameObject* object : list)
        {
            if (object->tag == "NotDoverodud")
                kept.push_back(object);
            else
                object->Shutdown();
        }
        if (!kept.empty())
            kept.front()->Shutdown();
        list.clear();
    }

    // Gives a copy its id as a name suffix and makes it live.
    GameObject* MakeLiveCopy(GameObject* copy)
    {
        copy->name += std::to_string(copy->id);
        copy->id += 1;
        std::vector<GameObject*> family{copy};
        for (size_t i = 0; i < family.size(); ++i)
            for (GameObject* child : family[i]->children)
                family.push_back(child);
        for (GameObject* member : family)
            GameStateManager::objects.push_back(member);
        for (GameObject* member : family)
            member->Initialize();
        return copy;
    }
}

std::vector<std::unique_ptr<GameObject>>& GameStateManager::Records()
{
    static std::vector<std::unique_ptr<GameObject>> records;
    return records;
}

GameObject* GameStateManager::NewObjectRecord()
{
    auto* object = dynamic_cast<GameObject*>(ObjectFactory::Create("GameObject"));
    if (!object)
        object = new GameObject();
    Records().emplace_back(object);
    return object;
}

void GameStateManager::RegisterState(Engine::GameState* state, const std::string& name)
{
    states.push_back(state);
    stateNames.push_back(name);
}

Engine::GameState* GameStateManager::CurrentState()
{
    return currentState >= 0 && currentState < static_cast<int>(states.size()) ? states[currentState] : nullptr;
}

void GameStateManager::ChangeState(int index)
{
    if (Engine::GameState* state = CurrentState())
        state->Shutdown();
    currentState = (index >= 0 && index < static_cast<int>(states.size())) ? index : 0;
    LoadLevel("default");
}

std::string GameStateManager::LevelPath(const std::string& stateName)
{
    return "Resources/JSON/Demos/" + stateName + ".json";
}

void GameStateManager::SetDefaultLevelPath()
{
    const std::string name = currentState < static_cast<int>(stateNames.size()) ? stateNames[currentState] : "";
    currentFile = LevelPath(name);
}

void GameStateManager::LoadLevel(const std::string& path)
{
    StartupScreens::SetLoadingLayer(true);
    loadingProgress = 0.0f;
    InputLock lock;
    ClearUndoStack();
    ClearRedoStack();

    ShutdownList(objects);
    for (GameObject* object : pendingDestroy)
        object->Shutdown();
    pendingDestroy.clear();

    if (path == "default")
        SetDefaultLevelPath();
    else
        currentFile = path;
    Json::Value root;
    Engine::ParseJsonFile(currentFile, root);

    // The menu and the two last levels load without the per-object loading frames.
    const bool perObjectFrames = currentState != 0 && currentState != 7 && currentState != 8;
    StartupScreens::DrawLoadingFrame();
    if (root.isObject())
    {
        for (auto member = root.begin(); member != root.end(); ++member)
        {
            if (perObjectFrames)
                StartupScreens::DrawLoadingFrame();
            GameObject* object = NewObjectRecord();
            Engine::JsonCursor it(*member);
            object->ReadJson(it, 1);
        }
    }

    // The camera first: everything else may look for it while it initialises.
    const std::vector<GameObject*> loaded = objects;
    auto camera = std::find_if(loaded.begin(), loaded.end(), [](GameObject* o) { return o->name == "CameraGO"; });
    if (camera != loaded.end())
        (*camera)->Initialize();
    for (GameObject* object : loaded)
        if (object->name != "CameraGO")
            object->Initialize();

    if (perObjectFrames)
        StartupScreens::DrawLoadingFrame();
    StartupScreens::SetLoadingLayer(false);
    FrameTimer::Restart();
}

bool GameStateManager::SaveLevel(const std::string& path)
{
    saving = true;
    InputLock lock;
    if (path == "default")
        SetDefaultLevelPath();
    else
        currentFile = path;
    const bool ok = Engine::WriteJsonFile(currentFile, WriteObjects(objects, true));
    saving = false;
    FrameTimer::Restart();
    return ok;
}

GameObject* GameStateManager::CreateObject(const std::string& name)
{
    GameObject* object = NewObjectRecord();
    if (name != "GameObject")
        object->name = name;
    object->AddComponent("ATransformComp");
    object->transform = dynamic_cast<Engine::ATransformComp*>(object->FindComponent("ATransformComp"));
    object->AddComponent("Sprite");
    objects.push_back(object);
    return object;
}

GameObject* GameStateManager::CreateObjectWithTag(const std::string& name, const std::string& tag)
{
    GameObject* object = CreateObject(name);
    object->tag = tag;
    return object;
}

void GameStateManager::DestroyObject(GameObject* object)
{
    auto found = std::find(objects.begin(), objects.end(), object);
    if (found != objects.end())
    {
        objects.erase(found);
        pendingDestroy.push_back(object);
        // A destroyed child is no longer saved inside its parent.
        if (GameObject* parent = object->parent)
        {
            auto& siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
            parent->hasChildren = !siblings.empty();
        }
    }
    objectListChanged = true;
}

GameObject* GameStateManager::FindObjectByName(const std::string& name)
{
    for (GameObject* object : objects)
        if (object->name == name)
            return object;
    return nullptr;
}

GameObject* GameStateManager::FindObjectByTag(const std::string& tag)
{
    for (GameObject* object : objects)
        if (object->tag == tag)
            return object;
    return nullptr;
}

void GameStateManager::FindObjectsByTag(std::vector<GameObject*>& found, const std::string& tag)
{
    for (GameObject* object : objects)
        if (object->tag == tag)
            found.push_back(object);
}

bool GameStateManager::IsLive(const GameObject* object)
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

bool GameStateManager::WriteCloneFile(GameObject* object)
{
    InputLock lock;
    currentFile = cloneFile;
    Json::Value root(Json::objectValue);
    if (object)
        root = WriteObjects({object}, false);
    return Engine::WriteJsonFile(currentFile, root);
}

GameObject* GameStateManager::ReadCloneFile()
{
    InputLock lock;
    currentFile = cloneFile;
    Json::Value root;
    Engine::ParseJsonFile(currentFile, root);
    GameObject* object = NewObjectRecord();
    if (root.isObject())
    {
        for (auto member = root.begin(); member != root.end(); ++member)
        {
            Engine::JsonCursor it(*member);
            object->ReadJson(it, 2);
        }
    }
    return object;
}

GameObject* GameStateManager::CloneObject(GameObject* object, bool rename)
{
    WriteCloneFile(object);
    GameObject* copy = ReadCloneFile();
    copy->transform = dynamic_cast<Engine::ATransformComp*>(copy->FindComponent("ATransformComp"));
    return rename ? MakeLiveCopy(copy) : copy;
}

GameObject* GameStateManager::InstantiateCloneFile()
{
    return MakeLiveCopy(ReadCloneFile());
}

void GameStateManager::SaveAsArchetype(GameObject* object)
{
    RemoveArchetype(object);
    archetypes.push_back(CloneObject(object, false));
    SaveArchetypes();
}

void GameStateManager::RemoveArchetype(GameObject* object)
{
    auto found = std::find_if(archetypes.begin(), archetypes.end(),
                              [&](GameObject* a) { return object && a->name == object->name; });
    if (found != archetypes.end())
    {
        (*found)->Shutdown();
        archetypes.erase(found);
    }
    SaveArchetypes();
}

GameObject* GameStateManager::InstantiateArchetype(GameObject* archetype)
{
    return MakeLiveCopy(CloneObject(archetype, false));
}

bool GameStateManager::SaveArchetypes()
{
    saving = true;
    InputLock lock;
    currentFile = archetypeFile;
    const bool ok = Engine::WriteJsonFile(currentFile, WriteObjects(archetypes, false));
    saving = false;
    return ok;
}

void GameStateManager::LoadArchetypes()
{
    InputLock lock;
    for (GameObject* archetype : archetypes)
        archetype->Shutdown();
    archetypes.clear();
    currentFile = archetypeFile;
    Json::Value root;
    Engine::ParseJsonFile(currentFile, root);
    if (!root.isObject())
        return;
    for (auto member = root.begin(); member != root.end(); ++member)
    {
        GameObject* object = NewObjectRecord();
        Engine::JsonCursor it(*member);
        object->ReadJson(it, 0);
    }
}

void GameStateManager::ShutdownPendingObjects()
{
    // Shutting one down may destroy others; they join the list and are handled too.
    for (size_t i = 0; i < pendingDestroy.size(); ++i)
        pendingDestroy[i]->Shutdown();
    pendingDestroy.clear();
}

void GameStateManager::Shutdown()
{
    ShutdownList(objects);
    ShutdownList(loadingScreenObjects);
    pendingDestroy.clear();
    states.clear();
    stateNames.clear();
}
