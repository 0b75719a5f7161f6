#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class SkeletonRenderable;
}

// A mushroom plant that loops "Idle" in one of its two skins: 0 dark, any other
// value the glowing one.
class zMushplant : public Engine::ILogic
{
public:
    void Initialize() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;

    static const char* SkinName(int skin);

    int skin = 0;
    Engine::Held<Engine::SkeletonRenderable> skeleton = nullptr;
};
