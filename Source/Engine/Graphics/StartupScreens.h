#pragma once

// The two screens drawn outside the frame loop: the splash at start (the resource
// lists load while its logos fade) and the loading screen drawn while a level file
// is read. Both show at most one frame per game step: the splash sleeps out the rest
// of a step when the swap returns sooner (no vsync), the loading screen leaves out the
// frames that come sooner. A closed window or a stop signal ends the splash at once
// and shows no more loading frames.
class StartupScreens
{
public:
    // Two logos fade in and out, then a picture blinks until Space (or A / Start on a
    // controller) is pressed, then everything fades out.
    static void RunSplashScreen();
    // The loading screen's objects and the HUD camera, which stays the HUD camera for
    // the whole run.
    static void BuildLoadingScreen();
    // One frame of the loading screen; mode 0 is the only mode.
    static void DrawLoadingFrame(int mode);
    static void DrawLoadingFrame() { DrawLoadingFrame(0); }
    // Shows or hides the loading screen's layer (1) of the HUD camera, when there is one.
    // Shown, the next loading frame is drawn whenever it comes.
    static void SetLoadingLayer(bool on);

    // When set, runs after each swap of these screens (tests time their frames).
    static void (*afterSwap)();

    // Loads the music and sound-effect lists during the second logo's fade-out; set by
    // the audio side (nothing is loaded while it is none).
    static void (*loadSoundLists)();

    // The HUD layer that holds the loading screen.
    static constexpr int LoadingLayer = 1;
};
