/*
 * Runs one clickable menu button by mouse. A collision with the pointer marks it hovered and
 * stores its box; each paused update then checks whether the pointer has left and passes a click
 * to the action for its type. The type code selects both the action and the highlight objects, and
 * the toggle buttons rewrite it to record their new state. Panels are built and removed through
 * the pause menu object, while volume, resolution and vsync are changed without it. With a
 * controller connected the mouse path does nothing.
 */
#include "Game/Menus/Button.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/Menus/MenuScreen.h"
#include "Game/Menus/PauseMenuPanels.h"
#include "Game/Menus/VolumeBar.h"

#include <imgui.h>
#include <json/json.h>

#include <cmath>
#include <string>

namespace
{
    constexpr int MainMenuState = 0;
    constexpr float MarkerLift = 0.1f;

    // Up to two highlight objects per type code; empty entries are none.
    const char* const Highlights[ButtonType::Count][2] = {
        {"light_continue"},                                   // Resume
        {"light_options"},                                    // Options
        {"light_mainmenu"},                                   // MainMenu
        {"light_exit"},                                       // Exit
        {},                                                   // ConfirmLabel
        {},                                                   // Inert
        {"light_yes"},                                        // Yes
        {"light_no"},                                         // No
        {"light_res"},                                        // Resolution
        {"light_r960"},                                       // Res960
        {"light_r1280"},                                      // Res1280
        {"light_r1920"},                                      // Res1920
        {"light_rFS"},                                        // FullScreen
        {"light_sound"},                                      // Sound
        {},                                                   // 14
        {},                                                   // MusicBar
        {},                                                   // SoundEffectBar
        {"light_plusmusic"},                                  // MusicPlus
        {"light_minusmusic"},                                 // MusicMinus
        {"light_plusse"},                                     // SoundEffectPlus
        {"light_minusse"},                                    // SoundEffectMinus
        {"light_vsync"},                                      // VsyncOn
        {"light_vsync"},                                      // VsyncOff
        {"sound_music_light", "sound_altavoz_light"},         // MusicMuted
        {"sound_music_light", "sound_altavoz_light"},         // MusicOn
        {"sound_se_light", "sound_altavoz_se_light"},         // SoundEffectMuted
        {"sound_se_light", "sound_altavoz_se_light"},         // SoundEffectOn
        {},                                                   // MasterBar
        {"light_plusmaster"},                                 // MasterPlus
        {"light_minusmaster"},                                // MasterMinus
        {"sound_master_light", "sound_altavoz_master_light"}, // MasterMuted
        {"sound_master_light", "sound_altavoz_master_light"}, // MasterOn
    };

    // The objects a mute button drives for its group.
    struct MuteGroup
    {
        // A function rather than a stored pointer, so each press reads the audio manager's current
        // group and not the one present when these constants were built.
        FMOD::ChannelGroup* (*group)();
        // The object whose texture shows the muted or sounding state.
        const char* icon;
        // The volume bar, which jumps to level 0 or to the highest level.
        const char* bar;
        // The highlight version of the icon. It is also the first highlight name of the matching
        // table rows, so the lit picture has to change together with the plain one.
        const char* iconLight;
    };
    const MuteGroup MusicMute{[] { return NewAudioManager::musicGroup; }, "above_but_music", "s_music",
                              "sound_music_light"};
    const MuteGroup SoundEffectMute{[] { return NewAudioManager::soundEffectGroup; }, "above_but_se",
                                    "s_soundeffect", "sound_se_light"};
    const MuteGroup MasterMute{[] { return NewAudioManager::masterGroup; }, "above_but_master",
                               "master_button_bar", "sound_master_light"};

    Engine::Sprite* SpriteNamed(const char* name)
    {
        return MenuScreen::SpriteOf(GameStateManager::FindObjectByName(name));
    }

    void SetTextureOf(const char* objectName, const char* texture)
    {
        if (Engine::Sprite* sprite = SpriteNamed(objectName))
            sprite->SetTexture(texture);
    }

    // The library's results are ignored here.
    void RefreshBar(const char* barName, FMOD::ChannelGroup* group)
    {
        RefreshVolumeBar(group, SpriteNamed(barName));
    }

