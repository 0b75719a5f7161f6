#pragma once
#include "Engine/Core/ILogic.h"

// Put on the hero object in a level file: adds the seven hero components (those the
// object does not hold already), each initialised at once.
class add_player_comps : public Engine::ILogic
{
public:
    void Initialize() override;
};
