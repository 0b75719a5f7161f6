/*
 * Runs the shared entry steps, weakens the clones and shows the pointer last.
 */
#include "Game/Levels/Level_2_2.h"

#include "Platform/System/Cursor.h"

void Level_2_2::Initialize()
{
    FindPlayer();
    CreateAimSight();
    AddCameraFollow();
    WeakenClones();
    WireCheckpoints();
    System::ShowCursor(true);
}

void Level_2_2::Update()
{
    UpdateAimSight();
}
