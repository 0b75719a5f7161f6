#pragma once
#include "Engine/Core/GameState.h"
#include "Engine/Graphics/ColorRGBA.h"

namespace Engine
{
    class GameObject;
}

// The skeleton showroom. Its level file is "spine_kems": the game's characters posed
// side by side on a grey background, with the hero walking among them.
class Spine_demo : public Engine::GameState
{
public:
    void Initialize() override;
    void Shutdown() override;

    static constexpr ColorRGBA ClearColor{0.5f, 0.5f, 0.5f, 0.5f};

    Engine::GameObject* player = nullptr;
};
