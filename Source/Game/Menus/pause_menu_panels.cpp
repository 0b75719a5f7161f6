// The pause menu's panels: every button, highlight twin, label and marker is an object
// made here at run time, laid out from the panel's transform so that it follows the
// panel wherever and at whatever scale the menu put it.
#include "Game/Menus/pause_menu.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/Menus/Button.h"
#include "Game/Menus/VolumeBar.h"

#include <algorithm>
#include <vector>

using Engine::GameObject;

namespace
{
    // The layout was drawn on a 1280 x 720 screen in thousandths of the panel scale.
    constexpr float LayoutUnitsPerScale = 1000.0f;
    // One button, in layout units.
    constexpr float ButtonWidth = 2.5793f;
    constexpr double ButtonHeight = 0.5687;
    // A highlight twin, a marker or a label sits this far in front of what it belongs to.
    constexpr float TwinLift = 0.1f;
    constexpr float MuteIconShift = 1.0f;
    constexpr float MusicLabelShift = 0.9f;
    constexpr float BarLabelShift = 1.0f;
    // The row of the two option buttons, just below the title plate of the panel art
    // and above the first rows of the resolution and sound panels.
    constexpr float OptionRowB = 4.43f;
    constexpr int MenuLayer = 0;
    // Make compares an item's type with this value and skips the collider and Button when they
    // match.
    constexpr int NoButton = -1;

    // A texture loaded here under its name, or one loaded elsewhere (no file).
    struct Art
    {
        const char* name;
        // While this is null, SetTexture skips loading and only looks the name up, so the texture
        // must already be registered by then.
        const char* file = nullptr;
    };

    // Shared by twins of different sizes: MakeTwin copies the scale of the button or bar, so one
    // texture is stretched to fit each of them.
    const Art LightArt{"light_b"};
    const Art BarArt{"sound_anim"};  // the animation list's sheet

    // Layout units of the panel as it is now: positions and sizes scale with it.
    struct PanelLayout
    {
        // The panel's origin and the factor per axis. These zeros remain when there is no panel,
        // so every position becomes (0, 0) and every computed size becomes zero.
        float px = 0.0f, py = 0.0f, kx = 0.0f, ky = 0.0f;

        // Takes a snapshot: the transform is read once and no pointer to it is kept. Each Build
        // method therefore makes a new layout, so that objects built after the panel has moved use
        // its new place and scale.
        explicit PanelLayout(const Engine::ATransformComp* panel)
        {
            if (!panel)
                return;
            px = panel->localPosition.x;
            py = panel->localPosition.y;
            // Worked example: with an initial width of 1280, a panel scale of 1.28 gives 1.28 /
            // 1280 * 1000 = 1, so one layout unit is one position unit. A scale of 2.56 gives 2
            // and spreads the layout to twice the width.
            kx = panel->localScale.x / InitialScreenWidth * LayoutUnitsPerScale;
            ky = panel->localScale.y / InitialScreenHeight * LayoutUnitsPerScale;
        }

        // Offsets start at the panel's position and may be negative. With px = 10 and kx = 2, a =
        // -5.8 gives 10 - 11.6 = -1.6.
        glm::vec2 At(float a, float b) const { return {px + a * kx, py + b * ky}; }
        // Unlike At, this leaves out the panel's position, because a size only scales.
        glm::vec2 Size(float a, float b) const { return {a * kx, b * ky}; }
        glm::vec2 Unit() const { return {ButtonWidth * kx, float(ButtonHeight * double(ky))}; }
    };

    // How one object is made. A size of none keeps the new transform's (1, 1, 1).
    struct Item
    {
        const char* name;
        int type;  // a ButtonType, or NoButton for twins, labels and icons
        Art art;
        // A final position, not layout units: callers pass it through PanelLayout::At first, or
        // derive it from another object's position.
        glm::vec2 at;
        // Used as it stands. The panel's own z and scale play no part in the depth order.
        float z;
        // Borrowed, not owned. Make reads it before returning, so callers can point at a local
        // variable, but an Item must not be kept beyond that variable's life.
        const glm::vec2* size = nullptr;
    };

    Engine::Sprite* SpriteOf(GameObject* object)
    {
        return object ? object->GetComponent<Engine::Sprite>() : nullptr;
    }

