#include "Game/GameComponents.h"

#include "Game/Menus/MenuComponents.h"

void RegisterGameComponents()
{
    RegisterMenuComponents();
}

void UnregisterGameComponents()
{
    UnregisterMenuComponents();
}
