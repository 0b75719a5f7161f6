#include "Game/Levels/EngineExperiment.h"

void EngineExperiment::Initialize() {}

void EngineExperiment::Update() {}

void EngineExperiment::Shutdown() {}
