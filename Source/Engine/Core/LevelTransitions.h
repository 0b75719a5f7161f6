#pragma once
#include "Engine/Core/ILogic.h"

namespace Engine
{
    // What the level-change driver needs of the fade overlay that covers a change
    // (FadeInOut in the game): start it, and know when it is opaque.
    class IFade : public ILogic
    {
    public:
        virtual void StartFade() = 0;
        virtual bool IsFading() const = 0;
        virtual bool IsDone() const = 0;
    };
}
