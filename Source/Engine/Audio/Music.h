#pragma once
#include "Engine/Core/Component.h"
#include "Platform/Audio/AudioLibrary.h"

#include <string>
#include <vector>

class AudioVoice;

namespace Engine
{
    // A level's looping music. It starts while the level file is read and stops when
    // its object shuts down.
    class Music : public Component
    {
    public:
        static constexpr const char* DefaultMusicName = "Jelly";
        static constexpr float InspectorListHeight = 300.0f;

        // Starts "Jelly" at full volume when the level gave no music that plays.
        void Initialize() override;
        void Shutdown() override;
        void ReadJson(JsonCursor& it) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;

        // Replaces the playing music; a name that no loaded music bears changes nothing.
        void ChangeMusic(const std::string& name);
        // What the inspector's pause button does: toggles the voice's paused flag and the channel.
        void TogglePause();

        // The pool voice, while it is still the one this component was given (the pool
        // may have handed it to another sound once this music's channel was lost).
        AudioVoice* OwnVoice() const;

        std::vector<std::string> MusicNamme;  // the first one plays
        AudioVoice* voice = nullptr;
        FMOD::Channel voiceChannel;  // the channel the voice had when this music started
        bool started = false;
        float InitialVolum = 0.5f;  // clamped to 0..1 when applied
        int Amount_of_music = 0;    // how many names ReadJson takes

    private:
        // Starts the music on a pool voice at the clamped InitialVolum (or full volume), looping.
        void Start(const std::string& name, bool applyInitialVolume);
        void StopOwnVoice();
    };
}
