#pragma once

// The splash shown at start (the resource lists load while it fades) and the
// loading screen drawn during level loads.
class StartupScreens
{
public:
    static void PlaySplash();
    static void BuildLoadingScreen();
    static void SetLoadingLayer(bool on);
    static void DrawLoadingFrame();
};