    // Unmuting always brings the group back at full volume.
    void SetMuted(const MuteGroup& g, bool mute)
    {
        SetTextureOf(g.icon, mute ? "sound_mut" : "sound_bars");
        // The bar is set from the mute state and not read back from the group, so it changes even
        // when there is no group.
        SetVolumeBarLevel(mute ? 0 : MaxVolumeLevel, SpriteNamed(g.bar));
        if (FMOD::ChannelGroup* group = g.group())
            group->setVolume(mute ? 0.0f : 1.0f);
        SetTextureOf(g.iconLight, mute ? "sound_mut_light" : "sound_bars_light");
    }

    // Places the selection marker at the target's position, raised in z by MarkerLift so the two
    // do not share a depth: a target at z 2 puts it at 2.1. If either object or its transform is
    // missing, the marker stays where it was.
    void MoveMarkerOnto(const char* targetName)
    {
        Engine::GameObject* marker = GameStateManager::FindObjectByName("res_selected");
        Engine::GameObject* target = GameStateManager::FindObjectByName(targetName);
        if (!marker || !marker->transform || !target || !target->transform)
            return;
        const glm::vec3 at = target->transform->localPosition;
        marker->transform->localPosition = glm::vec3(at.x, at.y, at.z + MarkerLift);
    }
}

// Looks up the table row for a type code and counts its names up to the first empty entry:
// MusicMuted gives 2, VsyncOn 1 and Inert 0. A code outside the table gives null with a count of
// 0, so a caller that loops by count never touches the null. Rows are indexed by the code, so
// their order must follow ButtonType.
const char* const* Button::HighlightNames(int code, int& count)
{
    count = 0;
    if (code < 0 || code >= ButtonType::Count)
        return nullptr;
    const char* const* names = Highlights[code];
    while (count < 2 && names[count])
        ++count;
    return names;
}

// Caches borrowed pointers to the neighbours the button works with. The type is reset to Inert
// here, so a real type has to be set after this call. Without an object tagged "pause" the menu
// pointer is null, and the panel actions test for that.
void Button::Initialize()
{
    type = ButtonType::Inert;
    transform = owner ? owner->transform : nullptr;
    collider = owner ? owner->GetComponent<Engine::physics::BoxCollider>() : nullptr;
    Engine::GameObject* pause = GameStateManager::FindObjectByTag("pause");
    pauseMenu = pause ? pause->GetComponent<PauseMenuPanels>() : nullptr;
    mouseObject = GameStateManager::FindObjectByTag("mouse");
    mouseTransform = mouseObject ? mouseObject->transform : nullptr;
    // A first size from the collider; the hover event replaces it with the transform's scale and
    // also sets the box edges.
    boxSize = collider ? glm::vec2(collider->Size) : glm::vec2(0.0f);
    boxArea = boxSize.x * boxSize.y;
    hovered = false;
}

// Starts a hover when the pointer object collides with the button. Later collisions are ignored
// until IsMouseOutside ends the hover, so the box is measured once per hover.
void Button::OnEvent(Engine::Event* event)
{
    if (MenuScreen::ControllerConnected() || hovered)
        return;
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other || collision->other->tag != "mouse" || !transform)
        return;
    mouseObject = collision->other;
    mouseTransform = mouseObject->transform;

    const float w = transform->localScale.x, h = transform->localScale.y;
    boxSize = glm::vec2(w, h);
    boxArea = w * h;
    // The collider's own position plus its offset is preferred as the centre; without a collider
    // the button's position serves.
    glm::vec2 centre(transform->localPosition);
    if (collider)
        centre = glm::vec2(collider->transform ? collider->transform->localPosition : transform->localPosition) +
                 glm::vec2(collider->Offset);
    // With a scale of 4 by 2 around (10, 5), the box runs from 8 to 12 across and from 4 to 6
    // upwards.
    boxTop = centre.y + h / 2;
    boxBottom = centre.y - h / 2;
    boxLeft = centre.x - w / 2;
    boxRight = centre.x + w / 2;
    // Set before the highlight update, which reads it to choose between full and zero alpha.
    hovered = true;
    UpdateHighlight();
}

