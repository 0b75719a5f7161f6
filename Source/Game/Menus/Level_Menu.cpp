/*
 * Runs the main menu with its options panel, quit confirmation and start fade. Initialize finds
 * the level's objects by name into index-ordered lists, and Update then passes either pad or mouse
 * input to the same handlers: OnButton, OnOptionsItem and OnConfirmItem. Volume changes go to the
 * FMOD groups, while muted and savedLevels remember what a muted group returns to. OnButton may
 * end in GoToState, which sets leftScreen; callers test it before using level objects again, since
 * Shutdown drops them. Starting the game only records a request, which Update carries out once the
 * fade is done.
 */
#include "Game/Menus/Level_Menu.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/FadeInOut.h"
#include "Game/Menus/MenuScreen.h"
#include "Game/Menus/VolumeBar.h"

#include <algorithm>
#include <cmath>

using Engine::GameObject;
using MenuScreen::SetAlpha;

const char* const Level_Menu::MainButtonNames[MainButtonCount] = {
    "StartGame", "SelectLevel", "Options", "Controls", "Credits", "Exit", "Extras",
};

// Groups, ActiveOptions and PadMoves refer to these names by number, counted from 0: "MinusSound"
// is 12 and "speakerMaster" is 34. A name put in the middle shifts the later ones, and those
// tables would then act on the wrong objects.
const char* const Level_Menu::OptionItemNames[OptionItemCount] = {
    "Res1920x1080",     "Res1200x700",      "Res900x500",        "FullScreen",       "VSyncCheckBox",
    "VSync",            "SoundTitle",       "ResolutionTitle",   "Sound",            "SoundBar",
    "SoundEffects",     "SoundEffectsBar",  "MinusSound",        "PlusSound",        "MinusSoundEffects",
    "PlusSoundEffects", "SpeakerSound",     "SpeakerSfdx",       "MuteSoundON",      "MuteSoundOFF",
    "MuteSfxON",        "MuteSfxOFF",       "GlowMuteSoundON",   "GlowMuteSoundOFF", "GlowMuteSfxON",
    "GlowMuteSfxOFF",   "GlowSpeakerSound", "GlowSpeakerSfdx",   "MasterVolumeTitle", "MasterBar",
    "PlusMaster",       "minusMaster",      "SoundONMaster",     "SoundOFFMaster",   "speakerMaster",
    "GlowMasterSoundON", "GlowSoundOFFMaster", "GlowSpeakerMaster",
};

const char* const Level_Menu::ConfirmItemNames[ConfirmItemCount] = {"AreYourSure", "Yes", "No"};

namespace
{
    // States the menu leads to.
    constexpr int SelectLevelState = 1;
    constexpr int CreditsState = 3;
    constexpr int TutorialState = 4;
    constexpr int ExtrasState = 9; // "JellyEvolution"
    constexpr int ControlsState = 10;

    // Each sound group's options items, bar and channel group.
    struct GroupItems
    {
        int speaker;
        int plainOn, plainOff;
        int glowOn, glowOff, glowSpeaker;
        const char* bar;
        const char* animation;
        // A function instead of a pointer, so the group is fetched from NewAudioManager at each
        // use; a pointer copied while the table is initialised would keep the value from program
        // start.
        FMOD::ChannelGroup* (*channel)();
    };
    const GroupItems Groups[Level_Menu::GroupCount] = {
        {16, 18, 19, 22, 23, 26, "SoundBar", "sound_anim", [] { return NewAudioManager::musicGroup; }},
        {17, 20, 21, 24, 25, 27, "SoundEffectsBar", "sound_anim2",
         [] { return NewAudioManager::soundEffectGroup; }},
        {34, 32, 33, 35, 36, 37, "MasterBar", "sound_anim3", [] { return NewAudioManager::masterGroup; }},
    };

    // The items that answer the mouse. Titles, bars, mute icons and glows are left out; a group is
    // muted through its speaker, such as 34 for the master.
    const int ActiveOptions[] = {0, 1, 2, 3, 4, 12, 13, 14, 15, 16, 17, 30, 31, 34};

