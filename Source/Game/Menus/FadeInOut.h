#pragma once
#include "Engine/Core/LevelTransitions.h"

struct ColorRGBA;

// Turns its object's sprite into a black overlay over the camera view that grows
// opaque over about 1.7 seconds; `done` is the signal a level change waits for. It
// keeps no pointers: the sprite and transform are looked up each time.
class FadeInOut : public Engine::IFade
{
public:
    static constexpr float DefaultAlphaStep = 0.01f;
    static constexpr float OverlayZ = 10.0f;

    // Tags the object "fade", puts it at z 10 and makes its sprite transparent black.
    void Initialize() override;
    // Steps the fade while it runs (nothing while paused: there is no paused update).
    void Update() override;
    void WriteJson(Json::Value& json) override;

    // Starts fading and fits the overlay to the "CameraGO" view; the alpha goes on
    // from where it is.
    void StartFade() override;
    // Adds one step below alpha 1; at or above 1 the fade is done.
    void StepFade();

    bool IsFading() const override { return fading; }
    bool IsDone() const override { return done; }

    bool fading = false;
    bool done = false;
    float alphaStep = DefaultAlphaStep;

private:
    ColorRGBA* OverlayColour() const;
};
