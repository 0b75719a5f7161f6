#include "Game/Menus/Level_Controls.h"

void Level_Controls::Initialize() {}

void Level_Controls::Update() {}

void Level_Controls::Shutdown() {}
