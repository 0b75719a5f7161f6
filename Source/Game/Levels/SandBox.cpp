#include "Game/Levels/SandBox.h"

void SandBox::Initialize() {}

void SandBox::Update() {}

void SandBox::Shutdown() {}
