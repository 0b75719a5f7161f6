/*
 * Queues a component's owner object for destruction, or just marks the object list changed when
 * there is none.
 */
#include "Game/Player/DestroyOwnerObject.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameStateManager.h"

void DestroyOwnerObject(Engine::Component* component)
{
    if (component && component->owner)
        GameStateManager::DestroyObject(component->owner);
    else
        GameStateManager::objectListChanged = true;
}
