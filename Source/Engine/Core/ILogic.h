#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace Engine
{
    // Base of every game and menu component. The collision listener hands it an
    // Engine::Collision naming the other object.
    class ILogic : public Component
    {
    public:
        ~ILogic() override = default;
        virtual void OnEvent(Event* event) {}
    };
}
