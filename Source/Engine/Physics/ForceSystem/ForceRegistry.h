#pragma once
#include "Engine/Core/FBase.h"

#include <vector>

namespace Engine::physics
{
    class RigidBody;

    // Pairs of bodies and force generators. The game makes one at start-up and never
    // registers anything in it; it is kept so the factory knows the type.
    class ForceRegistry : public FBase
    {
    public:
        struct Registration
        {
            RigidBody* body = nullptr;
        };
        std::vector<Registration> registrations;
    };
}
