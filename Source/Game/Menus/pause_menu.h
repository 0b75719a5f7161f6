#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/Timer.h"
#include "Game/Menus/PauseMenuPanels.h"

#include <vector>

namespace Engine
{
    class ATransformComp;
    class Camera;
    class GameObject;
    class SkeletonRenderable;
}

enum class PauseMenuState
{
    Opening = 0,
    Closing = 1,
    Opened = 2,
    Closed = 3,
};

// Raised when an opening has built the main buttons; the first paused frame with a
// controller connected takes it and starts the controller navigation.
extern bool PauseMenuCursorResetRequest;

// The in-game pause menu on the level's object tagged "pause", beside its transform
// and the panel skeleton ("Open", "Opened", "Close"). Escape, or Start on a
// controller, pauses the game and opens the panel; the buttons, highlights, labels and
// the pointer proxy "mouse" are objects it makes at run time and destroys again when
// it closes. With a controller connected the menu is driven by the stick and A.
//
// The objects it makes belong to the GameStateManager; `menuObjects` only lists them
// (destroyed ones too, until the list is emptied: object records outlive the level).
class pause_menu : public PauseMenuPanels
{
public:
    static constexpr int OpenFrames = 20;
    static constexpr int CloseFrames = 20;
    static constexpr unsigned int RepeatDelayMs = 500;

    ~pause_menu() override;

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void PausedUpdate() override;

    // Takes the menu's objects and the pointer proxy away; the caller inverts the
    // pause flag (the toggle, the Resume button, the controller's Continue).
    void CloseMenu() override;
    // Starts the closing and destroys every listed object that is still live.
    void DestroyMenuObjects();

    // The panels (each builder appends what it makes to `menuObjects`).
    void BuildContinueButton();
    void BuildOptionsButton();
    void BuildMainMenuButton();
    void BuildExitButton();
    void BuildConfirmLabel() override;
    void BuildYesButton() override;
    void BuildNoButton() override;
    void BuildResolutionButton() override;
    void BuildSoundButton() override;
    void BuildRes960Button() override;
    void BuildRes1280Button() override;
    void BuildRes1920Button() override;
    void BuildFullScreenButton() override;
    void BuildVsyncLabel() override;
    void BuildVsyncCheckbox() override;
    void BuildResolutionMarker() override;
    void BuildMusicBar() override;
    void BuildSoundEffectBar() override;
    void BuildMasterBar() override;
    void BuildMusicMinusButton() override;
    void BuildMusicPlusButton() override;
    void BuildSoundEffectMinusButton() override;
    void BuildSoundEffectPlusButton() override;
    void BuildMasterMinusButton() override;
    void BuildMasterPlusButton() override;
    void BuildMusicMuteButton() override;
    void BuildSoundEffectMuteButton() override;
    void BuildMasterMuteButton() override;

    void RemoveConfirmPanel() override;
    void RemoveResolutionPanel(bool withButton) override;
    void RemoveSoundPanel(bool withButton) override;
    // `index` as Window::resolutionIndex (0 = 1920, 1 = 1280, 2 = 960).
    void MoveResolutionMarker(int index, bool fullScreen) override;
    // The marker onto the live object of that name.
    void MoveResolutionMarkerTo(const char* buttonName);

    // The panel sequences the buttons and the controller share.
    void ShowOptionButtons();
    void ShowExitConfirmation();
    // Nothing (false) while the panel is already shown.
    bool ShowResolutionPanel();
    bool ShowSoundPanel();

    // One step of the controller cursor (while `navigating`).
    void UpdateControllerNavigation();

    Engine::Held<Engine::ATransformComp> panelTransform = nullptr;
    Engine::Held<Engine::SkeletonRenderable> panelSkeleton = nullptr;
    bool open = false;
    bool toggleArmed = false;
    int openFrame = 0;
    int openFrames = 0;
    int closeFrame = 0;
    int closeFrames = 0;
    PauseMenuState state = PauseMenuState::Opening;
    Engine::GameObject* mouseProxy = nullptr;
    Engine::Held<Engine::ATransformComp> mouseProxyTransform = nullptr;
    std::vector<Engine::GameObject*> menuObjects;
    Timer repeatTimer;
    unsigned int repeatDelay = RepeatDelayMs;
    int cursor = 0;
    bool navigating = false;
    bool optionsShown = false;
    bool resolutionPanelShown = false;
    bool soundPanelShown = false;

    // The camera scale the panel's size and drop were first taken from.
    float layoutCameraScale = 0.0f;

private:
    // The siblings again (the editor may have removed one since the last frame).
    void FindSiblings();
    bool CanOpen() const;
    void CheckToggle();
    void OpenMenu();
    void MakeMouseProxy();
    void StepPanel();
    void UpdateOpening();
    void UpdateClosing();
    void PlayOpenedLoop();
    void FollowMouse();
    void DestroyNamed(const std::vector<const char*>& names);

    // Runs the action of `position` on A; false when the step must end there.
    bool RunCursorAction(int position);
};
