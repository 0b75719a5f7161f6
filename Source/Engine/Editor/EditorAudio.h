#pragma once

// The "Sound" submenu: the music, sound-effect and master group volumes and the
// master mute.
namespace EditorAudio
{
    void DrawVolumeControls();
}