    // Pad moves between options items: up, down, left, right. Close = the panel shuts.
    constexpr int Close = -1, Stay = -2;
    struct PadRow
    {
        int item;
        int to[4];
    };
    // Read {1, {0, 2, Close, 12}} as: from item 1, up goes to 0, down to 2, left shuts the panel
    // and right goes to 12.
    const PadRow PadMoves[] = {
        {0, {Stay, 1, Close, 31}},   {1, {0, 2, Close, 12}},   {2, {1, 3, Close, 12}},
        {3, {2, 4, Close, 14}},      {4, {3, 12, Close, 14}},  {12, {31, 14, 1, 13}},
        {13, {30, 15, 12, 16}},      {14, {12, 15, 3, 15}},    {15, {13, 16, 14, 17}},
        {16, {34, 17, 13, Stay}},    {17, {16, Stay, 15, Stay}}, {30, {31, 13, 31, 34}},
        {31, {0, 12, 1, 30}},        {34, {Stay, 16, 30, Stay}},
    };

    bool IsMinus(int i) { return i == Level_Menu::MusicMinus || i == Level_Menu::EffectsMinus || i == Level_Menu::MasterMinus; }
    bool IsPlus(int i) { return i == Level_Menu::MusicPlus || i == Level_Menu::EffectsPlus || i == Level_Menu::MasterPlus; }

    GameObject* Find(const char* name) { return GameStateManager::FindObjectByName(name); }

    // A highlight object carries a sprite whether the file gave it one or not.
    Engine::Sprite* EnsureSprite(GameObject* object)
    {
        if (!object)
            return nullptr;
        object->AddComponent("Sprite");
        return object->GetComponent<Engine::Sprite>();
    }

    float ReadVolumeChecked(FMOD::ChannelGroup* group)
    {
        float volume = 0.0f;
        NewAudioManager::CheckResult(group->getVolume(&volume));
        return volume;
    }
}

Level_Menu::Level_Menu() = default;

GameObject* Level_Menu::Option(int index) const
{
    return index >= 0 && index < int(optionItems.size()) ? optionItems[index] : nullptr;
}

bool Level_Menu::IsActiveOption(int index)
{
    return std::find(std::begin(ActiveOptions), std::end(ActiveOptions), index) != std::end(ActiveOptions);
}

// Tells which group an options item is the speaker of: 16 gives 0, 17 gives 1, 34 gives 2 and
// other items -1. The result indexes Groups, muted and speakerHover alike.
int Level_Menu::SpeakerGroup(int index)
{
    for (int g = 0; g < GroupCount; ++g)
        if (Groups[g].speaker == index)
            return g;
    return -1;
}

// Stay and a missing row both give the item back, while Close comes through as -1, so the caller
// must test for it before keeping the result. From item 0, Up gives 0 and Left gives -1.
int Level_Menu::OptionMove(int item, Direction direction)
{
    for (const PadRow& row : PadMoves)
        if (row.item == item)
        {
            const int to = row.to[direction];
            return to == Stay ? item : to;
        }
    return item;
}