    // Loading comes before the lookup, because the lookup goes by the name the file was just
    // loaded under. If no texture has that name, the sprite keeps the one it had, and an object
    // without a sprite is left alone.
    void SetTexture(GameObject* object, const Art& art)
    {
        if (art.file)
            Engine::TextureLoader::Load(art.file, art.name);
        Engine::Sprite* sprite = SpriteOf(object);
        if (!sprite)
            return;
        if (Engine::Texture* texture = Engine::TextureLoader::FindTexture(art.name))
            sprite->texture = texture;
    }

    // Ghost box and Button; the box takes the object's scale, so that is set first.
    void MakeClickable(GameObject* object, int type)
    {
        // Also called directly by BuildResolutionMarker, which does not go through Make. A caller
        // must have set the final scale by now, or the box will not match what is drawn.
        object->AddComponent("RigidBody");
        object->AddComponent("BoxCollider");
        if (auto* box = object->GetComponent<Engine::physics::BoxCollider>())
            box->Gosth = true;
        object->AddComponent("Button");
        // Button::Initialize has just made it Inert.
        if (auto* button = object->GetComponent<Button>())
            button->type = type;
    }

    // Every menu object is drawn in layer 0 of the world camera (drawn last), by z.
    void PutInMenuLayer(GameObject* object)
    {
        if (Engine::Sprite* sprite = SpriteOf(object))
        {
            GraphicsManager::SetRenderLayer(MenuLayer, sprite->Space, sprite);
            sprite->Layer = MenuLayer;
        }
    }

    // The colour is reached through a pointer that may be null, and then the alpha stays as it
    // was.
    void SetAlpha(GameObject* object, float alpha)
    {
        Engine::Sprite* sprite = SpriteOf(object);
        if (sprite && sprite->color)
            sprite->color->a = alpha;
    }

    // The common path for buttons, bars, labels and icons. It returns the new object so that the
    // caller can hang a twin or label on it, and it also records the object in the list given,
    // which is menuObjects for every caller here.
    GameObject* Make(const Item& item, std::vector<GameObject*>& made)
    {
        GameObject* object = GameStateManager::CreateObjectWithTag(item.name, "button");
        object->transient = true; // the panels are built while playing, never saved
        if (Engine::ATransformComp* t = object->transform)
        {
            // Scale goes in before MakeClickable further down, since the collider takes its size
            // from it. Without a size the object keeps scale 1, so the panel's scale then affects
            // only where it stands.
            if (item.size)
                t->localScale = glm::vec3(*item.size, 0.0f);
            t->localPosition = glm::vec3(item.at, item.z);
        }
        if (item.type != NoButton)
            MakeClickable(object, item.type);
        SetTexture(object, item.art);
        PutInMenuLayer(object);
        // DestroyNamed searches only this list, so an object left out of it would stay on screen
        // when its panel is removed.
        made.push_back(object);
        return object;
    }

    // An invisible glow copy just in front of its button, lit while it is selected.
    GameObject* MakeTwin(GameObject* of, const char* name, const Art& art, std::vector<GameObject*>& made)
    {
        GameObject* twin = GameStateManager::CreateObjectWithTag(name, "button");
        twin->transient = true;
        if (twin->transform && of->transform)
        {
            twin->transform->localScale = of->transform->localScale;
            twin->transform->localPosition = of->transform->localPosition;
            // Larger z is nearer the viewer: a button at 8.1 gets its twin at 8.2.
            twin->transform->localPosition.z += TwinLift;
        }
        SetTexture(twin, art);
        PutInMenuLayer(twin);
        // Starts fully transparent. The twin is present from the beginning, and raising its alpha
        // is enough to show the highlight.
        SetAlpha(twin, 0.0f);
        made.push_back(twin);
        return twin;
    }

    // Falls back to the origin, so callers can add their shifts without checking for a missing
    // object or transform.
    glm::vec3 PositionOf(GameObject* object)
    {
        return object && object->transform ? object->transform->localPosition : glm::vec3(0.0f);
    }

    // These are functions rather than stored pointers because the tables below are initialised at
    // program start. Calling through them reads the manager's group at the moment a panel is
    // built.
    FMOD::ChannelGroup* MusicGroup() { return NewAudioManager::musicGroup; }
    FMOD::ChannelGroup* SoundEffectGroup() { return NewAudioManager::soundEffectGroup; }
    FMOD::ChannelGroup* MasterGroup() { return NewAudioManager::masterGroup; }

