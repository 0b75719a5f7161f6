#pragma once
// A GUI context without a window, for running inspectors and measuring what they lay out.
#include <imgui.h>

// Creates the context with its fonts built; the caller runs its frames and destroys it.
inline ImGuiIO& StartHeadlessGui(ImVec2 displaySize = ImVec2(800.0f, 600.0f))
{
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // tests run side by side: no shared settings file
    io.DisplaySize = displaySize;
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    return io;
}
