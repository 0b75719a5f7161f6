#include "Game/GameStates.h"

void RegisterGameStates() {}