    // A speaker (the mute button), the icon beside it and the glow of both.
    struct MuteGroupItems
    {
        const char* speaker;
        const char* icon;
        const char* iconLight;
        const char* speakerLight;
        // The speaker's button type records the state found when it was built: this one if the
        // group was silent, onType otherwise.
        int mutedType;
        int onType;
        FMOD::ChannelGroup* (*group)();
        // The row in layout units. It equals the row of the matching volume bar: 3.8 for music,
        // 3.25 for sound effects and 2.7 for master.
        float b;
    };

    const MuteGroupItems MusicMuteItems{"s_music_mute", "above_but_music", "sound_music_light",
                                        "sound_altavoz_light", ButtonType::MusicMuted, ButtonType::MusicOn,
                                        &MusicGroup, 3.8f};
    const MuteGroupItems SoundEffectMuteItems{"s_se_mute", "above_but_se", "sound_se_light",
                                              "sound_altavoz_se_light", ButtonType::SoundEffectMuted,
                                              ButtonType::SoundEffectOn, &SoundEffectGroup, 3.25f};
    const MuteGroupItems MasterMuteItems{"s_master_mute", "above_but_master", "sound_master_light",
                                         "sound_altavoz_master_light", ButtonType::MasterMuted, ButtonType::MasterOn,
                                         &MasterGroup, 2.7f};

    // Just right of the plus buttons, which stand at 1.0, so a row reads minus, bar, plus,
    // speaker, icon.
    constexpr float MuteSpeakerA = 1.6f;

    // Builds four objects from one reading of the volume, so the button type, the icon and the
    // icon's glow agree with each other. Only the speaker is clickable. Its texture is the same in
    // both states, and the icon beside it shows which one applies.
    void MakeMuteGroup(const PanelLayout& layout, const MuteGroupItems& g, std::vector<GameObject*>& made)
    {
        // Only a volume of exactly 0 counts as muted here.
        const bool muted = GroupVolume(g.group()) == 0.0f;
        GameObject* speaker =
            Make({g.speaker, muted ? g.mutedType : g.onType, {"sound_altavoz"}, layout.At(MuteSpeakerA, g.b), 8.1f},
                 made);
        // The icon is placed from the speaker's stored position, so changing the speaker's column
        // or row moves both.
        const glm::vec3 at = PositionOf(speaker);
        GameObject* icon = Make({g.icon, NoButton, {muted ? "sound_mut" : "sound_bars"},
                                 {at.x + MuteIconShift, at.y}, 8.1f},
                                made);
        MakeTwin(icon, g.iconLight, {muted ? "sound_mut_light" : "sound_bars_light"}, made);
        GameObject* speakerLight = MakeTwin(speaker, g.speakerLight, {"sound_altavoz_light"}, made);
        // A second lift on top of the one from MakeTwin: the speaker is at 8.1, the icon's glow at
        // 8.2 and the speaker's glow at 8.3, so the two glows never share a depth.
        if (speakerLight->transform)
            speakerLight->transform->localPosition.z += TwinLift;
    }

    // A volume bar with the group's level on its sheet.
    GameObject* MakeBar(const Item& item, FMOD::ChannelGroup* group, std::vector<GameObject*>& made)
    {
        GameObject* bar = Make(item, made);
        if (Engine::Sprite* sprite = SpriteOf(bar))
        {
            // The animation is chosen first, and only then is the level put on the sprite. The
            // level is read from the group on each build, so a reopened panel shows the current
            // volume.
            sprite->SetAnimation("sound_anim");
            RefreshVolumeBar(group, sprite);
        }
        return bar;
    }

    // The label above a bar: fully visible, not clickable.
    void MakeBarLabel(const char* name, const Art& art, GameObject* bar, float shift, float z,
                      const PanelLayout& layout, std::vector<GameObject*>& made)
    {
        const glm::vec2 size = layout.Size(2.4622f, 0.1279f);
        const glm::vec3 at = PositionOf(bar);
        Make({name, NoButton, art, {at.x, at.y + shift}, z, &size}, made);
    }