void Level_Menu::Initialize()
{
    leftScreen = false;
    camera = GraphicsManager::currentCamera;
    background = Find("mBackGround");
    fadeObject = Find("fade");
    // The component is added here because OnButton and Update look it up on this object when the
    // game is started.
    if (fadeObject)
        fadeObject->AddComponent("FadeInOut");
    std::vector<GameObject*> buttons;
    for (const char* name : MainButtonNames)
        buttons.push_back(Find(name));

    highlightObject = Find("light_button");
    highlightSprite = EnsureSprite(highlightObject);
    SetAlpha(highlightObject, 0.0f);
    resolutionMarker = Find("selected_button");
    markerSprite = EnsureSprite(resolutionMarker);
    SetAlpha(resolutionMarker, 0.0f);

    std::vector<GameObject*> options;
    for (const char* name : OptionItemNames)
        options.push_back(Find(name));
    vsyncChecked = Find("VSyncChecked");
    vsyncUnchecked = Find("VSyncUnChecked");
    if (GameObject* box = options[VSyncBox]; box && box->transform)
        for (GameObject* mark : {vsyncChecked, vsyncUnchecked})
            if (mark && mark->transform)
            {
                mark->transform->localPosition = box->transform->localPosition + glm::vec3(0.0f, 0.0f, Lift);
                mark->transform->localScale = box->transform->localScale;
                SetAlpha(mark, 0.0f);
            }

    glowPlus = Find("GlowPlusSprite");
    glowMinus = Find("GlowMinusSprite");

    for (int g = 0; g < GroupCount; ++g)
    {
        Engine::Sprite* bar = MenuScreen::SpriteOf(Find(Groups[g].bar));
        barSprites[g] = bar;
        if (bar)
        {
            bar->SetAnimation(Groups[g].animation);
            if (bar->animation)
                bar->animation->loop = 0;
        }
        const float volume = GroupVolume(Groups[g].channel());
        // A group muted here keeps the level it goes back to, unless something else (the
        // pause menu, the editor) has given it a volume again since.
        if (muted[g] && volume > 0.0f)
            muted[g] = false;
        // The level is kept on a scale of ten, so a saved 7 stands for a volume of 0.7 and is
        // divided by 10 wherever a volume is needed.
        if (!muted[g])
            savedLevels[g] = float(VolumeBarLevel(volume));
        SetVolumeBarLevel(VolumeBarLevel(muted[g] ? savedLevels[g] / 10.0f : volume), bar);
    }

    mainButtons = buttons;
    optionItems = options;
    confirmItems.clear();
    for (const char* name : ConfirmItemNames)
        confirmItems.push_back(Find(name));

    // The pad's place in the options panel is kept between visits. Every visit shows the
    // first button lit and the confirmation hidden, so the pad starts there: a kept main
    // index would act on another button than the lit one, and a kept open confirmation
    // would be invisible yet block every button and quit on a click on its hidden "Yes".
    mainIndex = 0;
    confirmOpen = false;
    // confirmItems has to be filled by now, because this call walks that list.
    SetConfirmationShown(false);

    // The marker takes the size of the first resolution item and stands on the second.
    if (resolutionMarker && resolutionMarker->transform)
    {
        if (GameObject* item = options[Res1920]; item && item->transform)
            resolutionMarker->transform->localScale = item->transform->localScale;
        if (GameObject* item = options[Res1280]; item && item->transform)
            resolutionMarker->transform->localPosition = item->transform->localPosition;
    }

    optionsOpen = false;
    vsyncBox = GraphicsManager::vsync;

    MenuScreen::ShowSystemCursor(false);
    cursorObject = Find("Cursor");
    cursorTransform = cursorObject ? cursorObject->transform : nullptr;
    if (cursorTransform)
    {
        cursorTransform->localPosition.z = CursorZ;
        cursorTransform->localScale = glm::vec3(MenuScreen::CursorScale, MenuScreen::CursorScale, 1.0f);
    }
    if (Engine::Sprite* sprite = MenuScreen::SpriteOf(cursorObject))
        sprite->SetTexture("cursor");

    // Starting the clock here makes a stick still held from the screen before wait out PadRepeatMs
    // before it moves anything.
    navTimer.Start();
    HighlightItem(MainButtonNames[StartGame]);
    startRequested = false;
}

void Level_Menu::Update()
{
    // Cleared each frame, so that further down it means a handler called GoToState during this
    // very update.
    leftScreen = false;
    camera = GraphicsManager::currentCamera;
    pointerWorld = MenuScreen::PointerInWorld(camera);
    if (cursorTransform)
    {
        cursorTransform->SetPositionX(pointerWorld.x);
        cursorTransform->SetPositionY(pointerWorld.y);
    }

    const bool pad = MenuScreen::ControllerConnected();
    if (pad)
        UpdatePadNavigation();
    if (leftScreen)
        return;
    if (!Application::editorMode && !pad && !startRequested)
        UpdateMouse();
    if (leftScreen)
        return;

    if (startRequested)
    {
        // Without a fade component the change happens at once. With one it waits for done, which
        // at FadeInOut's default step of 0.01 comes after about a hundred updates.
        auto* fade = fadeObject ? fadeObject->GetComponent<FadeInOut>() : nullptr;
        if (!fade || fade->done)
            GoToState(TutorialState);
    }
}

