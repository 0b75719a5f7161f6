#include "Game/Levels/BlobExperiment.h"

void BlobExperiment::Initialize() {}

void BlobExperiment::Update() {}

void BlobExperiment::Shutdown() {}
