#include "Game/Levels/Level_0.h"

void Level_0::Initialize() {}

void Level_0::Update() {}

void Level_0::Shutdown() {}
