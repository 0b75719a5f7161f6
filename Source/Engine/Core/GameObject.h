#pragma once
#include "Engine/Core/FBase.h"

#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

namespace Engine
{
    class Component;
    class ATransformComp;
    class JsonCursor;

    // Components of one object keyed by type name, in the order they were added.
    using ComponentMap = std::vector<std::pair<std::string, Component*>>;

    // A named, tagged bag of components, at most one per type name. The object owns
    // its components; the GameStateManager owns the object.
    class GameObject : public FBase
    {
    public:
        // "GameObject" becomes "GameObject" + id; any other name is kept.
        explicit GameObject(const std::string& name = "GameObject");
        ~GameObject() override;

        void Initialize() override;
        void Update() override;
        void Shutdown() override;
        // Everything as it stands: what copies and archetypes carry.
        void WriteJson(Json::Value& root) override;
        // What a level save keeps: the author's components and values, without what the
        // next load makes again by itself (components marked transient), with the
        // sections kept by KeepAuthoredSection and the family as the author made it.
        void WriteAuthoredJson(Json::Value& root);
        // List mode: 0 archetypes, 1 live objects, 2 no list.
        void ReadJson(JsonCursor& member, int listMode);
        using FBase::ReadJson;

        void AddComponent(const std::string& typeName);
        void AddComponentClone(const std::string& typeName);
        void AddComponentSerialized(const std::string& typeName, JsonCursor& member);
        // Taking out a component the file gave keeps its section for level saves.
        void RemoveComponent(const std::string& typeName);

        // Called before the game changes, while the level starts, a value of the
        // author's that the next load would otherwise read back changed: the level save
        // writes the section as it is now. Once per type; transient components have none.
        void KeepAuthoredSection(const std::string& typeName);
        // The author (the editor) added, edited or removed the component: a level save
        // writes it as it stands, or not at all once it is gone.
        void TakeAsAuthored(const std::string& typeName);
        // Whether the component a walk's snapshot has at `index` is still held.
        bool StillHolds(size_t index, Component* component) const;
        // A level save already writes the component as it stands (TakeAsAuthored would
        // change nothing).
        bool SavedAsItStands(const std::string& typeName) const;
        // The children move on their own from now on, but a level save still writes them
        // inside this object, as the author made the family.
        void ReleaseChildren();
        // The children a level save writes inside this object.
        std::vector<GameObject*> SavedChildren() const;

        std::string GetName() const override { return name; }
        void SetName(const std::string& newName) { name = newName; }
        const std::string& GetTag() const { return tag; }
        void SetTag(const std::string& newTag) { tag = newTag; }

        ComponentMap GetComponents() const { return components; }
        Component* FindComponent(const std::string& typeName) const;

        // First component in map order whose dynamic type is T or derives from it.
        template <typename T>
        T* GetComponent() const
        {
            for (const auto& entry : components)
                if (T* found = dynamic_cast<T*>(entry.second))
                    return found;
            return nullptr;
        }

        ComponentMap components;
        ATransformComp* transform = nullptr;
        GameObject* parent = nullptr;
        std::vector<GameObject*> children;
        bool hasChildren = false;
        bool isChild = false;
        std::string name;
        std::string tag = "dummy";
        int EType = 0;
        bool written = false;
        // Made while playing (spawned children, effects); a level save never writes it.
        bool transient = false;
        int id = 0;
        // Read from an object file: what the file gave is the author's, what code adds
        // afterwards (a level state, a sibling's Initialize) is made again at every load.
        bool readFromFile = false;
        // Sections of the author's kept for level saves, by component type name.
        std::vector<std::pair<std::string, Json::Value>> authoredSections;
        // Children let go by ReleaseChildren.
        std::vector<GameObject*> releasedChildren;
        // The object pass it was last updated in (the run loop's bookkeeping).
        int updatePass = 0;
        // Goes up whenever the component list changes (a component added, removed or
        // replaced, all shut down): a handle that looked at the list at the same count
        // knows its answer still stands.
        unsigned changes = 0;

        // The global object counter.
        static int objectCount;

    private:
        // `fromFile`: a failure is one of the file's lines, summed up with its kind.
        Component* MakeComponent(const std::string& typeName, const char* caller, bool fromFile);
        void Write(Json::Value& root, bool asAuthored);
        const Json::Value* AuthoredSection(const std::string& typeName) const;
        const Json::Value* AuthoredSectionOf(const Component* component) const;
        bool Holds(Component* component) const;
    };
}
