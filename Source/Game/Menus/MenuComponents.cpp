#include "Game/Menus/MenuComponents.h"

#include "Engine/Core/ObjectFactory.h"
#include "Game/Menus/Button.h"
#include "Game/Menus/Credits.h"
#include "Game/Menus/FadeInOut.h"

void RegisterMenuComponents()
{
    ObjectFactory::Register<FadeInOut>("FadeInOut");
    ObjectFactory::Register<Credits>("Credits");
    ObjectFactory::Register<Button>("Button");
}

void UnregisterMenuComponents()
{
    for (const char* type : {"FadeInOut", "Credits", "Button"})
        ObjectFactory::RemoveCreator(type);
}
