#include "Game/Levels/Spine_demo.h"

void Spine_demo::Initialize() {}

void Spine_demo::Update() {}

void Spine_demo::Shutdown() {}
