#pragma once
#include <string>
#include <vector>

// The run loop and its flags.
class Application
{
public:
    static void Initialize();
    // Every engine creator and an audio system that mixes only when asked, without a
    // window: what the level tests and the file fuzzers read levels with.
    static void InitializeWithoutWindow();
    // Start-up screens, the first level, the frame loop, then the shutdown of objects
    // and engine services.
    static void Run();
    // One pass of the loop (Run calls it until `running` is false): the game steps due
    // by the real time since the last pass (at most FrameTimer::MaxStepsPerPass), one draw, then the wait.
    static void RunFrame();
    // One 16 ms step of game time without drawing: UpdateStep, the audio update,
    // FinishStep.
    static void GameStep();
    // Input, editor switch, transitions, state, physics, objects and collisions.
    static void UpdateStep();
    // Clears, renders the world and HUD cameras (and the editor GUI), swaps.
    static void Draw();
    // The objects queued for destruction are shut down and freed.
    static void FinishStep();
    // The audio update, then FinishStep: how a step that is not followed by a draw ends.
    static void EndStep();
    static void Shutdown();

    // Ctrl+F5; while the editor is on, builds its GUI frame.
    static void ToggleEditor();
    // Serves go-to and restart requests behind a fade.
    static void UpdateTransitions();

    static bool running;
    static bool editorMode;
    static int savedStateIndex;
    static bool autoSave;
    // Go, through a fade, to the states 0, 3, 4, 5, 6, 7 and 8.
    static bool goToRequests[7];
    static constexpr int goToStates[7] = {0, 3, 4, 5, 6, 7, 8};
    static bool restartRequest;

    // When set, every frame step appends its name here (tests check the frame order).
    static std::vector<std::string>* trace;
    // When set, runs after the frame is drawn and before the buffers swap (tests read
    // the frame back here).
    static void (*afterDraw)();
};
