#include "Engine/Core/GameStateManager.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/JsonReport.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Editor/UndoRedo.h"
#include "Engine/Graphics/StartupScreens.h"
#include "Platform/System/JsonText.h"
#include "Platform/System/Path.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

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
void (*GameStateManager::drawLoadingFrame)() = &StartupScreens::DrawLoadingFrame;

const char* const GameStateManager::defaultArchetypeFile = "Resources/JSON/Archetype/ArchetypeObjects.json";
const char* const GameStateManager::defaultCloneFile = "Resources/JSON/Archetype/ClonablObject.json";
const char* const GameStateManager::defaultAutoSaveFile = "Resources/JSON/AutoSave/AutoSave.json";
std::string GameStateManager::archetypeFile = defaultArchetypeFile;
std::string GameStateManager::cloneFile = defaultCloneFile;
std::string GameStateManager::autoSaveFile = defaultAutoSaveFile;

using Engine::GameObject;

namespace
{
    // Every object-file operation holds the input lock while it runs.
    struct InputLock
    {
        InputLock() { InputManager::inputLocked = true; }
        ~InputLock() { InputManager::inputLocked = false; }
    };

    // What the game makes while playing carries the transient mark; these tags are
    // never saved either.
    bool Unsaved(const GameObject* object)
    {
        const std::string& tag = object->tag;
        return object->transient || tag == "NoSave" || tag == "sticky_bullet" || tag == "normal_bullet";
    }

    // A parent writes its whole family, so the whole family's marks are cleared.
    void ClearWritten(GameObject* object)
    {
        object->written = false;
        for (GameObject* child : object->children)
            ClearWritten(child);
        for (GameObject* child : object->releasedChildren)
            ClearWritten(child);
    }

    // Parents first (their children are written inside them), then everything else once.
    // A level save writes what the author made; copies and archetypes take all there is.
    Json::Value WriteObjects(const std::vector<GameObject*>& list, bool levelSave)
    {
        Json::Value root(Json::objectValue);
        auto write = [&](GameObject* object) {
            if (levelSave)
                object->WriteAuthoredJson(root);
            else
                object->WriteJson(root);
        };
        auto parent = [&](GameObject* object) {
            return !object->isChild && (levelSave ? !object->SavedChildren().empty() : object->hasChildren);
        };
        for (GameObject* object : list)
            if (!(levelSave && Unsaved(object)) && parent(object))
                write(object);
        for (GameObject* object : list)
            if (!(levelSave && Unsaved(object)) && !object->written)
                write(object);
        for (GameObject* object : list)
            ClearWritten(object);
        return root;
    }

    // The auto-save folder is not shipped: the first save makes it.
    bool WriteObjectFile(const std::string& path, const Json::Value& document)
    {
        const std::filesystem::path folder = std::filesystem::path(System::NativePath(path)).parent_path();
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::create_directories(folder, ignored);
        return Engine::WriteJsonFile(path, document);
    }

    // Shuts down and drops a list's objects; of those tagged "NotDoverodud" only the
    // first is shut down. The list is taken first, so a shutdown that destroys or
    // creates objects cannot disturb the walk; what it creates goes the same way.
    void ShutdownList(std::vector<GameObject*>& list)
    {
        std::vector<GameObject*> kept;
        while (!list.empty())
        {
            std::vector<GameObject*> taken;
            taken.swap(list);
            for (GameObject* object : taken)
            {
                if (object->tag == "NotDoverodud")
                    kept.push_back(object);
                else
                    object->Shutdown();
            }
        }
        if (!kept.empty())
            kept.front()->Shutdown();
        list.clear();
    }

    void DrawLoadingFrame()
    {
        if (GameStateManager::drawLoadingFrame)
            GameStateManager::drawLoadingFrame();
    }

