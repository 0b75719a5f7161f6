#include "Game/Menus/Level_Select.h"

void Level_Select::Initialize() {}

void Level_Select::Update() {}

void Level_Select::Shutdown() {}