// Drops the pointers to level objects but leaves muted and savedLevels alone, since the next
// Initialize compares them with the live volumes to decide whether a group is still muted.
void Level_Menu::Shutdown()
{
    mainButtons.clear();
    optionItems.clear();
    confirmItems.clear();
    // Nothing of the old level may be read after it is gone.
    startRequested = false;
    fadeObject = nullptr;
    cursorObject = nullptr;
    cursorTransform = nullptr;
    highlightObject = resolutionMarker = vsyncChecked = vsyncUnchecked = glowPlus = glowMinus = nullptr;
    background = nullptr;
    highlightSprite = markerSprite = nullptr;
    for (Engine::Sprite*& bar : barSprites)
        bar = nullptr;
}

void Level_Menu::GoToState(int index)
{
    // Callers test this flag after an action and return without using level objects.
    leftScreen = true;
    MenuScreen::GoToState(index);
}

// Moves the one shared light onto the item, Lift higher in z, and turns it on. A missing item
// leaves the light as it was. The absolute scale keeps the light unmirrored over an item whose
// scale is negative.
void Level_Menu::HighlightItem(const GameObject* item)
{
    if (!item || !item->transform || !highlightObject || !highlightObject->transform)
        return;
    const Engine::ATransformComp& t = *item->transform;
    Engine::ATransformComp& light = *highlightObject->transform;
    light.localPosition = glm::vec3(t.localPosition.x, t.localPosition.y, t.localPosition.z + Lift);
    light.localScale.x = std::fabs(t.localScale.x);
    light.localScale.y = std::fabs(t.localScale.y);
    SetAlpha(highlightObject, HighlightAlpha);
}

void Level_Menu::HighlightItem(const std::string& name)
{
    HighlightItem(GameStateManager::FindObjectByName(name));
}

// ---- Mouse

void Level_Menu::UpdateMouse()
{
    // The light goes out at the start of each pass and is lit again by whatever the pointer is
    // over, so leaving a button needs no separate test.
    SetAlpha(highlightObject, 0.0f);
    // A state change empties the list, which ends the walk.
    for (size_t i = 0; i < mainButtons.size(); ++i)
    {
        // confirmOpen is tested for each button, not once before the loop, because a click on Exit
        // opens the confirmation halfway through and the buttons after it must then ignore the
        // same click.
        if (confirmOpen || !MenuScreen::IsUnderLocal(mainButtons[i], pointerWorld))
            continue;
        if (int(i) != Extras)
            HighlightItem(mainButtons[i]);
        if (MenuScreen::Clicked())
        {
            OnButton(int(i));
            if (leftScreen)
                return;
        }
    }
    if (optionsOpen && !confirmOpen)
    {
        UpdateMouseOptions();
        // Comes after the clicks, so the bars, mute icons and vsync marks are drawn with this
        // frame's changes.
        RefreshOptionsPanel();
    }
    if (confirmOpen)
        UpdateMouseConfirm();
}

void Level_Menu::UpdateMouseOptions()
{
    for (int i : ActiveOptions)
    {
        if (confirmOpen || !MenuScreen::IsUnderLocal(Option(i), pointerWorld))
            continue;
        // A speaker has its own glow instead of the shared light. Plus and minus items do get the
        // light here, but ShowPlusMinusGlow then swaps it for theirs.
        if (SpeakerGroup(i) < 0)
            HighlightItem(Option(i));
        ShowSpeakerGlow(i, false);
        ShowPlusMinusGlow(i, false);
        if (MenuScreen::Clicked())
            OnOptionsItem(i);
    }
    // Item 0 is no speaker, plus or minus, so these two calls only do the reset: whatever no item
    // above claimed goes back to plain, and the hover flags are cleared for the next frame.
    ShowSpeakerGlow(0, true);
    ShowPlusMinusGlow(0, true);
}

void Level_Menu::UpdateMouseConfirm()
{
    for (int i : {ConfirmYes, ConfirmNo})
    {
        if (i >= int(confirmItems.size()) || !MenuScreen::IsUnderLocal(confirmItems[i], pointerWorld))
            continue;
        HighlightItem(confirmItems[i]);
        if (MenuScreen::Clicked())
            OnConfirmItem(i);
    }
}

// On and off refer to the sound: a muted group shows glowOff, one that is not muted glowOn. The
// shared light is put out so that the glows stand alone.
void Level_Menu::ShowGroupGlow(int g)
{
    const GroupItems& items = Groups[g];
    SetAlpha(Option(items.plainOn), 0.0f);
    SetAlpha(Option(items.plainOff), 0.0f);
    SetAlpha(Option(items.speaker), 0.0f);
    SetAlpha(highlightObject, 0.0f);
    SetAlpha(Option(items.glowOn), muted[g] ? 0.0f : 1.0f);
    SetAlpha(Option(items.glowOff), muted[g] ? 1.0f : 0.0f);
    SetAlpha(Option(items.glowSpeaker), 1.0f);
}