// Does nothing until OnEvent has set the hover and the box. The result of the outside check is not
// used here: it is called to end the hover and dim the highlight.
void Button::PausedUpdate()
{
    if (MenuScreen::ControllerConnected() || !hovered)
        return;
    IsMouseOutside();
    // A click in the frame the pointer is found outside still counts.
    if (MenuScreen::Clicked())
        DoAction();
}

bool Button::IsMouseOutside()
{
    // Without a pointer transform the answer stays true, so the hover ends.
    bool outside = true;
    if (mouseTransform)
    {
        const float mx = mouseTransform->localPosition.x, my = mouseTransform->localPosition.y;
        const float w = boxSize.x, h = boxSize.y;
        const float s = 0.5f * (std::fabs((my - boxBottom) * w) + std::fabs((my - boxTop) * w) +
                                std::fabs((mx - boxLeft) * h) + std::fabs((mx - boxRight) * h));
        outside = s > boxArea;
    }
    if (!outside)
        return false;
    // Cleared first, so the update below dims the highlight and OnEvent can start a new hover.
    hovered = false;
    UpdateHighlight();
    return true;
}

// Uses the type as it is now. The two states of each toggle share the same highlight names, so a
// press that changes the type during a hover still lets the right objects dim afterwards.
void Button::UpdateHighlight()
{
    int count = 0;
    const char* const* names = HighlightNames(type, count);
    for (int i = 0; i < count; ++i)
        MenuScreen::SetAlpha(GameStateManager::FindObjectByName(names[i]), hovered ? 1.0f : 0.0f);
}

