// The pause menu driven by a controller alone: a cursor on one of 26 positions, lit
// while it stands there, moved by the left stick at most once per repeat delay, and
// the position's action on A.
#include "Game/Menus/pause_menu.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/ControllerCursor.h"
#include "Game/Menus/MenuScreen.h"
#include "Game/Menus/VolumeBar.h"

using Engine::GameObject;

namespace
{
    constexpr int MainMenuState = 0;

    Engine::Sprite* SpriteNamed(const char* name)
    {
        return MenuScreen::SpriteOf(GameStateManager::FindObjectByName(name));
    }

    void SetTextureOf(const char* name, const char* texture)
    {
        if (Engine::Sprite* sprite = SpriteNamed(name))
            sprite->SetTexture(texture);
    }

    // A highlight that is not live (its panel just went) is passed over.
    void LightPosition(int position, float alpha, bool onlyFirst = false)
    {
        // Filled in by CursorHighlights along with the names; a count of 0 makes the loop below do
        // nothing.
        int count = 0;
        const char* const* names = CursorHighlights(position, count);
        if (onlyFirst && count > 1)
            count = 1;
        for (int i = 0; i < count; ++i)
            MenuScreen::SetAlpha(GameStateManager::FindObjectByName(names[i]), alpha);
    }

    // Only the first highlight is looked up, standing for the whole position; a position without
    // highlights counts as not shown.
    bool PositionIsShown(int position)
    {
        int count = 0;
        const char* const* names = CursorHighlights(position, count);
        return count > 0 && GameStateManager::FindObjectByName(names[0]);
    }

    // The bar, icons and volume of one group, as its mute button drives them.
    struct GroupControls
    {
        // A function rather than a stored pointer, so the manager's group is read at each use and
        // not when the constants below are initialised.
        FMOD::ChannelGroup* (*group)();
        const char* icon;
        const char* bar;
        const char* iconLight;
    };

    const GroupControls Music{[] { return NewAudioManager::musicGroup; }, "above_but_music", "s_music",
                              "sound_music_light"};
    const GroupControls SoundEffects{[] { return NewAudioManager::soundEffectGroup; }, "above_but_se",
                                     "s_soundeffect", "sound_se_light"};
    const GroupControls Master{[] { return NewAudioManager::masterGroup; }, "above_but_master",
                               "master_button_bar", "sound_master_light"};

    // Unmuting always brings the group back at full volume.
    void SetMuted(const GroupControls& g, bool mute)
    {
        SetTextureOf(g.icon, mute ? "sound_mut" : "sound_bars");
        SetVolumeBarLevel(mute ? 0 : MaxVolumeLevel, SpriteNamed(g.bar));
        // Without a group the icons and the bar still change; only the volume is left alone.
        if (FMOD::ChannelGroup* group = g.group())
            group->setVolume(mute ? 0.0f : 1.0f);
        SetTextureOf(g.iconLight, mute ? "sound_mut_light" : "sound_bars_light");
    }

    void RefreshBar(const GroupControls& g)
    {
        RefreshVolumeBar(g.group(), SpriteNamed(g.bar));
    }

    // The check box shows the choice; the sprite is filed in the menu layer again.
    void ShowVsync(bool on)
    {
        if (Engine::Sprite* box = SpriteNamed("vsync_select"))
        {
            box->SetTexture(on ? "vsync_select_yes" : "vsync_select_no");
            GraphicsManager::SetRenderLayer(0, box->Space, box);
            box->Layer = 0;
        }
        // Set even when the check box is not live, so the setting does not depend on the panel.
        GraphicsManager::vsync = on;
    }

    // Gathers the menu flags, the vsync setting and the three group volumes into the values that
    // MovesFrom chooses moves by. A missing group counts as volume 0.
    CursorContext ContextOf(const pause_menu& menu)
    {
        CursorContext c;
        c.optionsShown = menu.optionsShown;
        c.resolutionPanelShown = menu.resolutionPanelShown;
        c.soundPanelShown = menu.soundPanelShown;
        c.vsync = GraphicsManager::vsync;
        c.musicOn = GroupPlays(GroupVolume(NewAudioManager::musicGroup));
        c.effectsOn = GroupPlays(GroupVolume(NewAudioManager::soundEffectGroup));
        c.masterOn = GroupPlays(GroupVolume(NewAudioManager::masterGroup));
        return c;
    }
}

// One step lights the current position, runs its action if A is pressed, then lets the stick move
// the cursor. The old position is dimmed on a move, and the new one is lit by the next step.
void pause_menu::UpdateControllerNavigation()
{
    // Kept for the whole step, since an action may change the cursor. Stick moves still start from
    // this position, and one that succeeds replaces the cursor the action chose.
    const int p = cursor;
    LightPosition(p, 1.0f);
    // After false, the menu may be closed or its level gone, so no member may be touched here.
    if (InputManager::IsPadButtonPressed(SDL_CONTROLLER_BUTTON_A) && !RunCursorAction(p))
        return;

    // With the default delay of 500, a stick move is possible from 501 ms after the last timer
    // start. This holds back only the stick; A has already been handled.
    if (Timer::Ticks() - repeatTimer.startTicks <= repeatDelay)
        return;
    const int dirX = InputManager::GetLeftStickDirX();
    const int dirY = InputManager::GetLeftStickDirY();
    // The context is taken after the action, so panel flags that the action has just set already
    // count for this move.
    const CursorMoves moves = MovesFrom(p, ContextOf(*this));
    // The loop does not stop at the first match: if a diagonal push fits two moves, the later one
    // in the list decides the cursor.
    for (int i = 0; i < moves.count; ++i)
    {
        const CursorMove& move = moves.move[i];
        // A move with a horizontal part is judged on x alone, others on y alone, so a slanted push
        // can satisfy either kind.
        const bool pushed = move.dirX != 0 ? dirX == move.dirX : dirY == move.dirY;
        if (!pushed)
            continue;
        // A position whose panel has just been taken away (Yes, after No) is not entered.
        if (!PositionIsShown(move.target))
            continue;
        // Going right from this position dims just the first of its highlights; the remaining ones
        // keep their alpha.
        const bool onlySpeakerGlow = p == ControllerCursor::MasterMuted && move.dirX == 1;
        LightPosition(p, 0.0f, onlySpeakerGlow);
        repeatTimer.Start();
        cursor = move.target;
    }
}