    // The last read of each kind of object file (level, archetypes, copy) that the game
    // could not read, by where the file really is: what the game shows of it is not what
    // it holds, so no save may replace it. A file that was missing may be saved while it
    // still is (nothing to lose). The next read of that kind replaces the record.
    enum class FileKind { Level, Archetypes, Copy };
    struct Unread
    {
        std::string key;
        std::string reason;
        bool missing = false;
    };
    Unread& LastUnread(FileKind kind)
    {
        static Unread last[3];
        return last[static_cast<int>(kind)];
    }

    std::string FileKey(const std::string& path)
    {
        std::error_code ignored;
        const std::filesystem::path native = System::NativePath(path);
        const std::filesystem::path real = std::filesystem::weakly_canonical(native, ignored);
        return real.empty() ? native.lexically_normal().string() : real.string();
    }

    bool Exists(const std::string& path)
    {
        std::error_code ignored;
        // As the read sees it: a link to nothing is as missing as no file.
        return std::filesystem::status(System::NativePath(path), ignored).type() !=
               std::filesystem::file_type::not_found;
    }

    // One line and false when a save to `path` would replace a file the game could not
    // read. The auto-save snapshot is the editor's own scratch copy and always written.
    bool MayReplace(const std::string& path, const std::string& key)
    {
        if (key == FileKey(GameStateManager::autoSaveFile))
            return true;
        for (FileKind kind : {FileKind::Level, FileKind::Archetypes, FileKind::Copy})
        {
            const Unread& unread = LastUnread(kind);
            if (unread.key != key)
                continue;
            if (unread.missing)
            {
                if (!Exists(path))
                    continue;
                std::printf("Not saving \"%s\": it did not exist when it was loaded and has appeared since, so "
                            "what the game shows is not what it holds; the file keeps its bytes\n",
                            path.c_str());
                return false;
            }
            std::printf("Not saving \"%s\": the game could not read it (it %s), so what it shows is not what the "
                        "file holds; the file keeps its bytes\n",
                        path.c_str(), unread.reason.c_str());
            return false;
        }
        return true;
    }

    // A file that does not parse is read as empty: half an object is worse than none.
    // Its one line names the file and the reason.
    void ReadObjectFile(const std::string& path, Json::Value& root, FileKind kind)
    {
        std::string why;
        Unread unread;
        if (!Engine::ParseJsonFile(path, root, &why))
        {
            unread.missing = why == "does not exist";
            Engine::PrintJsonFileFailure(path, why);
            unread.reason = why;
        }
        else if (!root.isObject())
        {
            std::printf("\"%s\" holds no objects (its root is not an object)\n", path.c_str());
            unread.reason = "holds no objects: its root is not an object";
        }
        if (!unread.reason.empty())
        {
            unread.key = FileKey(path);
            root = Json::Value();
        }
        LastUnread(kind) = unread;
    }

    // What a save writes to `path`, unless that would replace a file the game could not
    // read. Once written, the file holds what the game shows.
    bool SaveObjectFile(const std::string& path, const Json::Value& document)
    {
        const std::string key = FileKey(path);
        if (!MayReplace(path, key) || !WriteObjectFile(path, document))
            return false;
        for (FileKind kind : {FileKind::Level, FileKind::Archetypes, FileKind::Copy})
            if (LastUnread(kind).key == key)
                LastUnread(kind) = Unread();
        return true;
    }

