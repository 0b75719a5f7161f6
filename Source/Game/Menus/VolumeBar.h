#pragma once
// Volume levels 0 to 10 shown on a bar sprite. The bar's sheet has 2 columns and 6 rows,
// read left to right and top to bottom: level 0 is the top-left cell, level 10 the
// bottom-left one, and the bottom-right cell is not used.
namespace Engine
{
    class Sprite;
}
namespace FMOD
{
    class ChannelGroup;
}

constexpr int MaxVolumeLevel = 10;

// Sets the bar's cell for a level 0..10; other levels, and a sprite without an
// animation, leave it as it is.
void SetVolumeBarLevel(int level, Engine::Sprite* sprite);

// The level a group volume shows: the volume in tenths rounded up, 0 at or below
// silence. Steps of 0.1 in single precision drift a hair above the tenth they aim at
// (seven steps from 0 give 0.70000005), so that drift is not counted as a further
// tenth; a volume above 1 shows the full bar.
int VolumeBarLevel(float volume);

// The group's volume (0 without a group); the library's result is ignored.
float GroupVolume(FMOD::ChannelGroup* group);

// The bar shows the group's present volume.
void RefreshVolumeBar(FMOD::ChannelGroup* group, Engine::Sprite* sprite);
