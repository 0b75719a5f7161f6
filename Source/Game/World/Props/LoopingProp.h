#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class SkeletonRenderable;
}

// A decorative skeleton that loops one animation from the level's start. An object
// without a skeleton stays as it is. No settings: the file section is the integer 0.
class LoopingProp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;

    Engine::Held<Engine::SkeletonRenderable> skeleton = nullptr;

protected:
    LoopingProp(const char* typeName, const char* animationName) : type(typeName), animation(animationName) {}

private:
    const char* type;
    const char* animation;
};

// A fellow jelly caught in the crossfire.
class zAllyAlive : public LoopingProp
{
public:
    zAllyAlive() : LoopingProp("zAllyAlive", "Crossfire3") {}
};

// A fellow jelly that did not make it.
class zAllyDead : public LoopingProp
{
public:
    zAllyDead() : LoopingProp("zAllyDead", "Dying") {}
};

class zFishplant : public LoopingProp
{
public:
    zFishplant() : LoopingProp("zFishplant", "Idle") {}
};

class plant_1 : public LoopingProp
{
public:
    plant_1() : LoopingProp("plant_1", "test 2") {}
};
