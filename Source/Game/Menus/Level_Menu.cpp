#include "Game/Menus/Level_Menu.h"

void Level_Menu::Initialize() {}

void Level_Menu::Update() {}

void Level_Menu::Shutdown() {}
