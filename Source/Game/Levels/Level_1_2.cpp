#include "Game/Levels/Level_1_2.h"

void Level_1_2::Initialize() {}

void Level_1_2::Update() {}

void Level_1_2::Shutdown() {}
