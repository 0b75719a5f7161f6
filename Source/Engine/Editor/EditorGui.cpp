/*
 * Owns the ImGui context and drives its SDL2 and OpenGL 3 back ends through each frame. Two flags
 * hold the state: one says that the context and back ends are up, the other that a frame was
 * started and not yet rendered. Initialize has to succeed before the other calls do anything;
 * after that a frame runs NewFrame, the GUI calls, then Render. The queries test the flags first,
 * because ImGui's functions need a live context.
 */
#include "Engine/Editor/EditorGui.h"

#include "Engine/Graphics/GLState.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace EditorGui
{
    namespace
    {
        bool ready = false;
        bool frameOpen = false;
    }

    const char* settingsFile = "imgui.ini";

    bool Initialize(SDL_Window* window, SDL_GLContext context)
    {
        // A repeated call builds no second context and returns true; a missing window or GL
        // context returns false.
        if (ready || !window || !context)
            return ready;
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::StyleColorsDark();
        // ImGui keeps this pointer, not a copy of the text, so the string must outlive the
        // context.
        ImGui::GetIO().IniFilename = settingsFile;
        ready = ImGui_ImplSDL2_InitForOpenGL(window, context) && ImGui_ImplOpenGL3_Init("#version 330 core");
        if (!ready)
            ImGui::DestroyContext();
        return ready;
    }

    void ProcessEvent(const SDL_Event& event)
    {
        if (ready)
            ImGui_ImplSDL2_ProcessEvent(&event);
    }

    void NewFrame(int mouseX, int mouseY, const bool buttonsHeld[3])
    {
        if (!ready)
            return;
        // A frame built but never drawn (the editor went off mid-frame) is closed first.
        if (frameOpen)
            ImGui::EndFrame();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        // Written after the SDL back end's update, so these values replace its own, and before
        // ImGui::NewFrame, which works out hovering and clicks from them.
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(float(mouseX), float(mouseY));
        // GUI button order: left, right, middle, as the game's.
        for (int i = 0; i < 3; ++i)
            io.MouseDown[i] = buttonsHeld[i];
        ImGui::NewFrame();
        frameOpen = true;
    }

    void Render()
    {
        if (!ready || !frameOpen)
            return;
        ImGui::Render();
        frameOpen = false;
        if (ImDrawData* data = ImGui::GetDrawData(); data && data->Valid)
        {
            ImGui_ImplOpenGL3_RenderDrawData(data);
            Engine::GLState::Forget();  // the GUI binds its own program and font texture
        }
    }

    void Shutdown()
    {
        if (!ready)
            return;
        if (frameOpen)
            ImGui::EndFrame();
        // The back ends keep their data in the context, so they go down before it is destroyed.
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        ready = frameOpen = false;
    }

    bool Ready() { return ready; }
    bool InFrame() { return ready && frameOpen; }
    bool WantsKeyboard() { return ready && (ImGui::GetIO().WantCaptureKeyboard || ImGui::GetIO().WantTextInput); }
    bool WantsMouse() { return ready && ImGui::GetIO().WantCaptureMouse; }

    bool Busy()
    {
        if (!InFrame())
            return false;
        return ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow) || ImGui::IsAnyItemHovered() ||
               ImGui::IsAnyItemActive() || ImGui::GetDragDropPayload() != nullptr ||
               ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId);
    }

    void DragDelta(int button, float& dx, float& dy)
    {
        // Cleared first, so a caller outside a GUI frame reads no movement.
        dx = dy = 0.0f;
        if (!InFrame())
            return;
        const ImVec2 delta = ImGui::GetMouseDragDelta(button);
        dx = delta.x;
        dy = delta.y;
    }
}
