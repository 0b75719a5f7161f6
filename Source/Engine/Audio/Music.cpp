/*
 * Plays one looping music per component on a voice borrowed from the NewAudioManager pool.
 * ReadJson starts the level's first name, and Initialize falls back to the default when no voice
 * came of that. The component remembers both the voice and the channel it had at the start. Later
 * volume, pause, save and stop operations go through OwnVoice, which compares the two.
 */
#include "Engine/Audio/Music.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/JsonReport.h"
#include "Engine/Core/ResourceClasses/MusicLoader.h"

#include <imgui.h>

#include <algorithm>

namespace Engine
{
    namespace
    {
        float Clamp01(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
    }

    // The pool writes a new channel into a voice when it plays another sound, so a differing
    // channel means the voice is no longer this component's. After a failed play both channels are
    // empty and still match, which is why callers also test own->channel.
    AudioVoice* Music::OwnVoice() const
    {
        return voice && voice->channel == voiceChannel ? voice : nullptr;
    }

    void Music::StopOwnVoice()
    {
        // A voice handed on to another sound is that sound's now: leave it alone.
        if (AudioVoice* own = OwnVoice())
            NewAudioManager::Stop(own);
        voice = nullptr;
        voiceChannel = FMOD::Channel();
    }

    // Overwrites the held voice without stopping it, so a caller that may already hold one calls
    // StopOwnVoice first.
    void Music::Start(const std::string& name, bool applyInitialVolume)
    {
        voice = NewAudioManager::PlayMusic(NewAudioManager::GetMusic(name), 1.0f);
        voiceChannel = voice ? voice->channel : FMOD::Channel();
        if (voice && voice->channel && applyInitialVolume)
        {
            voice->volume = Clamp01(InitialVolum);
            voice->channel.setVolume(voice->volume);
            voice->channel.setLoopCount(-1);
        }
    }

    void Music::Initialize()
    {
        // A voice from ReadJson is kept. The default name is appended, so a name that failed to
        // play stays first and is still the one WriteJson saves.
        if (!voice)
        {
            MusicNamme.push_back(DefaultMusicName);
            Start(DefaultMusicName, false);
        }
        started = true;
    }

    void Music::Shutdown()
    {
        StopOwnVoice();
        MusicNamme.clear();
    }

    void Music::ReadJson(JsonCursor& it)
    {
        Amount_of_music = 1;
        ReadJsonInt(it, Amount_of_music);
        ReadJsonFloat(it, InitialVolum);
        // Takes at most what the list holds, whatever the count says.
        ReadJsonStringList(it, Amount_of_music, MusicNamme);
        if (MusicNamme.empty())
            return;
        // With no music list loaded (the audio is off) every name is unknown: no news.
        if (!musicLoader.sounds.empty() && !MusicLoader::FindMusic(MusicNamme.front()))
            ReportJson("no music \"" + MusicNamme.front() + "\" is loaded; the default music plays instead");
        StopOwnVoice();  // read twice: the first music must not play on unheld
        Start(MusicNamme.front(), true);
    }

    void Music::WriteJson(Json::Value& json)
    {
        Amount_of_music = 1;
        // Saves the volume in use: default music started at 1 is saved as 1, even if InitialVolum
        // still said 0.5.
        if (AudioVoice* own = OwnVoice())
            InitialVolum = own->volume;
        Json::Value& section = json["Music"];
        section["Amount_of_music"] = 1;
        section["InitialVolum"] = static_cast<double>(InitialVolum);
        section["MusicNamme"] = Json::Value(Json::arrayValue);
        if (!MusicNamme.empty())
            section["MusicNamme"][0] = MusicNamme.front();
    }

    void Music::ChangeMusic(const std::string& name)
    {
        // Checked before anything is touched, so an unknown name leaves the current music playing.
        if (!NewAudioManager::GetMusic(name))
            return;
        MusicNamme.assign(1, name);
        StopOwnVoice();
        Start(name, true);
    }

    void Music::Inspect()
    {
        ImGui::Text("Music Playing");
        for (const std::string& name : MusicNamme)
            ImGui::BulletText("%s", name.c_str());

        if (ImGui::TreeNode("Add Music:"))
        {
            ImGui::Separator();
            ImGui::Text(" ");
            ImGui::Text("Select Component:");
            ImGui::BeginChild("Select the component to delete", ImVec2(0.0f, InspectorListHeight));
            int index = 0;
            for (const auto& music : musicLoader.sounds)
            {
                // The index keeps button IDs apart when two records share a name.
                ImGui::PushID(index++);
                if (ImGui::Button(("Add the Music: " + music->name).c_str()))
                    ChangeMusic(music->name);
                ImGui::PopID();
            }
            ImGui::EndChild();
            ImGui::TreePop();
        }

        // Fetched after the buttons, because ChangeMusic may just have replaced the voice.
        AudioVoice* own = OwnVoice();
        // The slider's limits bind dragging but not typed values, so a typed 1.5 lands in
        // InitialVolum without reaching the voice.
        if (ImGui::DragFloat("Volume", &InitialVolum, 0.01f, 0.0f, 1.0f, "%.3f") && own && own->channel &&
            InitialVolum >= 0.0f && InitialVolum <= 1.0f)
        {
            own->volume = InitialVolum;
            own->channel.setVolume(InitialVolum);
        }

        if (ImGui::Button("Pause And UnPause"))
            TogglePause();
    }

    void Music::TogglePause()
    {
        AudioVoice* own = OwnVoice();
        if (!own || !own->channel)
            return;
        own->paused = !own->paused;
        own->channel.setPaused(own->paused);
    }
}
