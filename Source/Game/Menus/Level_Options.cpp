#include "Game/Menus/Level_Options.h"

void Level_Options::Initialize() {}

void Level_Options::Update() {}

void Level_Options::Shutdown() {}
