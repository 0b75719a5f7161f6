/*
 * Converts a channel group's volume into a level from 0 to 10 and shows that level as a cell of a
 * bar sprite's sheet.
 */
#include "Game/Menus/VolumeBar.h"

#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Platform/Audio/AudioLibrary.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr int BarRows = 6;
    // Far below a tenth, far above what single-precision steps pile up.
    constexpr float StepDrift = 1e-3f;
}

void SetVolumeBarLevel(int level, Engine::Sprite* sprite)
{
    if (!sprite || !sprite->animation || level < 0 || level > MaxVolumeLevel)
        return;
    // Rows count down from 6 at the top: level 7 gives column 2, row 3.
    sprite->animation->column = 1 + level % 2;
    sprite->animation->row = BarRows - level / 2;
}

int VolumeBarLevel(float volume)
{
    const float tenths = volume * 10.0f;
    // Written as a negation so that NaN also ends here.
    if (!(tenths > 0.0f))
        return 0;
    // 0.70000005 stays at level 7, while 0.72 rounds up to 8.
    const int level = int(std::ceil(tenths - StepDrift));
    return std::clamp(level, 0, MaxVolumeLevel);
}

float GroupVolume(FMOD::ChannelGroup* group)
{
    float volume = 0.0f;
    if (group)
        group->getVolume(&volume);
    return volume;
}

void RefreshVolumeBar(FMOD::ChannelGroup* group, Engine::Sprite* sprite)
{
    SetVolumeBarLevel(VolumeBarLevel(GroupVolume(group)), sprite);
}
