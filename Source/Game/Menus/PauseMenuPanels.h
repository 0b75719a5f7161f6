#pragma once
#include "Engine/Core/ILogic.h"

// What the pause menu's buttons ask of the pause menu: closing it, building and removing
// its panels and moving the resolution marker. The pause_menu component implements it;
// a Button finds it on the first live object tagged "pause".
class PauseMenuPanels : public Engine::ILogic
{
public:
    virtual void CloseMenu() = 0;

    virtual void BuildConfirmLabel() = 0;
    virtual void BuildYesButton() = 0;
    virtual void BuildNoButton() = 0;
    virtual void RemoveConfirmPanel() = 0;

    virtual void BuildSoundButton() = 0;
    virtual void BuildResolutionButton() = 0;

    virtual void BuildVsyncCheckbox() = 0;
    virtual void BuildVsyncLabel() = 0;
    virtual void BuildRes960Button() = 0;
    virtual void BuildRes1280Button() = 0;
    virtual void BuildRes1920Button() = 0;
    virtual void BuildFullScreenButton() = 0;
    virtual void BuildResolutionMarker() = 0;
    // index as Window::resolutionIndex (0 = 1920 x 1080, 1 = 1280 x 720, 2 = 960 x 540).
    virtual void MoveResolutionMarker(int index, bool fullScreen) = 0;
    virtual void RemoveResolutionPanel(bool withButton) = 0;

    virtual void BuildMusicMuteButton() = 0;
    virtual void BuildSoundEffectMuteButton() = 0;
    virtual void BuildMasterMuteButton() = 0;
    virtual void BuildMusicBar() = 0;
    virtual void BuildSoundEffectBar() = 0;
    virtual void BuildMasterBar() = 0;
    virtual void BuildMusicPlusButton() = 0;
    virtual void BuildMusicMinusButton() = 0;
    virtual void BuildSoundEffectPlusButton() = 0;
    virtual void BuildSoundEffectMinusButton() = 0;
    virtual void BuildMasterPlusButton() = 0;
    virtual void BuildMasterMinusButton() = 0;
    virtual void RemoveSoundPanel(bool withButton) = 0;
};
