#include "Game/Levels/JellyEvolution.h"

void JellyEvolution::Initialize() {}

void JellyEvolution::Update() {}

void JellyEvolution::Shutdown() {}
