/*
 * Plays one named sound effect on the component's own channel, outside the voice pool. ReadJson or
 * the inspector resolves a name to a loaded sound, PressPlay only raises a request, and the next
 * Update starts the sound in the sound-effect group. Pause and mute act directly on the channel.
 */
#include "Engine/Audio/SoundEffect.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ResourceClasses/SoundEffectLoader.h"

#include <imgui.h>

#include <cstring>

namespace Engine
{
    namespace
    {
        bool WithinUnit(float volume) { return volume >= 0.0f && volume <= 1.0f; }
    }

    void SoundEffect::Initialize()
    {
        // Keeps the sound ReadJson found. After an unknown name the default plays, while
        // SoundEffectNamme keeps the name from the file for WriteJson.
        if (!sound)
            sound = SoundEffectLoader::FindSoundEffect(DefaultSoundName);
        playRequest = false;
    }

    void SoundEffect::Update()
    {
        if (!playRequest)
            return;
        FMOD::System* system = NewAudioManager::system;
        if (sound && sound->sound && system)
        {
            NewAudioManager::CheckResult(system->playSound(sound->sound, nullptr, false, &channel));
            NewAudioManager::CheckResult(channel.setChannelGroup(NewAudioManager::soundEffectGroup));
            channel.setMode(FMOD_LOOP_OFF);
            // Outside 0..1 the channel keeps the library's own volume.
            if (WithinUnit(InitialVolum))
                channel.setVolume(InitialVolum);
        }
        // Cleared even when nothing could play, so a request does not linger until a sound turns
        // up.
        playRequest = false;
    }

    void SoundEffect::Shutdown() { sound = nullptr; }

    void SoundEffect::ReadJson(JsonCursor& it)
    {
        ReadJsonFloat(it, InitialVolum);
        ReadJsonString(it, SoundEffectNamme);
        sound = SoundEffectLoader::FindSoundEffect(SoundEffectNamme);
    }

    void SoundEffect::WriteJson(Json::Value& json)
    {
        json["SoundEffect"]["InitialVolum"] = static_cast<double>(InitialVolum);
        json["SoundEffect"]["SoundEffectNamme"] = SoundEffectNamme;
    }

    void SoundEffect::Inspect()
    {
        // Shows the loaded sound's name except while it is being typed over.
        if (!editingName)
        {
            std::memset(nameField, 0, sizeof nameField);
            // Copies at most 29 characters; the zeroed last byte ends the string, and longer names
            // are cut.
            if (sound)
                std::strncpy(nameField, sound->name.c_str(), NameFieldBytes - 1);
        }
        ImGui::InputText("Change the Music", nameField, NameFieldBytes);
        editingName = ImGui::IsItemActive();
        const Uint8* keys = InputManager::keyboardState;
        if (keys && keys[SDL_SCANCODE_RETURN] && !InputManager::inputLocked)
        {
            // A name that is not found changes nothing, and the loaded name returns to the field
            // once editing ends.
            if (LoadedSounds* found = SoundEffectLoader::FindSoundEffect(nameField))
            {
                sound = found;
                SoundEffectNamme = nameField;
            }
        }

        if (ImGui::DragFloat("Volume", &InitialVolum, 0.01f, 0.0f, 1.0f, "%.3f") && WithinUnit(InitialVolum))
            channel.setVolume(InitialVolum);

        if (ImGui::Button("Play"))
            PressPlay();
        ImGui::SameLine();
        if (ImGui::Button("Pause And UnPause"))
            TogglePause();
        ImGui::SameLine();
        if (ImGui::Button("Mute"))
            ToggleMute();
    }

    void SoundEffect::PressPlay()
    {
        // Stopped on either press, so withdrawing a request also silences the sound.
        channel.stop();
        playRequest = !playRequest;
    }

    void SoundEffect::TogglePause()
    {
        bool paused = false;
        // The query fails on a channel without a sound, and the button then does nothing.
        if (channel.getPaused(&paused) == FMOD_OK)
            channel.setPaused(!paused);
    }

    void SoundEffect::ToggleMute()
    {
        bool mute = false;
        if (channel.getMute(&mute) == FMOD_OK)
            channel.setMute(!mute);
    }
}