    // The name lists from here to the sound button list decide what each Remove method destroys.
    // They must repeat the names given in the Build methods letter for letter, odd spellings
    // included; an object whose name is missing here outlives its panel. The continue, options,
    // mainmenu and exit buttons are in none of them, so they stay while panels change.
    const char* const ConfirmNames[] = {"no", "yes", "areyousure", "light_yes", "light_no"};
    const char* const ResolutionNames[] = {"r_960",      "r_1280",       "r_1920",       "r_FullScreen",
                                           "light_r960", "light_r1280",  "light_r1920",  "light_rFS",
                                           "res_selected", "vsync_txt",  "vsync_select", "light_vsync"};
    // Kept apart from the panel's contents because this button stays when the player switches to
    // the sound panel, and goes only when the exit question replaces the options.
    const char* const ResolutionButtonNames[] = {"resolution", "light_res"};
    const char* const SoundNames[] = {
        "s_music",          "light_smusic",        "s_music_text",          "s_soundeffect",
        "light_soundfeffect", "s_soundeffect_text", "master_button_bar",     "s_master_text",
        "s_plus_music",     "light_plusmusic",     "s_minus_music",         "light_minusmusic",
        "s_plus_se",        "light_plusse",        "s_minus_se",            "light_minusse",
        "s_plus_master",    "light_plusmaster",    "s_minus_master",        "light_minusmaster",
        "s_music_mute",     "above_but_music",     "sound_music_light",     "sound_altavoz_light",
        "s_se_mute",        "above_but_se",        "sound_se_light",        "sound_altavoz_se_light",
        "s_master_mute",    "above_but_master",    "sound_master_light",    "sound_altavoz_master_light"};
    const char* const SoundButtonNames[] = {"sound_b", "light_sound"};

    // The resolution choices by Window::resolutionIndex.
    const char* const ResolutionButtons[] = {"r_1920", "r_1280", "r_960"};

    // Full screen takes precedence over the index. In a window, index 1 gives "r_1280", while an
    // index such as -1 or 3 gives null, which callers must check for.
    const char* MarkerTarget(int index, bool fullScreen)
    {
        if (fullScreen)
            return "r_FullScreen";
        return index >= 0 && index < 3 ? ResolutionButtons[index] : nullptr;
    }

    // The array's length is deduced from the argument, so a list can grow without a count to
    // update. Only the pointers are copied, which is enough because they refer to string literals.
    template <size_t N>
    void AddNames(std::vector<const char*>& names, const char* const (&list)[N])
    {
        names.insert(names.end(), list, list + N);
    }
}

// Top of the main column at a = -5.8. The rows are 0.8 apart (4.4, 3.6, 2.8, 2.0), which leaves
// about 0.23 between buttons 0.5687 high. A new entry has to keep to that spacing.
void pause_menu::BuildContinueButton()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"continue", ButtonType::Resume,
                          Art{"resume", ".\\Resources\\Textures\\Menu\\GeneralButtons\\RESUME.png"},
                          l.At(-5.8f, 4.4f), 9.0f, &unit},
                         menuObjects);
    MakeTwin(b, "light_continue", LightArt, menuObjects);
}

void pause_menu::BuildOptionsButton()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"options", ButtonType::Options,
                          Art{"options", ".\\Resources\\Textures\\Menu\\GeneralButtons\\OPTIONS.png"},
                          l.At(-5.8f, 3.6f), 8.0f, &unit},
                         menuObjects);
    MakeTwin(b, "light_options", LightArt, menuObjects);
}

void pause_menu::BuildMainMenuButton()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"mainmenu", ButtonType::MainMenu,
                          Art{"mainmenu", ".\\Resources\\Textures\\Menu\\GeneralButtons\\MAIN MENU.png"},
                          l.At(-5.8f, 2.8f), 8.0f, &unit},
                         menuObjects);
    MakeTwin(b, "light_mainmenu", LightArt, menuObjects);
}

void pause_menu::BuildExitButton()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"exit", ButtonType::Exit,
                          Art{"exit", ".\\Resources\\Textures\\Menu\\GeneralButtons\\EXIT.png"},
                          l.At(-5.8f, 2.0f), 8.0f, &unit},
                         menuObjects);
    MakeTwin(b, "light_exit", LightArt, menuObjects);
}