// Carries out what A does on a position. Where the action replaces the position, it also sets the
// cursor, as with Exit to Yes. True lets the step go on to the stick, false ends it.
bool pause_menu::RunCursorAction(int p)
{
    using namespace ControllerCursor;
    switch (p)
    {
    case Continue:
        LightPosition(p, 0.0f);
        // CloseMenu leaves the pause flag alone, so it has to be flipped here for the game to
        // resume.
        GameStateManager::paused = !GameStateManager::paused;
        CloseMenu();
        return false;  // its highlight has just gone with the menu
    case Options:
        LightPosition(p, 0.0f);
        ShowOptionButtons();
        optionsShown = true;
        return true;
    case MainMenu:
        LightPosition(p, 0.0f);
        // The level load shuts this menu down: nothing of it is touched afterwards.
        MenuScreen::GoToState(MainMenuState);
        // This is a static of GameStateManager and not part of the menu, so writing it after the
        // load touches no destroyed object.
        GameStateManager::paused = !GameStateManager::paused;
        return false;
    case Exit:
        LightPosition(p, 0.0f);
        cursor = Yes;
        ShowExitConfirmation();
        // The context then reports no panel as shown while the confirmation is up.
        optionsShown = resolutionPanelShown = soundPanelShown = false;
        return true;
    case Yes:
        LightPosition(p, 0.0f);
        Application::running = false;
        return true;
    case No:
        LightPosition(p, 0.0f);
        cursor = ControllerCursor::Exit;
        RemoveConfirmPanel();
        return true;
    case Resolution:
        LightPosition(p, 0.0f);
        resolutionPanelShown = true;
        soundPanelShown = false;
        // Both flags are set first, so the context names one panel at a time. If the panel was
        // already up, this returns false and the stick is not read in this step.
        return ShowResolutionPanel();
    case Res960:
    case Res1280:
    case Res1920:
    {
        LightPosition(p, 0.0f);
        // The index runs from the largest size to the smallest and serves both the table and the
        // marker: Res1280 gives 1, which is 1280 x 720.
        const int index = p == Res960 ? 2 : p == Res1280 ? 1 : 0;
        // True leaves full screen first, so the chosen size takes effect even from there.
        MenuScreen::ApplyResolution(MenuScreen::Resolutions[index], true);
        if (p == Res960)
            MoveResolutionMarkerTo("r_960");
        else
            MoveResolutionMarker(index, false);
        return true;
    }
    case FullScreen:
        LightPosition(p, 0.0f);
        Window::SetFullscreen(true);
        Window::fullscreen = true;
        // The flag tells the marker that full screen was chosen, as index 0 alone also stands for
        // 1920 x 1080.
        MoveResolutionMarker(0, true);
        return true;
    case VsyncOn:
    case VsyncOff:
        LightPosition(p, 0.0f);
        // The position names the setting in force, not the one wanted: A on VsyncOff turns vsync
        // on and puts the cursor on VsyncOn.
        ShowVsync(p == VsyncOff);
        cursor = p == VsyncOn ? VsyncOff : VsyncOn;
        return true;
    case Sound:
        LightPosition(p, 0.0f);
        resolutionPanelShown = false;
        soundPanelShown = true;
        return ShowSoundPanel();
    case MusicMinus:
    case MusicPlus:
        if (p == MusicPlus)
            NewAudioManager::MusicVolumeUp();
        else
            NewAudioManager::MusicVolumeDown();
        RefreshBar(Music);
        // Restarting the timer makes the delay test fail later in this same step, so a tilted
        // stick cannot carry the cursor off the button just pressed.
        repeatTimer.Start();
        return true;
    case SoundEffectMinus:
    case SoundEffectPlus:
        if (p == SoundEffectPlus)
            NewAudioManager::SoundEffectVolumeUp();
        else
            NewAudioManager::SoundEffectVolumeDown();
        RefreshBar(SoundEffects);
        repeatTimer.Start();
        return true;
    case MasterPlus:
    case MasterMinus:
        // Unlike the other two groups, master steps do not hold the stick back.
        if (p == MasterPlus)
            NewAudioManager::MasterVolumeUp();
        else
            NewAudioManager::MasterVolumeDown();
        RefreshBar(Master);
        return true;
    case MusicMuted:
    case MusicOn:
        // As with vsync, the position names the present state: A on MusicOn mutes the group and
        // moves the cursor to MusicMuted, so a second press undoes it.
        SetMuted(Music, p == MusicOn);
        cursor = p == MusicOn ? MusicMuted : MusicOn;
        return true;
    case SoundEffectMuted:
    case SoundEffectOn:
        SetMuted(SoundEffects, p == SoundEffectOn);
        cursor = p == SoundEffectOn ? SoundEffectMuted : SoundEffectOn;
        return true;
    case MasterMuted:
    case MasterOn:
        // Muting sets the volume itself to 0, so the level from before is not kept: a master at
        // 0.4 comes back at 1.0.
        SetMuted(Master, p == MasterOn);
        cursor = p == MasterOn ? MasterMuted : MasterOn;
        return true;
    default:
        return true;
    }
}