// Lights only the icon for the present mute state and does not hide the other one;
// RefreshOptionsPanel does that for the mouse and UpdatePadSpeakerGlows for the pad.
void Level_Menu::ShowGroupPlain(int g)
{
    const GroupItems& items = Groups[g];
    SetAlpha(Option(items.glowOn), 0.0f);
    SetAlpha(Option(items.glowOff), 0.0f);
    SetAlpha(Option(items.glowSpeaker), 0.0f);
    SetAlpha(Option(muted[g] ? items.plainOff : items.plainOn), 1.0f);
    SetAlpha(Option(items.speaker), 1.0f);
}

// Works in two phases over a frame: calls with reset false note and light a hovered speaker, and a
// last call with reset true restores the groups that were not noted.
void Level_Menu::ShowSpeakerGlow(int index, bool reset)
{
    const int g = SpeakerGroup(index);
    if (g >= 0)
    {
        speakerHover[g] = true;
        ShowGroupGlow(g);
    }
    if (!reset)
        return;
    for (int h = 0; h < GroupCount; ++h)
    {
        if (!speakerHover[h])
            ShowGroupPlain(h);
        speakerHover[h] = false;
    }
}

// The groups share one plus glow and one minus glow, so the glow is moved to the item's x and y,
// at a fixed z of its own. The shown flags work as speakerHover does: set on hover, then read and
// cleared by the reset call.
void Level_Menu::ShowPlusMinusGlow(int index, bool reset)
{
    const GameObject* item = Option(index);
    auto glowOn = [&](GameObject* glow, float z) {
        SetAlpha(highlightObject, 0.0f);
        SetAlpha(glow, 1.0f);
        if (glow && glow->transform && item && item->transform)
            glow->transform->localPosition = glm::vec3(glm::vec2(item->transform->localPosition), z);
    };
    if (IsMinus(index))
    {
        minusGlowShown = true;
        glowOn(glowMinus, MinusGlowZ);
    }
    else if (IsPlus(index))
    {
        plusGlowShown = true;
        glowOn(glowPlus, PlusGlowZ);
    }
    if (!reset)
        return;
    if (!plusGlowShown)
        SetAlpha(glowPlus, 0.0f);
    if (!minusGlowShown)
        SetAlpha(glowMinus, 0.0f);
    plusGlowShown = minusGlowShown = false;
}

void Level_Menu::RefreshOptionsPanel()
{
    for (int g = 0; g < GroupCount; ++g)
    {
        // A muted group's channel was set to 0, so the bar shows the saved level instead: 7 is
        // drawn as 0.7, and muting does not empty the bar.
        const float shown = muted[g] ? savedLevels[g] / 10.0f : GroupVolume(Groups[g].channel());
        SetVolumeBarLevel(VolumeBarLevel(shown), barSprites[g]);
        SetAlpha(Option(Groups[g].plainOn), muted[g] ? 0.0f : 1.0f);
        SetAlpha(Option(Groups[g].plainOff), muted[g] ? 1.0f : 0.0f);
    }
    SetAlpha(vsyncChecked, vsyncBox ? 1.0f : 0.0f);
    SetAlpha(vsyncUnchecked, vsyncBox ? 0.0f : 1.0f);
}

// ---- Actions

