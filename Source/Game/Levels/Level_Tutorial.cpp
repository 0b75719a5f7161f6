#include "Game/Levels/Level_Tutorial.h"

void Level_Tutorial::Initialize() {}

void Level_Tutorial::Update() {}

void Level_Tutorial::Shutdown() {}
