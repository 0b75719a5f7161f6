#pragma once
#include "Engine/Core/GameObject.h"

// The component an object keeps under `typeName`, as T; none when the object, the
// component or the type is missing.
template <typename T>
T* ComponentOf(const Engine::GameObject* object, const char* typeName)
{
    return object ? dynamic_cast<T*>(object->FindComponent(typeName)) : nullptr;
}
