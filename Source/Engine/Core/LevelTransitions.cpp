// Two steps of every frame that switch what the program shows: the editor switch
// (Ctrl+F5, with the auto-save snapshot) and the level changes behind a fade.
#include "Engine/Core/LevelTransitions.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Editor/EditorView.h"

#include <cstdio>

namespace
{
    constexpr int ScancodeLeftCtrl = 224;
    constexpr int ScancodeRightCtrl = 228;
    constexpr int ScancodeF5 = 62;
    constexpr int RequestCount = 8; // the seven go-to requests, then the restart

    // True once this run wrote the snapshot; a failed or missing one is never loaded
    // over the live level.
    bool snapshotWritten = false;

    bool& Request(int i)
    {
        return i < 7 ? Application::goToRequests[i] : Application::restartRequest;
    }

    void EnterState(int index)
    {
        GameStateManager::ChangeState(index);
        if (Engine::GameState* state = GameStateManager::CurrentState())
            state->Initialize();
    }

    void LeaveEditor()
    {
        Application::editorMode = false;
        Editor::Leave();
        if (!Application::autoSave)
            return;
        snapshotWritten =
            Editor::WithOwnColours([] { return GameStateManager::SaveLevel(GameStateManager::autoSaveFile); });
        if (float* scale = EditorView::CameraScale())
            *scale = Editor::inGameCameraSize;
        Application::savedStateIndex = GameStateManager::currentState;
    }

    void EnterEditor()
    {
        Application::editorMode = true;
        Editor::Enter();
        if (!Application::autoSave)
            return;
        const int current = GameStateManager::currentState;
        if (Application::savedStateIndex == current)
        {
            Json::Value snapshot;
            if (!snapshotWritten || !Engine::ParseJsonFile(GameStateManager::autoSaveFile, snapshot))
            {
                std::printf("No auto-save of this level to go back to; the level stays as it is\n");
                Editor::Reset();
                return;
            }
        }
        const int saved = Application::savedStateIndex;
        if (saved >= 0 && saved < int(GameStateManager::states.size()))
            GameStateManager::states[saved]->Shutdown();
        if (saved == current)
            GameStateManager::LoadLevel(GameStateManager::autoSaveFile);
        else
            GameStateManager::ChangeState(current);
        if (Engine::GameState* state = GameStateManager::CurrentState())
            state->Initialize();
        Editor::Reset();
    }

    // The fade that covers a change: the first live object tagged "fade". One without
    // an overlay gets one, and one never started is started, so no change waits for
    // ever. None when the overlay cannot be made.
    Engine::IFade* FadeOf(Engine::GameObject* object)
    {
        auto* fade = object->GetComponent<Engine::IFade>();
        if (!fade)
        {
            object->AddComponent("FadeInOut");
            fade = object->GetComponent<Engine::IFade>();
        }
        if (fade && !fade->IsFading() && !fade->IsDone())
            fade->StartFade();
        return fade;
    }
}

void Application::ToggleEditor()
{
    const Uint8* keys = InputManager::keyboardState;
    const bool ctrl = keys && (keys[ScancodeLeftCtrl] || keys[ScancodeRightCtrl]);
    if (!InputManager::inputLocked && ctrl && InputManager::keyPressed[ScancodeF5])
    {
        if (editorMode)
            LeaveEditor();
        else
            EnterEditor();
        // Time spent switching (and any snapshot written or read) is not game time.
        FrameTimer::Restart();
    }
    if (editorMode)
        Editor::Update();
}

void Application::UpdateTransitions()
{
    for (int i = 0; i < RequestCount; ++i)
    {
        bool& request = Request(i);
        if (!request)
            continue;
        Engine::IFade* fade = nullptr;
        if (Engine::GameObject* object = GameStateManager::FindObjectByTag("fade"))
            fade = FadeOf(object);
        else
        {
            Engine::GameObject* made = GameStateManager::CreateObjectWithTag("fade", "fade");
            made->transient = true; // covers one change; a save during it leaves it out
            made->AddComponent("FadeInOut");
            if ((fade = made->GetComponent<Engine::IFade>()))
            {
                fade->StartFade();
                continue; // the next request finds this fade running and waits
            }
        }
        // Without an overlay to wait for, the change is served at once.
        if (!fade || fade->IsDone())
        {
            const int index = i < 7 ? goToStates[i] : GameStateManager::currentState;
            EnterState(index);
            request = false;
        }
        return;
    }
}
