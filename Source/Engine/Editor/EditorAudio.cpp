/*
 * Draws three volume sliders and a mute button that act directly on the audio manager's channel
 * groups. No volume or mute state is kept here: each frame reads the value from the group, lets
 * the GUI edit a local copy and writes it back.
 */
#include "Engine/Editor/EditorAudio.h"

#include "Engine/Audio/NewAudioManager.h"

#include <imgui.h>

namespace EditorAudio
{
    namespace
    {
        // Shows the group's volume as it is now; a value within 0..1 goes back every frame.
        void VolumeSlider(const char* label, FMOD::ChannelGroup* group)
        {
            if (!group)
                return;
            float volume = 0.0f;
            NewAudioManager::CheckResult(group->getVolume(&volume));
            ImGui::SliderFloat(label, &volume, 0.0f, 1.0f, "%.3f");
            // ImGui clamps a slider while it is dragged, but not by default when a number is typed
            // in, so an out-of-range entry is dropped here and the group keeps its volume.
            if (volume >= 0.0f && volume <= 1.0f)
                NewAudioManager::CheckResult(group->setVolume(volume));
        }
    }

    void DrawVolumeControls()
    {
        VolumeSlider("Music Volume", NewAudioManager::musicGroup);
        VolumeSlider("Sound Effect Volume", NewAudioManager::soundEffectGroup);
        VolumeSlider("Master Volume", NewAudioManager::masterGroup);
        // The button comes first in the test, so it is drawn even when there is no master group to
        // act on.
        if (ImGui::Button("Master Mute and Unmute") && NewAudioManager::masterGroup)
        {
            bool muted = false;
            NewAudioManager::CheckResult(NewAudioManager::masterGroup->getMute(&muted));
            NewAudioManager::CheckResult(NewAudioManager::masterGroup->setMute(!muted));
        }
    }
}
