#pragma once
#include "Game/Levels/PlayableLevel.h"

// Level 2-2. Its level file is "2_2_Level": the last level, which ends the game. The
// pointer stays visible here even with a controller.
class Level_2_2 : public PlayableLevel
{
public:
    Level_2_2() : PlayableLevel("2_2_Level") {}

    void Initialize() override;
    void Update() override;
};
