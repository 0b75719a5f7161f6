#include "Engine/Editor/EditorGui.h"

#include "Engine/Graphics/GLState.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

namespace EditorGui
{
    namespace
    {
        bool ready = false;
        bool frameOpen = false;
        int framesBuilt = 0;

        // Input that arrived since the last GUI frame, oldest first.
        std::vector<SDL_Event> queued;
        // While the editor is off no GUI frame takes the queue; past this many events the
        // oldest are folded in at once (their keys only).
        constexpr size_t MaxQueued = 1024;

        constexpr int KeyCount = int(sizeof(ImGuiIO::KeysDown) / sizeof(bool));

        // What the GUI reported at the end of its last frame.
        struct WindowRect
        {
            float x0, y0, x1, y1;
        };
        struct Report
        {
            bool hovered = false;
            bool itemActive = false;
            bool dragDrop = false;
            bool popup = false;
            bool keyboard = false;
            float pointerX = 0.0f, pointerY = 0.0f;
            std::vector<WindowRect> windows;
        };
        Report report;

        // The pointer and the drags as the steps saw them.
        int pointerX = 0, pointerY = 0;
        struct Drag
        {
            bool down = false;
            int fromX = 0, fromY = 0;
            float farthestSqr = 0.0f;
        };
        Drag drags[3];
        // The GUI library's own default, until it is up.
        constexpr float DefaultDragThreshold = 6.0f;

        bool IsKeyEvent(const SDL_Event& event)
        {
            return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
        }

        bool ValidKey(const SDL_Event& event)
        {
            return event.key.keysym.scancode >= 0 && event.key.keysym.scancode < KeyCount;
        }

        // What the back end reads; the rest never needs to wait for a frame.
        bool ForTheGui(const SDL_Event& event)
        {
            switch (event.type)
            {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                return ValidKey(event);
            case SDL_TEXTINPUT:
            case SDL_MOUSEWHEEL:
                return true;
            case SDL_WINDOWEVENT:
                return event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
            default:
                return false;
            }
        }

        // The GUI's own name for a key, or -1 for a key it does not know.
        int GuiKey(int scancode)
        {
            const ImGuiIO& io = ImGui::GetIO();
            for (int k = 0; k < ImGuiKey_COUNT; ++k)
                if (io.KeyMap[k] == scancode)
                    return k;
            return -1;
        }

        bool WithCtrl(const SDL_Event& event) { return (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0; }

        bool IsModifier(int scancode)
        {
            return scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI;
        }

        // Keys whose up or down state the GUI reads: the modifiers, its editing and moving
        // keys, and its letters with Ctrl (select all, copy, paste, undo). Other keys
        // reach it only as typed text.
        bool ReadsState(const SDL_Event& event)
        {
            const int key = GuiKey(event.key.keysym.scancode);
            return IsModifier(event.key.keysym.scancode) || (key >= 0 && key < ImGuiKey_A) ||
                   (key >= ImGuiKey_A && WithCtrl(event));
        }

        // A key that edits text or moves in it, or any key with Ctrl or Super.
        bool IsEditingKey(const SDL_Event& event)
        {
            if (event.type != SDL_KEYDOWN || IsModifier(event.key.keysym.scancode))
                return false;
            const int key = GuiKey(event.key.keysym.scancode);
            return WithCtrl(event) || (key >= 0 && key < ImGuiKey_A && key != ImGuiKey_Space);
        }

        void Apply(const SDL_Event& event)
        {
            ImGui_ImplSDL2_ProcessEvent(&event);
            if (!IsKeyEvent(event))
                return;
            // The modifiers as they were at this key, not as they are when it is handed over.
            ImGuiIO& io = ImGui::GetIO();
            const Uint16 mod = event.key.keysym.mod;
            io.KeyCtrl = (mod & KMOD_CTRL) != 0;
            io.KeyShift = (mod & KMOD_SHIFT) != 0;
            io.KeyAlt = (mod & KMOD_ALT) != 0;
            io.KeySuper = (mod & KMOD_GUI) != 0;
        }

        // Outside a frame: the keys' state goes in, typed text and the rest are dropped.
        void FoldOldest(size_t count)
        {
            count = std::min(count, queued.size());
            for (size_t i = 0; i < count; ++i)
                if (IsKeyEvent(queued[i]))
                    Apply(queued[i]);
            queued.erase(queued.begin(), queued.begin() + long(count));
        }

        // Hands the queue over in arrival order, up to the first event this frame cannot
        // take; that one and the rest wait for the next frame. The GUI library keeps one
        // state per key and reads its keys and typed text at fixed places of a frame, so
        // one frame takes each key's change once (of the keys it reads), one editing key
        // (text fields act on one a frame) and no text typed after it.
        void FeedQueued()
        {
            const ImGuiIO& io = ImGui::GetIO();
            bool changed[KeyCount] = {};
            bool editingKey = false;
            size_t fed = 0;
            for (; fed < queued.size(); ++fed)
            {
                const SDL_Event& event = queued[fed];
                if (IsKeyEvent(event))
                {
                    const int key = event.key.keysym.scancode;
                    const bool down = event.type == SDL_KEYDOWN;
                    // A key the frame already took (Ctrl+A with Ctrl let go first) counts too.
                    if (io.KeysDown[key] != down && (changed[key] || ReadsState(event)))
                    {
                        if (changed[key])
                            break;
                        changed[key] = true;
                        if (IsEditingKey(event))
                        {
                            if (editingKey)
                                break;
                            editingKey = true;
                        }
                    }
                }
                else if (event.type == SDL_TEXTINPUT && editingKey)
                    break; // the frame inserts text before it edits
                Apply(event);
                // Losing the focus lets go of every key at the frame's start: what came
                // after it waits for the next frame.
                if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                {
                    ++fed;
                    break;
                }
            }
            queued.erase(queued.begin(), queued.begin() + long(fed));
        }

        void TakeReport()
        {
            const ImGuiIO& io = ImGui::GetIO();
            const ImGuiContext& g = *ImGui::GetCurrentContext();
            // This frame's hover only: the library's own test also counts the frame before.
            report.hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow) || g.HoveredId != 0;
            report.itemActive = ImGui::IsAnyItemActive();
            report.dragDrop = ImGui::GetDragDropPayload() != nullptr;
            report.popup = ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId);
            // What the next frame will say, from this frame's widgets: the library's own
            // flags were set at this frame's start and lag a frame behind.
            const bool keyboardNext = g.WantCaptureKeyboardNextFrame != -1
                                          ? g.WantCaptureKeyboardNextFrame != 0
                                          : g.ActiveId != 0 || ImGui::GetTopMostPopupModal() != nullptr;
            report.keyboard = keyboardNext || g.WantTextInputNextFrame == 1;
            report.pointerX = io.MousePos.x;
            report.pointerY = io.MousePos.y;
            report.windows.clear();
            for (const ImGuiWindow* window : g.Windows)
            {
                if (!window->Active || window->Hidden || window->IsFallbackWindow ||
                    (window->Flags & (ImGuiWindowFlags_NoMouseInputs | ImGuiWindowFlags_Tooltip)))
                    continue;
                report.windows.push_back({window->Pos.x, window->Pos.y, window->Pos.x + window->Size.x,
                                          window->Pos.y + window->Size.y});
            }
        }

