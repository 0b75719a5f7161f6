#include "Engine/Core/GameObject.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentSnapshot.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/JsonReport.h"
#include "Engine/Core/ObjectFactory.h"

#include <algorithm>
#include <cstdio>

namespace Engine
{
    int GameObject::objectCount = 0;

    GameObject::GameObject(const std::string& givenName)
        : name(givenName)
    {
        id = objectCount++;
        if (givenName == "GameObject")
            name = "GameObject" + std::to_string(id);
    }

    GameObject::~GameObject()
    {
        // Components still listed here are freed without a Shutdown call; after Shutdown the list
        // is empty and nothing is left to free.
        for (auto& entry : components)
            delete entry.second;
    }

    bool GameObject::Holds(Component* component) const
    {
        return std::any_of(components.begin(), components.end(),
                           [&](const auto& entry) { return entry.second == component; });
    }

    // Components only leave the list or join it at the end, so one not yet moved is
    // found at its place without a search.
    bool GameObject::StillHolds(size_t index, Component* component) const
    {
        // In a list A, B, C where A was removed, C is now at 1 instead of 2, so the quick test
        // fails and the search finds it.
        return (index < components.size() && components[index].second == component) || Holds(component);
    }

    void GameObject::Initialize()
    {
        const ComponentSnapshot present(components);
        for (size_t i = 0; i < present.Size(); ++i)
            if (StillHolds(i, present[i]))
                present[i]->Initialize();
    }

    void GameObject::Update()
    {
        if (components.empty())
            return;
        const ComponentSnapshot present(components);
        for (size_t i = 0; i < present.Size(); ++i)
        {
            if (components.empty())
                return; // the component's update shut this object down (a level load)
            Component* c = present[i];
            if (!StillHolds(i, c) || !c->active)
                continue;
            if (GameStateManager::paused)
                c->PausedUpdate();
            else
                c->Update();
        }
    }

    void GameObject::Shutdown()
    {
        ComponentMap present;
        present.swap(components);
        ++changes;
        transform = nullptr;
        authoredSections.clear();
        releasedChildren.clear();
        for (const auto& entry : present)
        {
            entry.second->Shutdown();
            ReleaseLater(entry.second);
        }
        // A shutdown may have added components; they go the same way.
        while (!components.empty())
        {
            ComponentMap late;
            late.swap(components);
            ++changes;
            for (const auto& entry : late)
            {
                entry.second->Shutdown();
                ReleaseLater(entry.second);
            }
        }
    }

    Component* GameObject::FindComponent(const std::string& typeName) const
    {
        for (const auto& entry : components)
            if (entry.first == typeName)
                return entry.second;
        return nullptr;
    }

    Component* GameObject::MakeComponent(const std::string& typeName, const char* caller, bool fromFile)
    {
        FBase* made = ObjectFactory::Create(typeName);
        // The cast gives null both when the factory made nothing and when it made something else;
        // deleting null below does nothing.
        Component* component = dynamic_cast<Component*>(made);
        if (!component)
        {
            delete made;  // a type the factory makes that is no component ("Shader", "Mesh")
            // Read from a file, it is one of the file's lines, summed up with its kind.
            if (fromFile)
                ReportJson("Error adding component: " + typeName + " GameObject Function " + caller);
            else
            {
                std::printf("Error adding component: %s\n", typeName.c_str());
                std::printf("GameObject Function %s\n", caller);
            }
            return nullptr;
        }
        component->owner = this;
        return component;
    }

    void GameObject::AddComponent(const std::string& typeName)
    {
        if (FindComponent(typeName))
            return;
        Component* component = MakeComponent(typeName, "AddComponent", false);
        if (!component)
            return;
        component->transient = readFromFile;
        components.emplace_back(typeName, component);
        ++changes;
        if (typeName == "ATransformComp")
            transform = static_cast<ATransformComp*>(component);
        component->Initialize();
    }

    void GameObject::AddComponentClone(const std::string& typeName)
    {
        if (FindComponent(typeName))
            return;
        Component* component = MakeComponent(typeName, "AddComponentClone", false);
        if (!component)
            return;
        component->transient = readFromFile;
        components.emplace_back(typeName, component);
        ++changes;
        if (typeName == "ATransformComp")
            transform = static_cast<ATransformComp*>(component);
    }