// The backdrop of the question. It lies at 8.1, and the yes and no buttons at 8.2, because they
// are placed over its area and must be drawn in front of it.
void pause_menu::BuildConfirmLabel()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 size = l.Size(6.331712f, 2.63877f);
    Make({"areyousure", ButtonType::ConfirmLabel,
          Art{"areyousure", ".\\Resources\\Textures\\Pause menu\\GeneralButtons\\AreYouSure.png"},
          l.At(0.0f, 3.6f), 8.1f, &size},
         menuObjects);
}

void pause_menu::BuildYesButton()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"yes", ButtonType::Yes,
                          Art{"yes", ".\\Resources\\Textures\\Pause menu\\GeneralButtons\\YES.png"},
                          l.At(0.0f, 3.5f), 8.2f, &unit},
                         menuObjects);
    MakeTwin(b, "light_yes", LightArt, menuObjects);
}

void pause_menu::BuildNoButton()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"no", ButtonType::No,
                          Art{"no", ".\\Resources\\Textures\\Pause menu\\GeneralButtons\\NO.png"},
                          l.At(0.0f, 2.9f), 8.2f, &unit},
                         menuObjects);
    MakeTwin(b, "light_no", LightArt, menuObjects);
}

void pause_menu::BuildResolutionButton()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"resolution", ButtonType::Resolution,
                          Art{"resolution", ".\\Resources\\Textures\\Menu\\Options\\RESOLUTION.png"},
                          l.At(-2.2f, OptionRowB), 8.0f, &unit},
                         menuObjects);
    MakeTwin(b, "light_res", LightArt, menuObjects);
}

void pause_menu::BuildSoundButton()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"sound_b", ButtonType::Sound,
                          Art{"sound", ".\\Resources\\Textures\\Menu\\Options\\SOUND.png"},
                          l.At(1.2f, OptionRowB), 8.1f, &unit},
                         menuObjects);
    MakeTwin(b, "light_sound", LightArt, menuObjects);
}

// First cell of a two by two grid: 960 and 1280 share row 3.7, 1920 and full screen share row 2.9,
// with columns at about -2.1 and 1.0. The marker finds these buttons by object name, so renaming
// one means changing ResolutionButtons or MarkerTarget as well.
void pause_menu::BuildRes960Button()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"r_960", ButtonType::Res960,
                          Art{"r_960", ".\\Resources\\Textures\\Menu\\Options\\960.png"},
                          l.At(-2.1f, 3.7f), 8.1f, &unit},
                         menuObjects);
    MakeTwin(b, "light_r960", LightArt, menuObjects);
}

void pause_menu::BuildRes1280Button()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"r_1280", ButtonType::Res1280,
                          Art{"r_1280", ".\\Resources\\Textures\\Menu\\Options\\1280.png"},
                          l.At(1.0f, 3.7f), 8.1f, &unit},
                         menuObjects);
    MakeTwin(b, "light_r1280", LightArt, menuObjects);
}

void pause_menu::BuildRes1920Button()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"r_1920", ButtonType::Res1920,
                          Art{"r_1920", ".\\Resources\\Textures\\Menu\\Options\\1920.png"},
                          l.At(-2.1f, 2.9f), 8.1f, &unit},
                         menuObjects);
    MakeTwin(b, "light_r1920", LightArt, menuObjects);
}

void pause_menu::BuildFullScreenButton()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 unit = l.Unit();
    GameObject* b = Make({"r_FullScreen", ButtonType::FullScreen,
                          Art{"r_FullScreen", ".\\Resources\\Textures\\Menu\\Options\\FullScreen.png"},
                          l.At(1.0f, 2.9f), 8.1f, &unit},
                         menuObjects);
    MakeTwin(b, "light_rFS", LightArt, menuObjects);
}

void pause_menu::BuildVsyncLabel()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 size = l.Size(1.416f, 0.2559f);
    Make({"vsync_txt", ButtonType::Inert,
          Art{"Vsync", ".\\Resources\\Textures\\Pause menu\\Options\\Vsync.png"}, l.At(-2.6f, 2.24f), 8.1f,
          &size},
         menuObjects);
}

