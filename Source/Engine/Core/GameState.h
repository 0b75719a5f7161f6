#pragma once

namespace Engine
{
    // A screen or level. Initialize runs after its level file is loaded, Update every
    // frame (also in editor mode), Shutdown before the state changes.
    class GameState
    {
    public:
        virtual ~GameState() = default;
        virtual void Initialize() {}
        virtual void Update() {}
        virtual void Shutdown() {}
    };
}
