#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameState.h"
#include "Engine/Core/Held.h"
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Engine
{
    class ATransformComp;
    class Camera;
    class GameObject;
    class Sprite;
}

// The main menu, state 0 ("MenuLevel"): seven buttons, an options panel shown in place
// (resolutions, full screen, vsync and three volume groups with mute), an exit
// confirmation and a cursor sprite. The mouse drives it, or with a controller connected
// the left stick, A and B (and W, A, S, D, keypad Enter, Q). Every object comes from the
// level file and is found by name; the screen only moves them and sets their alphas.
// The lists hold objects the game state manager owns; Shutdown empties them.
class Level_Menu : public Engine::GameState, public Engine::EventHandler, public Engine::Listener
{
public:
    // Main buttons, by their place in `mainButtons`.
    enum MainButton { StartGame, SelectLevel, Options, Controls, Credits, Exit, Extras, MainButtonCount };
    // The options items the screen acts on, by their place in `optionItems`.
    enum OptionItem
    {
        Res1920 = 0,
        Res1280 = 1,
        Res960 = 2,
        FullScreenItem = 3,
        VSyncBox = 4,
        MusicMinus = 12,
        MusicPlus = 13,
        EffectsMinus = 14,
        EffectsPlus = 15,
        MusicSpeaker = 16,
        EffectsSpeaker = 17,
        MasterPlus = 30,
        MasterMinus = 31,
        MasterSpeaker = 34,
        OptionItemCount = 38
    };
    enum ConfirmItem { ConfirmLabel, ConfirmYes, ConfirmNo, ConfirmItemCount };
    enum SoundGroup { Music, Effects, Master, GroupCount };
    enum Direction { Up, Down, Left, Right };

    static constexpr uint32_t PadRepeatMs = 250;
    static constexpr float HighlightAlpha = 0.75f;
    static constexpr float MarkerAlpha = 0.5f;
    static constexpr float CursorZ = 2.0f;
    static constexpr float Lift = 0.1f; // how far a highlight or mark sits in front of its item
    static constexpr float MinusGlowZ = 0.1f;
    static constexpr float PlusGlowZ = 0.5f;

    static const char* const MainButtonNames[MainButtonCount];
    static const char* const OptionItemNames[OptionItemCount];
    static const char* const ConfirmItemNames[ConfirmItemCount];

    Level_Menu();

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void HandleEvent(Engine::Event* event) override { EventHandler::HandleEvent(event); }

    // "light_button" over the item: its position a little in front, its size.
    void HighlightItem(const Engine::GameObject* item);
    void HighlightItem(const std::string& name);

    void OnButton(int index);
    void OnOptionsItem(int index);
    void OnConfirmItem(int index);

    void RaiseMusicVolume();
    void LowerMusicVolume();
    void RaiseSoundEffectVolume();
    void LowerSoundEffectVolume();
    void RaiseMasterVolume();
    void LowerMasterVolume();

    void UpdateMouse();
    void UpdateMouseOptions();
    void UpdateMouseConfirm();
    void UpdatePadNavigation();
    void RefreshOptionsPanel();

    static bool IsActiveOption(int index);
    // The group whose speaker item this is, or -1.
    static int SpeakerGroup(int index);
    // Where the pad goes from an options item; -1 where the panel closes, the item
    // itself where nothing changes.
    static int OptionMove(int item, Direction direction);

    Engine::Held<Engine::Camera> camera = nullptr;
    Engine::GameObject* cursorObject = nullptr;
    Engine::Held<Engine::ATransformComp> cursorTransform = nullptr;
    glm::vec2 pointerWorld{0.0f};
    Engine::GameObject* background = nullptr;
    Engine::GameObject* fadeObject = nullptr;
    std::vector<Engine::GameObject*> mainButtons;
    std::vector<Engine::GameObject*> optionItems;
    std::vector<Engine::GameObject*> confirmItems;
    Engine::GameObject* highlightObject = nullptr;
    Engine::Held<Engine::Sprite> highlightSprite = nullptr;
    Engine::GameObject* resolutionMarker = nullptr;
    Engine::Held<Engine::Sprite> markerSprite = nullptr;
    Engine::GameObject* vsyncChecked = nullptr;
    Engine::GameObject* vsyncUnchecked = nullptr;
    Engine::GameObject* glowPlus = nullptr;
    Engine::GameObject* glowMinus = nullptr;
    Engine::Sprite* barSprites[GroupCount] = {};
    float savedLevels[GroupCount] = {};
    bool muted[GroupCount] = {};
    bool optionsOpen = false;
    bool confirmOpen = false;
    bool startRequested = false;
    bool vsyncBox = true;
    int mainIndex = 0;
    int optionIndex = 0;
    int confirmIndex = 0;
    Timer navTimer;
    bool speakerHover[GroupCount] = {};
    bool plusGlowShown = false;
    bool minusGlowShown = false;

private:
    void GoToState(int index);
    void CloseOptionsByPad();
    void PadMove(Direction direction);
    void PadMoveOptions(Direction direction);
    void UpdatePadSpeakerGlows();
    void UpdatePadPlusMinusGlow();
    void ShowSpeakerGlow(int index, bool reset);
    void ShowPlusMinusGlow(int index, bool reset);
    void ShowGroupGlow(int group);
    void ShowGroupPlain(int group);
    void ToggleMute(int group);
    void StepVolume(int group, bool raise);
    void ApplyMenuResolution(int index);
    void MoveMarkerOnto(const Engine::GameObject* item);
    void SetConfirmationShown(bool shown);
    Engine::GameObject* Option(int index) const;

    // Set by a state change during this frame's update; nothing of the old level is
    // touched afterwards.
    bool leftScreen = false;
};
