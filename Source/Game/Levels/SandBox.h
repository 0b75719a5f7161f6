#pragma once
#include "Game/Levels/PlayableLevel.h"

// The sandbox room. Its level file is "SandBoxDemo": the hero with a floor, walls, a
// platform, a checkpoint and water to try things on.
class SandBox : public PlayableLevel
{
public:
    SandBox() : PlayableLevel("SandBoxDemo") {}

    void Initialize() override;
};
