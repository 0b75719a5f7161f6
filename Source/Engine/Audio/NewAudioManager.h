#pragma once

// The audio system, its channel groups and the pool of voices.
class NewAudioManager
{
public:
    static void Initialize();
    static void Update();
    // Releases the audio system and the voices (at exit).
    static void Release();
    // Removes the creators of the audio components.
    static void RemoveCreators();
};
