#pragma once
#include "Engine/Core/Component.h"
#include "Platform/Audio/AudioLibrary.h"

#include <string>

namespace Engine
{
    class LoadedSounds;

    // A named sound effect that a level places on an object and the editor plays on
    // request, on a channel of its own (not a pool voice).
    class SoundEffect : public Component
    {
    public:
        static constexpr const char* DefaultSoundName = "Default Sound";
        static constexpr int NameFieldBytes = 30;

        void Initialize() override;
        // Serves a play request (play mode only, so a request made in the editor
        // sounds when the editor is switched off).
        void Update() override;
        void Shutdown() override;
        void ReadJson(JsonCursor& it) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;

        // What the inspector's buttons do. Play stops the channel and toggles the request,
        // so a second press before the next play-mode frame withdraws it.
        void PressPlay();
        void TogglePause();
        void ToggleMute();

        std::string SoundEffectNamme;
        LoadedSounds* sound = nullptr;
        FMOD::Channel channel;
        bool playRequest = false;
        float InitialVolum = 0.5f;  // applied only when within 0..1

    private:
        char nameField[NameFieldBytes] = {};
        bool editingName = false;
    };
}
