/*
 * Maps type names to the creators that build them; registering hands a creator over to the map,
 * and Create returns null for an unknown name.
 */
#include "Engine/Core/ObjectFactory.h"

std::map<std::string, std::unique_ptr<Engine::ICreator>>& ObjectFactory::Map()
{
    // Built on first use, so creators can be registered during static initialisation.
    static std::map<std::string, std::unique_ptr<Engine::ICreator>> creators;
    return creators;
}

void ObjectFactory::RegisterCreator(const std::string& typeName, Engine::ICreator* creator)
{
    // Registering a name again deletes its former creator.
    Map()[typeName].reset(creator);
}

Engine::ICreator* ObjectFactory::FindCreator(const std::string& typeName)
{
    auto found = Map().find(typeName);
    return found == Map().end() ? nullptr : found->second.get();
}

void ObjectFactory::RemoveCreator(const std::string& typeName)
{
    Map().erase(typeName);
}

Engine::FBase* ObjectFactory::Create(const std::string& typeName)
{
    Engine::ICreator* creator = FindCreator(typeName);
    return creator ? creator->Create() : nullptr;
}

const std::map<std::string, std::unique_ptr<Engine::ICreator>>& ObjectFactory::Creators()
{
    return Map();
}