    void GameObject::AddComponentSerialized(const std::string& typeName, JsonCursor& member)
    {
        Component* component = MakeComponent(typeName, "AddComponentSerialized", true);
        if (!component)
            return;
        // A second section of one type (several objects read into one) replaces the
        // first; the first is not yet initialised, so it is only freed.
        auto existing = std::find_if(components.begin(), components.end(),
                                     [&](const auto& entry) { return entry.first == typeName; });
        if (existing != components.end())
        {
            ReleaseLater(existing->second);
            existing->second = component;
        }
        else
            components.emplace_back(typeName, component);
        ++changes;
        component->ReadJson(member);
    }

    void GameObject::RemoveComponent(const std::string& typeName)
    {
        auto found = std::find_if(components.begin(), components.end(),
                                  [&](const auto& entry) { return entry.first == typeName; });
        if (found == components.end())
            return;
        Component* component = found->second;
        if (readFromFile)
            KeepAuthoredSection(typeName);
        components.erase(found);
        ++changes;
        if (component == transform)
            transform = nullptr;
        component->Shutdown();
        // Kept alive until the frame ends: a caller up the stack may still use it.
        ReleaseLater(component);
    }

    const Json::Value* GameObject::AuthoredSection(const std::string& typeName) const
    {
        for (const auto& entry : authoredSections)
            if (entry.first == typeName)
                return &entry.second;
        return nullptr;
    }

    const Json::Value* GameObject::AuthoredSectionOf(const Component* component) const
    {
        for (const auto& entry : components)
            if (entry.second == component)
                return AuthoredSection(entry.first);
        return nullptr;
    }

    // Stores the component's settings as they are at this moment. Nothing is stored for a
    // transient component, or when a section of the type is already kept, so the first one kept
    // stays.
    void GameObject::KeepAuthoredSection(const std::string& typeName)
    {
        Component* component = FindComponent(typeName);
        if (!component || component->transient || AuthoredSection(typeName))
            return;
        Json::Value written;
        component->WriteJson(written);
        // A component that writes nothing under its own type name leaves no section to keep.
        if (written.isObject() && written.isMember(typeName))
            authoredSections.emplace_back(typeName, written[typeName]);
    }

    // Makes the present state count as the authored one: the component is no longer transient and
    // the kept section goes, so the next authored write takes the live settings. If the component
    // is gone, its type drops out of that write.
    void GameObject::TakeAsAuthored(const std::string& typeName)
    {
        if (Component* component = FindComponent(typeName))
            component->transient = false;
        authoredSections.erase(std::remove_if(authoredSections.begin(), authoredSections.end(),
                                              [&](const auto& entry) { return entry.first == typeName; }),
                               authoredSections.end());
    }

    bool GameObject::SavedAsItStands(const std::string& typeName) const
    {
        const Component* component = FindComponent(typeName);
        return component && !component->transient && !AuthoredSection(typeName);
    }

    // Unlinks the children but remembers them, so an authored write still puts the live ones under
    // this object. Null entries are dropped.
    void GameObject::ReleaseChildren()
    {
        for (GameObject* child : children)
        {
            if (!child)
                continue;
            child->parent = nullptr;
            releasedChildren.push_back(child);
        }
        children.clear();
        hasChildren = false;
    }

    std::vector<GameObject*> GameObject::SavedChildren() const
    {
        std::vector<GameObject*> saved = hasChildren ? children : std::vector<GameObject*>();
        // A released child destroyed since is no longer part of the level.
        for (GameObject* child : releasedChildren)
            if (GameStateManager::IsLive(child))
                saved.push_back(child);
        return saved;
    }

    void GameObject::WriteJson(Json::Value& root)
    {
        Write(root, false);
    }

    void GameObject::WriteAuthoredJson(Json::Value& root)
    {
        Write(root, true);
    }