    std::string Printable(const std::string& name)
    {
        std::string out;
        for (const char c : name)
        {
            const unsigned char u = static_cast<unsigned char>(c);
            if (u < 0x20 || u >= 0x7f)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
                out += escaped;
            }
            else
                out += c;
        }
        return out;
    }

    // A name with bytes that are not UTF-8 is kept as it is and written back unchanged;
    // the line says so, since tools and the editor's lists may show it otherwise.
    void CheckNames(const GameObject* object)
    {
        if (!System::IsValidUtf8(object->name))
        {
            Engine::JsonPlace place("object", Printable(object->name));
            Engine::ReportJson("its name is not valid UTF-8; it is kept byte for byte");
        }
        for (const GameObject* child : object->children)
            CheckNames(child);
    }

    // A member that is not an object is read as an object with nothing in it.
    void ReadMember(GameObject* object, Json::Value::const_iterator member, int listMode)
    {
        if (!member->isObject())
        {
            Engine::JsonPlace place("object", member.name());
            Engine::ReportJson("is not an object; read as an empty object");
        }
        Engine::JsonCursor it(*member);
        object->ReadJson(it, listMode);
        CheckNames(object);
    }

    // Every member of the root read in turn into the one object (list mode 2).
    void ReadCopy(const Json::Value& root, GameObject* object)
    {
        if (!root.isObject())
            return;
        for (auto member = root.begin(); member != root.end(); ++member)
            ReadMember(object, member, 2);
    }

    void CollectFamily(GameObject* object, std::vector<GameObject*>& family)
    {
        family.push_back(object);
        for (GameObject* child : object->children)
            CollectFamily(child, family);
    }

    // Gives a copy its id as a name suffix and makes it live.
    GameObject* MakeLiveCopy(GameObject* copy)
    {
        copy->name += std::to_string(copy->id);
        copy->id += 1;
        std::vector<GameObject*> family;
        CollectFamily(copy, family);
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

void GameStateManager::ReleaseRecords()
{
    Records().clear();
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
    const bool known = currentState >= 0 && currentState < static_cast<int>(stateNames.size());
    const std::string name = known ? stateNames[currentState] : "";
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
    ShutdownPendingObjects();

    if (path == "default")
        SetDefaultLevelPath();
    else
        currentFile = path;
    Json::Value root;
    ReadObjectFile(currentFile, root, FileKind::Level);

    // The menu and the two last levels load without the per-object loading frames.
    const bool perObjectFrames = currentState != 0 && currentState != 7 && currentState != 8;
    DrawLoadingFrame();
    if (root.isObject())
    {
        Engine::JsonFileReport report(currentFile);
        for (auto member = root.begin(); member != root.end(); ++member)
        {
            if (perObjectFrames)
                DrawLoadingFrame();
            ReadMember(NewObjectRecord(), member, 1);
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
        DrawLoadingFrame();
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
    const bool ok = SaveObjectFile(currentFile, WriteObjects(objects, true));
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
    return SaveObjectFile(currentFile, root);
}

GameObject* GameStateManager::ReadCloneFile()
{
    InputLock lock;
    currentFile = cloneFile;
    Json::Value root;
    ReadObjectFile(currentFile, root, FileKind::Copy);
    GameObject* object = NewObjectRecord();
    Engine::JsonFileReport report(currentFile);
    ReadCopy(root, object);
    return object;
}

GameObject* GameStateManager::CloneObject(GameObject* object, bool rename)
{
    GameObject* copy = nullptr;
    if (WriteCloneFile(object))
        copy = ReadCloneFile();
    else
    {
        // The clone file still holds the last copy: copy from memory instead.
        InputLock lock;
        Json::Value root(Json::objectValue);
        if (object)
            root = WriteObjects({object}, false);
        copy = NewObjectRecord();
        ReadCopy(root, copy);
    }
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
        // Its children were read as archetypes of their own; they go with it, or the
        // next save would leave them at the root of the file.
        std::vector<GameObject*> family;
        CollectFamily(*found, family);
        for (GameObject* member : family)
        {
            member->Shutdown();
            archetypes.erase(std::remove(archetypes.begin(), archetypes.end(), member), archetypes.end());
        }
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
    const bool ok = SaveObjectFile(currentFile, WriteObjects(archetypes, false));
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
    ReadObjectFile(currentFile, root, FileKind::Archetypes);
    if (!root.isObject())
        return;
    Engine::JsonFileReport report(currentFile);
    for (auto member = root.begin(); member != root.end(); ++member)
        ReadMember(NewObjectRecord(), member, 0);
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
    // Objects destroyed since the last frame's end are shut down too, or their bodies and
    // colliders stay in the physics lists after they are gone.
    ShutdownPendingObjects();
    states.clear();
    stateNames.clear();
}