void pause_menu::BuildVsyncCheckbox()
{
    const PanelLayout l(panelTransform);
    // Both faces are loaded whichever is needed now, so either can be found by name later when the
    // setting changes.
    Engine::TextureLoader::Load(".\\Resources\\Textures\\Pause menu\\Options\\Boton.png", "vsync_select_no");
    Engine::TextureLoader::Load(".\\Resources\\Textures\\Pause menu\\Options\\Boton con tick.png",
                                "vsync_select_yes");
    // Read once, so that the button's type and its picture cannot disagree.
    const bool on = GraphicsManager::vsync;
    GameObject* b = Make({"vsync_select", on ? ButtonType::VsyncOn : ButtonType::VsyncOff,
                          {on ? "vsync_select_yes" : "vsync_select_no"}, l.At(-1.0f, 2.24f), 8.1f},
                         menuObjects);
    MakeTwin(b, "light_vsync", {"light_b_vsync"}, menuObjects);
}

void pause_menu::BuildResolutionMarker()
{
    const PanelLayout l(panelTransform);
    // A marker that already exists is reused instead of making another. MoveResolutionMarkerTo
    // looks it up by this same name and expects a single one.
    GameObject* marker = GameStateManager::FindObjectByName("res_selected");
    if (!marker)
    {
        marker = GameStateManager::CreateObjectWithTag("res_selected", "button");
        marker->transient = true;
    }
    const char* targetName = MarkerTarget(Window::resolutionIndex, Window::fullscreen);
    GameObject* target = targetName ? GameStateManager::FindObjectByName(targetName) : nullptr;
    if (marker->transform)
    {
        // The chosen button must have been built before this. Without a target the marker keeps
        // the position it has, but it is still given its size and texture below.
        if (target && target->transform)
        {
            const glm::vec3 at = target->transform->localPosition;
            marker->transform->localPosition = glm::vec3(at.x, at.y, at.z + TwinLift);
        }
        // Button size from the current layout, so a reused marker also adapts to a panel whose
        // scale has changed.
        marker->transform->localScale = glm::vec3(l.Unit(), 0.0f);
    }
    // A marker kept from before already has these; adding them again changes nothing.
    MakeClickable(marker, ButtonType::Inert);
    SetTexture(marker, Art{"selected", ".\\Resources\\Textures\\Menu\\GeneralButtons\\SelectedButton.png"});
    PutInMenuLayer(marker);
    menuObjects.push_back(marker);
}

// Works from its arguments and not from Window's state, so the result does not depend on whether
// the window has already switched. With an index that has no button, the marker stays where it is.
void pause_menu::MoveResolutionMarker(int index, bool fullScreen)
{
    if (const char* target = MarkerTarget(index, fullScreen))
        MoveResolutionMarkerTo(target);
}

void pause_menu::MoveResolutionMarkerTo(const char* buttonName)
{
    GameObject* marker = GameStateManager::FindObjectByName("res_selected");
    GameObject* target = GameStateManager::FindObjectByName(buttonName);
    // The marker and the buttons exist only while the resolution panel is open; at other times the
    // call does nothing.
    if (!marker || !marker->transform || !target || !target->transform)
        return;
    const glm::vec3 at = target->transform->localPosition;
    // The depth is taken from the target each time rather than added to the marker's own, so
    // repeated moves do not push it further and further forward.
    marker->transform->localPosition = glm::vec3(at.x, at.y, at.z + TwinLift);
}

void pause_menu::BuildMusicBar()
{
    const PanelLayout l(panelTransform);
    // As wide as a button and half as high: 0.5687 / 2 = 0.28435. The three bars share this size.
    const glm::vec2 size = l.Size(2.5793f, 0.28435f);
    GameObject* bar =
        MakeBar({"s_music", ButtonType::MusicBar, BarArt, l.At(-1.0f, 3.8f), 8.1f, &size}, MusicGroup(), menuObjects);
    MakeTwin(bar, "light_smusic", LightArt, menuObjects);
    // The label is lifted twice, to 8.3, which puts it in front of the bar at 8.1 and of the
    // highlight twin at 8.2.
    MakeBarLabel("s_music_text", Art{"Music", ".\\Resources\\Textures\\Menu\\Options\\Music.png"}, bar,
                 MusicLabelShift, 8.1f + TwinLift + TwinLift, l, menuObjects);
}