void Level_Menu::OnButton(int index)
{
    // Options is excepted because it toggles the panel itself, which also keeps this nested call
    // to one level. Starting the game leaves the panel as it is.
    if (index != Options && index != StartGame && optionsOpen)
        OnButton(Options); // closes the panel
    switch (index)
    {
    case StartGame:
        if (auto* fade = fadeObject ? fadeObject->GetComponent<FadeInOut>() : nullptr)
            fade->StartFade();
        // The state change is left to Update, which from now on ignores the mouse and waits for
        // the fade.
        startRequested = true;
        break;
    case SelectLevel:
        GoToState(SelectLevelState);
        break;
    case Options:
        optionsOpen = !optionsOpen;
        // Opening lights the whole list, glows and both mute icons included. RefreshOptionsPanel
        // corrects the mute icons at once, and the mouse or pad glow pass later in the same update
        // puts out the glows.
        for (GameObject* item : optionItems)
            SetAlpha(item, optionsOpen ? 1.0f : 0.0f);
        if (optionsOpen)
        {
            RefreshOptionsPanel();
            SetAlpha(resolutionMarker, MarkerAlpha);
        }
        else
        {
            // The marker and the two vsync marks are not in optionItems, so the loop above does
            // not reach them.
            SetAlpha(resolutionMarker, 0.0f);
            SetAlpha(vsyncChecked, 0.0f);
            SetAlpha(vsyncUnchecked, 0.0f);
        }
        break;
    case Controls:
        GoToState(ControlsState);
        break;
    case Credits:
        GoToState(CreditsState);
        break;
    case Exit:
        confirmOpen = !confirmOpen;
        SetConfirmationShown(confirmOpen);
        // The pad starts on the label, which no highlight covers: a kept "Yes" or "No"
        // would act on a choice that is not lit.
        if (confirmOpen)
            confirmIndex = ConfirmLabel;
        break;
    case Extras:
        GoToState(ExtrasState);
        break;
    default:
        break;
    }
}

void Level_Menu::OnOptionsItem(int index)
{
    switch (index)
    {
    case Res1920:
    case Res1280:
    case Res960:
        ApplyMenuResolution(index);
        break;
    case FullScreenItem:
        MenuScreen::ToggleFullScreen();
        MoveMarkerOnto(Option(FullScreenItem));
        // Tested after the toggle: when the window has just left full screen, the marker moves on
        // to the Res1280 item.
        if (!Window::fullscreen)
            MoveMarkerOnto(Option(Res1280));
        break;
    case VSyncBox:
        vsyncBox = !vsyncBox;
        GraphicsManager::vsync = vsyncBox;
        SetAlpha(vsyncChecked, vsyncBox ? 1.0f : 0.0f);
        SetAlpha(vsyncUnchecked, vsyncBox ? 0.0f : 1.0f);
        break;
    case MusicMinus:
        // The plus and minus items do nothing on a muted group. A raise would make it audible
        // while its flag and icon still said muted, and unmuting would then overwrite the new
        // volume with the saved level.
        if (!muted[Music])
            LowerMusicVolume();
        break;
    case MusicPlus:
        if (!muted[Music])
            RaiseMusicVolume();
        break;
    case EffectsMinus:
        if (!muted[Effects])
            LowerSoundEffectVolume();
        break;
    case EffectsPlus:
        if (!muted[Effects])
            RaiseSoundEffectVolume();
        break;
    case MasterPlus:
        if (!muted[Master])
            RaiseMasterVolume();
        break;
    case MasterMinus:
        if (!muted[Master])
            LowerMasterVolume();
        break;
    case MusicSpeaker:
        ToggleMute(Music);
        break;
    case EffectsSpeaker:
        ToggleMute(Effects);
        break;
    case MasterSpeaker:
        ToggleMute(Master);
        break;
    default:
        break;
    }
}

// The label matches neither branch, so pressing A before choosing an answer does nothing. Yes only
// clears the running flag and leaves the menu as it is.
void Level_Menu::OnConfirmItem(int index)
{
    if (index == ConfirmYes)
        Application::running = false;
    else if (index == ConfirmNo)
    {
        confirmOpen = !confirmOpen;
        HighlightItem(MainButtonNames[Exit]);
        SetConfirmationShown(false);
    }
}

void Level_Menu::SetConfirmationShown(bool shown)
{
    for (GameObject* item : confirmItems)
        SetAlpha(item, shown ? 1.0f : 0.0f);
}

// The item number also indexes MenuScreen::Resolutions, so the resolution names at the head of
// OptionItemNames must keep that table's order.
void Level_Menu::ApplyMenuResolution(int index)
{
    // In full screen only the marker moves (and the viewports are reset).
    MenuScreen::ApplyResolution(MenuScreen::Resolutions[index], false);
    MoveMarkerOnto(Option(index));
}

