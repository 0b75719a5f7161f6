#pragma once
#include "Game/Levels/PlayableLevel.h"

// Level 1-2. Its level file is "1_2_Level": where the clones first appear.
class Level_1_2 : public PlayableLevel
{
public:
    Level_1_2() : PlayableLevel("1_2_Level") {}

    void Initialize() override;
    void Update() override;
};
