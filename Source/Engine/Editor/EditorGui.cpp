#include "Engine/Editor/EditorGui.h"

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

    bool Initialize(SDL_Window* window, SDL_GLContext context)
    {
        if (ready || !window || !context)
            return ready;
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::StyleColorsDark();
        ready = ImGui_ImplSDL2_InitForOpenGL(window, context) && ImGui_ImplOpenGL3_Init("#version 330 core");
        return ready;
    }

    void ProcessEvent(const SDL_Event& event)
    {
        if (ready)
            ImGui_ImplSDL2_ProcessEvent(&event);
    }

    void NewFrame()
    {
        if (!ready)
            return;
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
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
            ImGui_ImplOpenGL3_RenderDrawData(data);
    }

    void Shutdown()
    {
        if (!ready)
            return;
        if (frameOpen)
            ImGui::EndFrame();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        ready = frameOpen = false;
    }

    bool Ready() { return ready; }
    bool WantsKeyboard() { return ready && ImGui::GetIO().WantCaptureKeyboard; }
    bool WantsMouse() { return ready && ImGui::GetIO().WantCaptureMouse; }
}
