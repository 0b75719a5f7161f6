#pragma once
#include "Engine/Core/Creator.h"

#include <map>
#include <memory>
#include <string>

// Makes components, objects and engine resources by type name (the class name
// without namespace). Owns its creators.
class ObjectFactory
{
public:
    // A later registration under the same name replaces (and deletes) the earlier creator.
    static void RegisterCreator(const std::string& typeName, Engine::ICreator* creator);
    static Engine::ICreator* FindCreator(const std::string& typeName);
    static void RemoveCreator(const std::string& typeName);

    template <typename T>
    static void Register(const std::string& typeName) { RegisterCreator(typeName, new Engine::TCreator<T>()); }

    // Creates an instance of the named type, or none when no creator knows it.
    static Engine::FBase* Create(const std::string& typeName);

    // Type names in byte order (the editor lists them this way).
    static const std::map<std::string, std::unique_ptr<Engine::ICreator>>& Creators();

private:
    static std::map<std::string, std::unique_ptr<Engine::ICreator>>& Map();
};
