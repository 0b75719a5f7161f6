#include "Game/Levels/Level_2_2.h"

void Level_2_2::Initialize() {}

void Level_2_2::Update() {}

void Level_2_2::Shutdown() {}