void pause_menu::BuildSoundEffectBar()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 size = l.Size(2.5793f, 0.28435f);
    GameObject* bar = MakeBar({"s_soundeffect", ButtonType::SoundEffectBar, BarArt, l.At(-1.0f, 3.25f), 8.1f, &size},
                              SoundEffectGroup(), menuObjects);
    MakeTwin(bar, "light_soundfeffect", LightArt, menuObjects);
    MakeBarLabel("s_soundeffect_text",
                 Art{"SoundEffects", ".\\Resources\\Textures\\Menu\\Options\\SoundEffects.png"}, bar,
                 BarLabelShift, 8.1f + TwinLift + TwinLift, l, menuObjects);
}

void pause_menu::BuildMasterBar()
{
    const PanelLayout l(panelTransform);
    const glm::vec2 size = l.Size(2.5793f, 0.28435f);
    // The label below names this texture without a file, so it has to be loaded before
    // MakeBarLabel looks it up.
    Engine::TextureLoader::Load(".\\Resources\\Textures\\Menu\\Options\\GeneralSound.png", "master_img");
    GameObject* bar = MakeBar({"master_button_bar", ButtonType::MasterBar, BarArt, l.At(-1.0f, 2.7f), 8.1f, &size},
                              MasterGroup(), menuObjects);
    // One lift is enough here, because this bar gets no highlight twin that the label would have
    // to clear.
    MakeBarLabel("s_master_text", {"master_img"}, bar, BarLabelShift, 8.1f + TwinLift, l, menuObjects);
}

namespace
{
    // With a file set, SetTexture asks for the load again for each of the three buttons using this
    // art. The two light textures below have no file and must already be loaded.
    const Art MinusArt = Art{"minus", ".\\Resources\\Textures\\Pause menu\\Options\\Minus.png"};
    const Art PlusArt = Art{"plus", ".\\Resources\\Textures\\Pause menu\\Options\\Plus.png"};
    const Art MinusLight{"light_minus"};
    const Art PlusLight{"light_plus"};
    // The bars are centred on a = -1.0, so minus at -3.0 and plus at 1.0 stand two layout units to
    // either side.
    constexpr float MinusA = -3.0f;
    constexpr float PlusA = 1.0f;
}

// The six step buttons differ only in name, type, column and row. They pass no size and keep scale
// 1, and their row must match that of the bar they adjust.
void pause_menu::BuildMusicMinusButton()
{
    const PanelLayout l(panelTransform);
    GameObject* b = Make({"s_minus_music", ButtonType::MusicMinus, MinusArt, l.At(MinusA, 3.8f), 8.1f}, menuObjects);
    MakeTwin(b, "light_minusmusic", MinusLight, menuObjects);
}

void pause_menu::BuildMusicPlusButton()
{
    const PanelLayout l(panelTransform);
    GameObject* b = Make({"s_plus_music", ButtonType::MusicPlus, PlusArt, l.At(PlusA, 3.8f), 8.1f}, menuObjects);
    MakeTwin(b, "light_plusmusic", PlusLight, menuObjects);
}

void pause_menu::BuildSoundEffectMinusButton()
{
    const PanelLayout l(panelTransform);
    GameObject* b =
        Make({"s_minus_se", ButtonType::SoundEffectMinus, MinusArt, l.At(MinusA, 3.25f), 8.1f}, menuObjects);
    MakeTwin(b, "light_minusse", MinusLight, menuObjects);
}

void pause_menu::BuildSoundEffectPlusButton()
{
    const PanelLayout l(panelTransform);
    GameObject* b = Make({"s_plus_se", ButtonType::SoundEffectPlus, PlusArt, l.At(PlusA, 3.25f), 8.1f}, menuObjects);
    MakeTwin(b, "light_plusse", PlusLight, menuObjects);
}

void pause_menu::BuildMasterMinusButton()
{
    const PanelLayout l(panelTransform);
    GameObject* b =
        Make({"s_minus_master", ButtonType::MasterMinus, MinusArt, l.At(MinusA, 2.7f), 8.1f}, menuObjects);
    MakeTwin(b, "light_minusmaster", MinusLight, menuObjects);
}

void pause_menu::BuildMasterPlusButton()
{
    const PanelLayout l(panelTransform);
    GameObject* b = Make({"s_plus_master", ButtonType::MasterPlus, PlusArt, l.At(PlusA, 2.7f), 8.1f}, menuObjects);
    MakeTwin(b, "light_plusmaster", PlusLight, menuObjects);
}

