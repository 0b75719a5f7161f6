/*
 * Gives ImGui a float copy and writes the integer only when the field reports a change.
 */
#include "Game/Enemies/DragIntSetting.h"

#include <imgui.h>

void DragIntSetting(const char* label, int& value)
{
    float shown = float(value);
    if (ImGui::DragFloat(label, &shown, 0.01f, 0.0f, 0.0f, "%.0f"))
        value = int(shown);
}
