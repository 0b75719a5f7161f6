#include "Game/GameComponents.h"

void RegisterGameComponents() {}
void UnregisterGameComponents() {}
