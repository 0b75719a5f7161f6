#include "Engine/Editor/EditorAudio.h"

#include <imgui.h>

namespace EditorAudio
{
    void DrawVolumeControls()
    {
        ImGui::TextDisabled("No audio groups yet");
    }
}
