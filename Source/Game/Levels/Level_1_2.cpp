/*
 * Runs the shared entry steps with weakened clones, then updates the aim sight each frame.
 */
#include "Game/Levels/Level_1_2.h"

void Level_1_2::Initialize()
{
    FindPlayer();
    CreateAimSight();
    AddCameraFollow();
    WeakenClones();
    WireCheckpoints();
}

void Level_1_2::Update()
{
    UpdateAimSight();
}