    // The plain write gives the object as it stands. The authored one skips transient components
    // and those with a kept section, then adds the kept sections, so an authored component removed
    // by running code is still saved.
    void GameObject::Write(Json::Value& root, bool asAuthored)
    {
        Json::Value& me = root[name];
        me["EType"] = EType;
        me["Name"] = name;
        me["ObjectTag"] = tag;
        const ComponentSnapshot present(components);
        for (size_t i = 0; i < present.Size(); ++i)
        {
            if (asAuthored && (present[i]->transient || AuthoredSectionOf(present[i])))
                continue;
            // Indexing creates the member as null, so it is taken out again when no section was
            // written. The reference is fetched anew in each pass because that removal ends it.
            Json::Value& sections = me["ZComponents"];
            present[i]->WriteJson(sections);
            if (sections.isNull())
                me.removeMember("ZComponents"); // nothing wrote a section
        }
        if (asAuthored)
            for (const auto& kept : authoredSections)
                me["ZComponents"][kept.first] = kept.second;
        std::vector<GameObject*> family;
        if (asAuthored)
            family = SavedChildren();
        else if (hasChildren)
            family = children;
        for (GameObject* child : family)
            child->Write(me["Childs"], asAuthored);
        written = true;
    }

    namespace
    {
        // The name the object's members give, for the lines about it before it is read.
        std::string NameAhead(JsonCursor it, const std::string& fallback)
        {
            for (; !it.AtEnd(); it.Next())
                if (it.Key() == "Name" && it.Value().isString())
                    return it.Value().asString();
            return fallback;
        }

        // A section is an object of settings, or 0 for a component that stores none.
        bool IsSection(const Json::Value& v)
        {
            // Arrays and null pass as well, and 0.0 counts like 0; a string or a number such as 5
            // does not.
            return v.isObject() || v.isArray() || v.isNull() || (v.isNumeric() && v.asDouble() == 0.0);
        }
    }

    // The steps follow the order Childs, EType, Name, ObjectTag, ZComponents, which is jsoncpp's
    // sorted key order; one cursor passes through them all, so they cannot be swapped freely. A
    // listMode of 1 puts the object and its children among the live objects, 0 among the
    // archetypes, and another value in neither list.
    void GameObject::ReadJson(JsonCursor& it, int listMode)
    {
        ++objectCount;
        readFromFile = true;
        if (listMode == 1)
            GameStateManager::objects.push_back(this);
        else if (listMode == 0)
            GameStateManager::archetypes.push_back(this);

        // The cursor is passed by value, so looking ahead for the name does not move `it`.
        JsonPlace place("object", NameAhead(it, name));
        if (!it.AtEnd() && !it.Value().isInt() && it.Key() == "Childs")
        {
            const Json::Value& childs = it.Value();
            if (childs.isObject())
            {
                for (auto c = childs.begin(); c != childs.end(); ++c)
                {
                    GameObject* child = GameStateManager::NewObjectRecord();
                    JsonCursor childMembers(*c);
                    child->ReadJson(childMembers, listMode);
                    child->parent = this;
                    child->isChild = true;
                    children.push_back(child);
                    hasChildren = true;
                }
            }
            else
                ReportJson("\"Childs\" is not an object of children; none are read");
            it.Next();
        }

        int type = EType;
        ReadJsonObjectType(it, type);
        // A type other than 0 or 1 is reported and the object keeps the EType it had.
        if (type == 0 || type == 1)
            EType = type;
        else
            ReportJson("Error on JSon with the type of GO Write correctly to solve it");

        // Replaces the number given by the constructor. It is taken after the children, whose
        // reads raise the counter too.
        id = objectCount;
        ReadJsonString(it, name);
        ReadJsonString(it, tag);

        if (!it.AtEnd())
        {
            const Json::Value& sections = it.Value();
            if (sections.isObject())
            {
                for (auto s = sections.begin(); s != sections.end(); ++s)
                {
                    JsonPlace component("component", s.name());
                    // A wrong section is reported, but its component is still made and given the
                    // section to read.
                    if (!IsSection(*s))
                        ReportJson("the section is not an object; the component keeps its defaults");
                    JsonCursor section(*s);
                    AddComponentSerialized(s.name(), section);
                }
            }
            else
                ReportJson("\"ZComponents\" is not an object of sections; the object gets no components");
            it.Next();
        }
        // Set here because AddComponentSerialized does not do it; an object with no such component
        // ends up with null.
        transform = dynamic_cast<ATransformComp*>(FindComponent("ATransformComp"));
    }
}