void Level_Menu::MoveMarkerOnto(const GameObject* item)
{
    if (!item || !item->transform || !resolutionMarker || !resolutionMarker->transform)
        return;
    const glm::vec3 at = item->transform->localPosition;
    resolutionMarker->transform->localPosition = glm::vec3(at.x, at.y, at.z + Lift);
}

void Level_Menu::ToggleMute(int g)
{
    FMOD::ChannelGroup* group = Groups[g].channel();
    muted[g] = !muted[g];
    if (!muted[g])
    {
        // A saved level past 10 (steps of 0.1 end a hair above 1) still brings the sound back.
        const float volume = std::clamp(savedLevels[g] / 10.0f, 0.0f, 1.0f);
        if (group)
            NewAudioManager::CheckResult(group->setVolume(volume));
        SetAlpha(Option(Groups[g].plainOn), 1.0f);
        SetAlpha(Option(Groups[g].plainOff), 0.0f);
    }
    else
    {
        // Read before the channel is set to 0, or the level to return to would be lost. A volume
        // of 0.7 is kept as 7, and the branch above turns it back into 0.7.
        savedLevels[g] = GroupVolume(group) * 10.0f;
        if (group)
            NewAudioManager::CheckResult(group->setVolume(0.0f));
        SetAlpha(Option(Groups[g].plainOn), 0.0f);
        SetAlpha(Option(Groups[g].plainOff), 1.0f);
    }
}

void Level_Menu::StepVolume(int g, bool raise)
{
    FMOD::ChannelGroup* group = Groups[g].channel();
    if (!group)
        return;
    const float volume = ReadVolumeChecked(group);
    // The limits are tested before the step, not after, so rounding can carry the result slightly
    // past 0 or 1; the clamp in ToggleMute allows for this.
    if (raise && volume < 1.0f)
        NewAudioManager::CheckResult(group->setVolume(volume + NewAudioManager::VolumeStep));
    else if (!raise && volume > 0.0f)
        NewAudioManager::CheckResult(group->setVolume(volume - NewAudioManager::VolumeStep));
    SetVolumeBarLevel(VolumeBarLevel(ReadVolumeChecked(group)), barSprites[g]);
}

void Level_Menu::RaiseMusicVolume() { StepVolume(Music, true); }
void Level_Menu::LowerMusicVolume() { StepVolume(Music, false); }
void Level_Menu::RaiseSoundEffectVolume() { StepVolume(Effects, true); }
void Level_Menu::LowerSoundEffectVolume() { StepVolume(Effects, false); }
void Level_Menu::RaiseMasterVolume() { StepVolume(Master, true); }
void Level_Menu::LowerMasterVolume() { StepVolume(Master, false); }

// ---- Controller

void Level_Menu::UpdatePadNavigation()
{
    // The lock stops moves and presses, but the glows at the end are still brought up to date. The
    // keys tested here count only while a controller is connected, as Update calls this method
    // only then.
    if (!InputManager::inputLocked)
    {
        const bool* keys = InputManager::keyPressed;
        const bool up = InputManager::leftStickY < 0 || keys[SDL_SCANCODE_W];
        const bool down = InputManager::leftStickY > 0 || keys[SDL_SCANCODE_S];
        const bool left = InputManager::leftStickX < 0 || keys[SDL_SCANCODE_A];
        const bool right = InputManager::leftStickX > 0 || keys[SDL_SCANCODE_D];
        // A move restarts the clock, so a diagonal moves on the vertical axis only.
        auto take = [&](bool pushed, Direction direction) {
            // A held direction repeats, one move each time more than PadRepeatMs has passed since
            // the last.
            if (!pushed || navTimer.ElapsedMs() <= PadRepeatMs)
                return false;
            navTimer.Start();
            PadMove(direction);
            return true;
        };
        if (!take(up, Up))
            take(down, Down);
        if (!take(left, Left))
            take(right, Right);

        if (InputManager::IsPadButtonPressed(SDL_CONTROLLER_BUTTON_A) || keys[SDL_SCANCODE_KP_ENTER])
        {
            // The confirmation comes before the panel and the panel before the buttons. PadMove
            // uses the same precedence, so a press goes to the layer the moves act on.
            if (confirmOpen)
                OnConfirmItem(confirmIndex);
            else if (optionsOpen)
                OnOptionsItem(optionIndex);
            else
                OnButton(mainIndex);
            if (leftScreen)
                return;
        }
        if (InputManager::IsPadButtonPressed(SDL_CONTROLLER_BUTTON_B) || keys[SDL_SCANCODE_Q])
        {
            if (optionsOpen && !confirmOpen)
                CloseOptionsByPad();
            else if (confirmOpen)
            {
                if (optionsOpen)
                    OnButton(Options);
                confirmOpen = false;
                SetConfirmationShown(false);
                mainIndex = Exit;
                optionIndex = 0;
                HighlightItem(MainButtonNames[Exit]);
            }
        }
    }
    if (optionsOpen)
    {
        // The order matters: the speaker pass puts the shared light on a selected plus or minus,
        // and the second pass then puts it out again in favour of the glow.
        UpdatePadSpeakerGlows();
        UpdatePadPlusMinusGlow();
    }
}

