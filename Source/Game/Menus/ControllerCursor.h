#pragma once
// The positions of the pause menu's controller cursor: what lights up on each and
// where a push of the left stick takes it.

namespace ControllerCursor
{
    enum : int
    {
        Continue = 0,
        Options = 1,
        MainMenu = 2,
        Exit = 3,
        Yes = 4,
        No = 5,
        Resolution = 6,
        Res960 = 7,
        Res1280 = 8,
        Res1920 = 9,
        FullScreen = 10,
        VsyncOn = 11,   // the check box while vsync is on
        VsyncOff = 12,  // ... and while it is off
        Sound = 13,
        MusicMinus = 14,
        MusicPlus = 15,
        MusicMuted = 16,  // the music mute button while the music is muted
        MusicOn = 17,     // ... and while it plays
        SoundEffectMinus = 18,
        SoundEffectPlus = 19,
        SoundEffectMuted = 20,
        SoundEffectOn = 21,
        MasterPlus = 22,
        MasterMinus = 23,
        MasterMuted = 24,
        MasterOn = 25,
    };
    constexpr int Count = 26;
}

// What the moves depend on: the panels shown, vsync and which groups play.
struct CursorContext
{
    bool optionsShown = false;
    bool resolutionPanelShown = false;
    bool soundPanelShown = false;
    bool vsync = false;
    bool musicOn = false;
    bool effectsOn = false;
    bool masterOn = false;
};

// A stick direction (x -1 left, +1 right; y -1 up, +1 down) and where it leads.
struct CursorMove
{
    int dirX = 0;
    int dirY = 0;
    int target = 0;
};

struct CursorMoves
{
    CursorMove move[4];
    int count = 0;
};

// The moves of a position in the order they are tested; moves whose condition does
// not hold are left out. Every move that matches the stick applies, so with a diagonal
// push the last matching one decides.
CursorMoves MovesFrom(int position, const CursorContext& context);

// The one or two objects that light up on a position; none (count 0) outside 0..25.
const char* const* CursorHighlights(int position, int& count);

// A group plays for the cursor when its volume rounded up is not 0.
bool GroupPlays(float volume);