// Carries out the press for the current type. For the toggles the type names the state before the
// press, so MusicMuted unmutes and then becomes MusicOn. Actions on panels are skipped without a
// pause menu, while the settings themselves still change.
void Button::DoAction()
{
    using namespace ButtonType;
    PauseMenuPanels* menu = pauseMenu;
    switch (type)
    {
    case Resume:
        // The flag is flipped, not cleared, so this resumes because the game is paused when the
        // button is pressed.
        GameStateManager::paused = !GameStateManager::paused;
        if (menu)
            menu->CloseMenu();
        break;
    case Options:
        if (menu)
        {
            menu->RemoveConfirmPanel();
            menu->BuildSoundButton();
            menu->BuildResolutionButton();
        }
        break;
    case MainMenu:
        // The level load shuts this button down: nothing of it is used afterwards.
        MenuScreen::GoToState(MainMenuState);
        GameStateManager::paused = !GameStateManager::paused;
        return;
    case Exit:
        if (menu)
        {
            // Both settings panels go before the confirmation is built, so they are not shown
            // together.
            menu->RemoveResolutionPanel(true);
            menu->RemoveSoundPanel(true);
            menu->BuildConfirmLabel();
            menu->BuildYesButton();
            menu->BuildNoButton();
        }
        break;
    case Yes:
        Application::running = false;
        break;
    case No:
        if (menu)
            menu->RemoveConfirmPanel();
        break;
    case Resolution:
        // An existing "r_960" means the panel is already up, so a second press does not build its
        // objects twice.
        if (menu && !GameStateManager::FindObjectByName("r_960"))
        {
            menu->RemoveSoundPanel(false);
            menu->BuildVsyncCheckbox();
            menu->BuildVsyncLabel();
            menu->BuildResolutionButton();
            menu->BuildRes960Button();
            menu->BuildRes1280Button();
            menu->BuildRes1920Button();
            menu->BuildFullScreenButton();
            menu->BuildResolutionMarker();
        }
        break;
    case Res960:
        // The resolution list runs from large to small, so 960 uses index 2, 1280 index 1 and 1920
        // index 0. The marker calls below use the same indices, while this case moves the marker
        // by object name and needs no menu.
        MenuScreen::ApplyResolution(MenuScreen::Resolutions[2], true);
        MoveMarkerOnto("r_960");
        break;
    case Res1280:
        MenuScreen::ApplyResolution(MenuScreen::Resolutions[1], true);
        if (menu)
            menu->MoveResolutionMarker(1, false);
        break;
    case Res1920:
        MenuScreen::ApplyResolution(MenuScreen::Resolutions[0], true);
        if (menu)
            menu->MoveResolutionMarker(0, false);
        break;
    case FullScreen:
        // The window call and the flag go together, so code that reads the flag agrees with the
        // request.
        Window::SetFullscreen(true);
        Window::fullscreen = true;
        if (menu)
            menu->MoveResolutionMarker(0, true);
        break;
    case Sound:
        // The sound effect bar marks this panel as already built. It is also the object that the
        // sound effect buttons refresh.
        if (menu && !GameStateManager::FindObjectByName("s_soundeffect"))
        {
            menu->RemoveResolutionPanel(false);
            menu->BuildMusicMuteButton();
            menu->BuildSoundEffectMuteButton();
            menu->BuildMusicBar();
            menu->BuildSoundEffectBar();
            menu->BuildMasterMuteButton();
            menu->BuildMasterBar();
            menu->BuildMasterPlusButton();
            menu->BuildMasterMinusButton();
            menu->BuildMusicPlusButton();
            menu->BuildMusicMinusButton();
            menu->BuildSoundEffectPlusButton();
            menu->BuildSoundEffectMinusButton();
        }
        break;
    case MusicPlus:
        // The volume changes first, since the bar is refreshed from the group. The other plus and
        // minus cases keep this order.
        NewAudioManager::MusicVolumeUp();
        RefreshBar("s_music", NewAudioManager::musicGroup);
        break;
    case MusicMinus:
        NewAudioManager::MusicVolumeDown();
        RefreshBar("s_music", NewAudioManager::musicGroup);
        break;
    case SoundEffectPlus:
        NewAudioManager::SoundEffectVolumeUp();
        RefreshBar("s_soundeffect", NewAudioManager::soundEffectGroup);
        break;
    case SoundEffectMinus:
        NewAudioManager::SoundEffectVolumeDown();
        RefreshBar("s_soundeffect", NewAudioManager::soundEffectGroup);
        break;
    case MasterPlus:
        NewAudioManager::MasterVolumeUp();
        RefreshBar("master_button_bar", NewAudioManager::masterGroup);
        break;
    case MasterMinus:
        NewAudioManager::MasterVolumeDown();
        RefreshBar("master_button_bar", NewAudioManager::masterGroup);
        break;
    // VsyncOn means vsync is on now, so the press turns it off, swaps the check box texture and
    // leaves the button ready for the opposite press.
    case VsyncOn:
        SetTextureOf("vsync_select", "vsync_select_no");
        GraphicsManager::vsync = false;
        type = VsyncOff;
        break;
    case VsyncOff:
        SetTextureOf("vsync_select", "vsync_select_yes");
        GraphicsManager::vsync = true;
        type = VsyncOn;
        break;
    case MusicMuted:
        SetMuted(MusicMute, false);
        type = MusicOn;
        break;
    case MusicOn:
        SetMuted(MusicMute, true);
        type = MusicMuted;
        break;
    case SoundEffectMuted:
        SetMuted(SoundEffectMute, false);
        type = SoundEffectOn;
        break;
    case SoundEffectOn:
        SetMuted(SoundEffectMute, true);
        type = SoundEffectMuted;
        break;
    case MasterMuted:
        SetMuted(MasterMute, false);
        type = MasterOn;
        break;
    case MasterOn:
        SetMuted(MasterMute, true);
        type = MasterMuted;
        break;
    default: // labels, bars, Inert and codes outside the table
        break;
    }
}

// Drops the borrowed pointers without freeing anything, as the objects belong elsewhere.
void Button::Shutdown()
{
    mouseObject = nullptr;
    mouseTransform = nullptr;
    collider = nullptr;
    pauseMenu = nullptr;
}

void Button::Inspect()
{
    // Starts from the current type, so drawing the inspector changes nothing.
    float value = float(type);
    // Equal limits of 0 mean no clamping in ImGui, so the range is checked below.
    if (ImGui::DragFloat("TYPE", &value, 1.0f, 0.0f, 0.0f, "%.0f"))
    {
        const int code = int(value);
        // The fraction was cut off by the cast, and a code outside the table, such as -1, becomes
        // 0, which is Resume.
        type = code >= 0 && code < ButtonType::Count ? code : 0;
    }
}

// Writes a plain 0 under the component's name; the type is not saved, and Initialize starts from
// Inert.
void Button::WriteJson(Json::Value& json)
{
    json["Button"] = 0;
}
