/*
 * Adds four menu component types to the ObjectFactory under string names and takes them out again
 * by the same names.
 */
#include "Game/Menus/MenuComponents.h"

#include "Engine/Core/ObjectFactory.h"
#include "Game/Menus/Button.h"
#include "Game/Menus/Credits.h"
#include "Game/Menus/FadeInOut.h"
#include "Game/Menus/pause_menu.h"

void RegisterMenuComponents()
{
    ObjectFactory::Register<FadeInOut>("FadeInOut");
    ObjectFactory::Register<Credits>("Credits");
    ObjectFactory::Register<Button>("Button");
    ObjectFactory::Register<pause_menu>("pause_menu");
}

void UnregisterMenuComponents()
{
    // Keep in step with the names registered above: a type left out here keeps its creator.
    for (const char* type : {"FadeInOut", "Credits", "Button", "pause_menu"})
        ObjectFactory::RemoveCreator(type);
}
