#pragma once
#include "Engine/Core/FBase.h"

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
        void WriteJson(Json::Value& root) override;
        // List mode: 0 archetypes, 1 live objects, 2 no list.
        void ReadJson(JsonCursor& member, int listMode);
        using FBase::ReadJson;

        void AddComponent(const std::string& typeName);
        void AddComponentClone(const std::string& typeName);
        void AddComponentSerialized(const std::string& typeName, JsonCursor& member);
        void RemoveComponent(const std::string& typeName);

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
        // The object pass it was last updated in (the run loop's bookkeeping).
        int updatePass = 0;

        // The global object counter.
        static int objectCount;

    private:
        Component* MakeComponent(const std::string& typeName, const char* caller);
        bool Holds(Component* component) const;
        // Whether the component the walk's snapshot has at `index` is still held.
        bool StillHolds(size_t index, Component* component) const;
    };
}
