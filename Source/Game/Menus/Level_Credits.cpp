#include "Game/Menus/Level_Credits.h"

void Level_Credits::Initialize() {}

void Level_Credits::Update() {}

void Level_Credits::Shutdown() {}