        bool OverAWindow(int x, int y)
        {
            const float px = float(x), py = float(y);
            return std::any_of(report.windows.begin(), report.windows.end(), [&](const WindowRect& r) {
                return px >= r.x0 && px < r.x1 && py >= r.y0 && py < r.y1;
            });
        }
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
        if (!ready || !ForTheGui(event))
            return;
        queued.push_back(event);
        if (queued.size() > MaxQueued && !frameOpen)
            FoldOldest(queued.size() - MaxQueued / 2);
    }

    size_t QueuedEvents() { return queued.size(); }

    void Resume()
    {
        if (!ready)
            return;
        if (!frameOpen)
        {
            FoldOldest(queued.size());
            ImGui::GetIO().ClearInputCharacters();
        }
        report = Report{};
    }

    void FollowPointer(int mouseX, int mouseY, const bool pressed[3], const bool held[3])
    {
        pointerX = mouseX;
        pointerY = mouseY;
        for (int i = 0; i < 3; ++i)
        {
            Drag& drag = drags[i];
            if (pressed[i])
            {
                drag.fromX = mouseX;
                drag.fromY = mouseY;
                drag.farthestSqr = 0.0f;
            }
            drag.down = held[i];
            if (!drag.down)
                continue;
            const float dx = float(mouseX - drag.fromX), dy = float(mouseY - drag.fromY);
            drag.farthestSqr = std::max(drag.farthestSqr, dx * dx + dy * dy);
        }
    }

    void NewFrame(int mouseX, int mouseY, const bool buttonsDown[3])
    {
        if (!ready)
            return;
        // A frame built but never drawn (the editor went off mid-frame) is closed first.
        if (frameOpen)
            ImGui::EndFrame();
        FeedQueued();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(float(mouseX), float(mouseY));
        // GUI button order: left, right, middle, as the game's.
        for (int i = 0; i < 3; ++i)
            io.MouseDown[i] = buttonsDown[i];
        ImGui::NewFrame();
        frameOpen = true;
        ++framesBuilt;
    }

    void Render()
    {
        if (!ready || !frameOpen)
            return;
        TakeReport();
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
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        ready = frameOpen = false;
        queued.clear();
        report = Report{};
    }

    bool Ready() { return ready; }
    bool InFrame() { return ready && frameOpen; }
    int FramesBuilt() { return framesBuilt; }
    bool WantsKeyboard() { return ready && report.keyboard; }

    bool Busy()
    {
        if (!ready)
            return false;
        if (report.itemActive || report.dragDrop || report.popup)
            return true;
        // The hover the GUI saw holds while the pointer stays where it saw it; a pointer
        // that moved since is tested against the windows of that frame.
        if (report.hovered && float(pointerX) == report.pointerX && float(pointerY) == report.pointerY)
            return true;
        return OverAWindow(pointerX, pointerY);
    }

    void DragDelta(int button, float& dx, float& dy)
    {
        dx = dy = 0.0f;
        if (button < 0 || button >= 3 || !drags[button].down)
            return;
        const float threshold = ready ? ImGui::GetIO().MouseDragThreshold : DefaultDragThreshold;
        const Drag& drag = drags[button];
        if (drag.farthestSqr < threshold * threshold)
            return;
        dx = float(pointerX - drag.fromX);
        dy = float(pointerY - drag.fromY);
    }
}