// The three mute methods only choose a table. A change to the arrangement belongs in MakeMuteGroup
// and then applies to all three rows.
void pause_menu::BuildMusicMuteButton()
{
    MakeMuteGroup(PanelLayout(panelTransform), MusicMuteItems, menuObjects);
}

void pause_menu::BuildSoundEffectMuteButton()
{
    MakeMuteGroup(PanelLayout(panelTransform), SoundEffectMuteItems, menuObjects);
}

void pause_menu::BuildMasterMuteButton()
{
    MakeMuteGroup(PanelLayout(panelTransform), MasterMuteItems, menuObjects);
}

// Works through every recorded object and compares names. A name that matches nothing is simply
// passed over, which lets the Show methods remove panels that may not be open.
void pause_menu::DestroyNamed(const std::vector<const char*>& names)
{
    // Duplicates (Options pressed twice) all go; the entries stay in the list.
    for (GameObject* object : menuObjects)
    {
        const bool named = std::any_of(names.begin(), names.end(),
                                       [&](const char* name) { return object->name == name; });
        if (named && GameStateManager::IsLive(object))
            GameStateManager::DestroyObject(object);
    }
}

void pause_menu::RemoveConfirmPanel()
{
    std::vector<const char*> names;
    AddNames(names, ConfirmNames);
    DestroyNamed(names);
}

// Pass false when switching to the sound panel, so that the button leading back here remains, and
// true when the options as a whole give way to something else.
void pause_menu::RemoveResolutionPanel(bool withButton)
{
    std::vector<const char*> names;
    AddNames(names, ResolutionNames);
    if (withButton)
        AddNames(names, ResolutionButtonNames);
    DestroyNamed(names);
}

void pause_menu::RemoveSoundPanel(bool withButton)
{
    std::vector<const char*> names;
    AddNames(names, SoundNames);
    if (withButton)
        AddNames(names, SoundButtonNames);
    DestroyNamed(names);
}

// The confirmation goes first because its label and buttons occupy the same area as the options.
// Neither panel is opened yet; that takes a press on one of the two buttons.
void pause_menu::ShowOptionButtons()
{
    RemoveConfirmPanel();
    BuildSoundButton();
    BuildResolutionButton();
}

// Both panels are cleared together with their buttons, since either one may be open at this point.
// This is the counterpart of ShowOptionButtons, which clears the question again.
void pause_menu::ShowExitConfirmation()
{
    RemoveResolutionPanel(true);
    RemoveSoundPanel(true);
    BuildConfirmLabel();
    BuildYesButton();
    BuildNoButton();
}

bool pause_menu::ShowResolutionPanel()
{
    // The 960 button stands for the whole panel: if it exists, the panel counts as open, nothing
    // is changed and the caller gets false. It must therefore remain part of the panel and of
    // ResolutionNames.
    if (GameStateManager::FindObjectByName("r_960"))
        return false;
    RemoveSoundPanel(false);
    BuildVsyncCheckbox();
    BuildVsyncLabel();
    // A second "resolution" button, over the one the options made.
    BuildResolutionButton();
    BuildRes960Button();
    BuildRes1280Button();
    BuildRes1920Button();
    BuildFullScreenButton();
    // Must follow the four choice buttons, because it looks up the current one by name and copies
    // its position.
    BuildResolutionMarker();
    return true;
}

bool pause_menu::ShowSoundPanel()
{
    // The sound effect bar serves as the sign that this panel is open, in the same way as the 960
    // button does for the resolution panel.
    if (GameStateManager::FindObjectByName("s_soundeffect"))
        return false;
    // Both panels use the same area below the two option buttons, so the other one is cleared
    // before anything is built here. Passing false keeps its button for switching back.
    RemoveResolutionPanel(false);
    BuildMusicMuteButton();
    BuildSoundEffectMuteButton();
    BuildMusicBar();
    BuildSoundEffectBar();
    BuildMasterMuteButton();
    BuildMasterBar();
    BuildMasterPlusButton();
    BuildMasterMinusButton();
    BuildMusicPlusButton();
    BuildMusicMinusButton();
    BuildSoundEffectPlusButton();
    BuildSoundEffectMinusButton();
    return true;
}
