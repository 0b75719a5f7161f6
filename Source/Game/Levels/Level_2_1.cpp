#include "Game/Levels/Level_2_1.h"

void Level_2_1::Initialize() {}

void Level_2_1::Update() {}

void Level_2_1::Shutdown() {}
