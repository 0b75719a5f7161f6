#include "Engine/Audio/NewAudioManager.h"

void NewAudioManager::Initialize() {}
void NewAudioManager::Update() {}
void NewAudioManager::Release() {}
void NewAudioManager::RemoveCreators() {}
