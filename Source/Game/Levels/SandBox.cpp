/*
 * Adds the camera follow and shows the pointer, without a player lookup or aim sight.
 */
#include "Game/Levels/SandBox.h"

#include "Platform/System/Cursor.h"

void SandBox::Initialize()
{
    AddCameraFollow();
    System::ShowCursor(true);
}
