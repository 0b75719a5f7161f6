#pragma once
#include "Engine/Core/GameObject.h"

// The component an object keeps under `typeName`, as T; none when the object, the
// component or the type is missing. Enemies look up their siblings and the hero's
// parts this way once, in Initialize.
template <typename T>
T* EnemyPart(const Engine::GameObject* object, const char* typeName)
{
    return object ? dynamic_cast<T*>(object->FindComponent(typeName)) : nullptr;
}
