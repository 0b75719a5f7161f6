/*
 * Describes the pause menu's controller navigation as plain data and moves nothing itself.
 * MovesFrom builds the moves open from a position out of the flags in CursorContext, and
 * CursorHighlights names what to light there. GroupPlays gives the rule for when a volume counts
 * as playing. No position is stored here, so the caller has to hold it and ask again when it or a
 * flag changes.
 */
#include "Game/Menus/ControllerCursor.h"

#include <cmath>

namespace
{
    constexpr CursorMove Up(int target) { return {0, -1, target}; }
    constexpr CursorMove Down(int target) { return {0, 1, target}; }
    constexpr CursorMove Left(int target) { return {-1, 0, target}; }
    constexpr CursorMove Right(int target) { return {1, 0, target}; }

    struct MoveList
    {
        CursorMoves moves;
        MoveList& Add(CursorMove move, bool when = true)
        {
            // There is no bounds check: CursorMoves has room for four, which MusicPlus and
            // SoundEffectPlus already fill, so no position may add a fifth.
            if (when)
                moves.move[moves.count++] = move;
            return *this;
        }
    };

    // Rows are indexed by position, so they must keep the order of the enum. A row with one name
    // leaves its second entry null, which is where CursorHighlights stops counting.
    const char* const Highlights[ControllerCursor::Count][2] = {
        {"light_continue"},
        {"light_options"},
        {"light_mainmenu"},
        {"light_exit"},
        {"light_yes"},
        {"light_no"},
        {"light_res"},
        {"light_r960"},
        {"light_r1280"},
        {"light_r1920"},
        {"light_rFS"},
        {"light_vsync"},
        {"light_vsync"},
        {"light_sound"},
        {"light_minusmusic"},
        {"light_plusmusic"},
        {"sound_music_light", "sound_altavoz_light"},
        {"sound_music_light", "sound_altavoz_light"},
        {"light_minusse"},
        {"light_plusse"},
        {"sound_se_light", "sound_altavoz_se_light"},
        {"sound_se_light", "sound_altavoz_se_light"},
        {"light_plusmaster"},
        {"light_minusmaster"},
        {"sound_master_light", "sound_altavoz_master_light"},
        {"sound_master_light", "sound_altavoz_master_light"},
    };
}

bool GroupPlays(float volume)
{
    // A volume of 0.05 rounds up to 1 and plays; 0 does not, and neither does -0.00001, the kind
    // of remainder repeated subtraction can leave.
    return static_cast<int>(std::ceil(volume)) != 0;
}

CursorMoves MovesFrom(int p, const CursorContext& c)
{
    using namespace ControllerCursor;
    // A toggle has one position per state, so moves onto it must pick the one for the present
    // state: with vsync off, Down from Res1920 gives VsyncOff.
    const int vsyncBox = c.vsync ? VsyncOn : VsyncOff;
    const int musicMute = c.musicOn ? MusicOn : MusicMuted;
    const int effectsMute = c.effectsOn ? SoundEffectOn : SoundEffectMuted;
    const int masterMute = c.masterOn ? MasterOn : MasterMuted;
    MoveList m;
    switch (p)
    {
    case Continue: m.Add(Up(Exit)).Add(Down(Options)).Add(Right(Resolution), c.optionsShown); break;
    case Options: m.Add(Up(Continue)).Add(Down(MainMenu)).Add(Right(Resolution), c.optionsShown); break;
    case MainMenu: m.Add(Up(Options)).Add(Down(Exit)).Add(Right(Resolution), c.optionsShown); break;
    case Exit: m.Add(Up(MainMenu)).Add(Down(Continue)).Add(Right(Resolution), c.optionsShown); break;
    case Yes: m.Add(Down(No)); break;
    case No: m.Add(Up(Yes)); break;
    case Resolution: m.Add(Left(Continue)).Add(Right(Sound)).Add(Down(Res960), c.resolutionPanelShown); break;
    // These four form a square, Res960 and Res1280 above Res1920 and FullScreen, with the vsync
    // box below both columns.
    case Res960: m.Add(Up(Resolution)).Add(Down(Res1920)).Add(Right(Res1280)); break;
    case Res1280: m.Add(Up(Resolution)).Add(Down(FullScreen)).Add(Left(Res960)); break;
    case Res1920: m.Add(Up(Res960)).Add(Down(vsyncBox)).Add(Right(FullScreen)); break;
    case FullScreen: m.Add(Up(Res1280)).Add(Down(vsyncBox)).Add(Left(Res1920)); break;
    case VsyncOn:
    case VsyncOff: m.Add(Up(Res1920)); break;
    case Sound: m.Add(Left(Resolution)).Add(Right(Continue)).Add(Down(MusicMinus), c.soundPanelShown); break;
    case MusicMinus: m.Add(Right(MusicPlus)).Add(Up(Sound)).Add(Down(SoundEffectMinus)); break;
    case MusicPlus: m.Add(Left(MusicMinus)).Add(Right(musicMute)).Add(Up(Sound)).Add(Down(SoundEffectPlus)); break;
    case MusicMuted:
    case MusicOn: m.Add(Left(MusicPlus)).Add(Up(Sound)).Add(Down(effectsMute)); break;
    case SoundEffectMinus: m.Add(Right(SoundEffectPlus)).Add(Up(MusicMinus)).Add(Down(MasterMinus)); break;
    case SoundEffectPlus:
        m.Add(Right(effectsMute)).Add(Left(SoundEffectMinus)).Add(Up(MusicPlus)).Add(Down(MasterPlus));
        break;
    case SoundEffectMuted:
    case SoundEffectOn: m.Add(Left(SoundEffectPlus)).Add(Up(musicMute)).Add(Down(masterMute)); break;
    case MasterPlus: m.Add(Right(masterMute)).Add(Left(MasterMinus)).Add(Up(SoundEffectPlus)); break;
    case MasterMinus: m.Add(Right(MasterPlus)).Add(Up(SoundEffectMinus)); break;
    case MasterMuted: m.Add(Right(masterMute)).Add(Left(MasterPlus)).Add(Up(effectsMute)); break;
    case MasterOn: m.Add(Left(MasterPlus)).Add(Up(effectsMute)); break;
    default: break;
    }
    return m.moves;
}

const char* const* CursorHighlights(int position, int& count)
{
    count = 0;
    if (position < 0 || position >= ControllerCursor::Count)
        return nullptr;
    const char* const* names = Highlights[position];
    // count is tested before names[count], so a row with both names filled is not read past its
    // end.
    while (count < 2 && names[count])
        ++count;
    return names;
}