// Call this only with the panel open, because OnButton(Options) toggles it and would open a closed
// one. Both selections are set for what follows: the main menu on Options, the panel back on item
// 0.
void Level_Menu::CloseOptionsByPad()
{
    OnButton(Options);
    mainIndex = Options;
    optionIndex = 0;
    HighlightItem(MainButtonNames[Options]);
}

void Level_Menu::PadMove(Direction direction)
{
    if (confirmOpen)
    {
        // Only left and right count here, and the index stops at the ends: from the label, Right
        // goes to Yes, then to No, and a further Right stays on No.
        if (direction == Left && confirmIndex > ConfirmYes)
            --confirmIndex;
        else if (direction == Right && confirmIndex < ConfirmNo)
            ++confirmIndex;
        if ((direction == Left || direction == Right) && confirmIndex >= 0 &&
            confirmIndex < int(confirmItems.size()))
            HighlightItem(confirmItems[confirmIndex]);
    }
    else if (optionsOpen)
        PadMoveOptions(direction);
    else if (direction == Up || direction == Down)
    {
        // "Extras" stays out of the pad's reach.
        if (direction == Up && mainIndex > 0)
            --mainIndex;
        else if (direction == Down && mainIndex < Exit)
            ++mainIndex;
        if (mainIndex < int(mainButtons.size()))
            HighlightItem(mainButtons[mainIndex]);
    }
}

void Level_Menu::PadMoveOptions(Direction direction)
{
    const int to = OptionMove(optionIndex, direction);
    if (to == Close)
    {
        CloseOptionsByPad();
        return;
    }
    optionIndex = to;
    // After Up the light is placed a little later in the same update by UpdatePadSpeakerGlows,
    // which puts it on any selected item that is not a speaker.
    if (direction != Up)
        HighlightItem(Option(optionIndex));
}

void Level_Menu::UpdatePadSpeakerGlows()
{
    const int selected = SpeakerGroup(optionIndex);
    for (int g = 0; g < GroupCount; ++g)
        if (g == selected)
            ShowGroupGlow(g);
        else
        {
            ShowGroupPlain(g);
            SetAlpha(Option(muted[g] ? Groups[g].plainOn : Groups[g].plainOff), 0.0f);
        }
    // ShowGroupGlow puts the shared light out while a speaker is selected, so it has to be lit
    // again once the selection moves on.
    if (selected < 0)
    {
        SetAlpha(highlightObject, HighlightAlpha);
        HighlightItem(Option(optionIndex));
    }
}

void Level_Menu::UpdatePadPlusMinusGlow()
{
    const GameObject* item = Option(optionIndex);
    auto place = [&](GameObject* glow, float z) {
        SetAlpha(highlightObject, 0.0f);
        SetAlpha(glow, 1.0f);
        if (glow && glow->transform && item && item->transform)
            glow->transform->localPosition = glm::vec3(glm::vec2(item->transform->localPosition), z);
    };
    if (IsMinus(optionIndex))
        place(glowMinus, MinusGlowZ);
    else if (IsPlus(optionIndex))
        place(glowPlus, PlusGlowZ);
    // The pad selects one item at a time, so a glow is hidden whenever the selection is not of its
    // kind, and no hover flags are needed.
    if (!IsPlus(optionIndex))
        SetAlpha(glowPlus, 0.0f);
    if (!IsMinus(optionIndex))
        SetAlpha(glowMinus, 0.0f);
}
