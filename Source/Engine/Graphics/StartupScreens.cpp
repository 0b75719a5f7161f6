#include "Engine/Graphics/StartupScreens.h"

#include "Engine/Core/ResourceClasses/TextureLoader.h"

void StartupScreens::PlaySplash()
{
    Engine::TextureLoader::LoadAnimations();
}

void StartupScreens::BuildLoadingScreen() {}
void StartupScreens::SetLoadingLayer(bool on) {}
void StartupScreens::DrawLoadingFrame() {}
