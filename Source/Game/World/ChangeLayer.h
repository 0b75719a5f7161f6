#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <string>

namespace Engine
{
    class ATransformComp;
    class Sprite;
}

// A trigger that, on contact, draws its target in another render layer and at
// another depth; a second after the first contact the values found before the last
// contact are written back, every frame from then on.
class ChangeLayer : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void OnEvent(Engine::Event* event) override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;

    // Saves the target's layer and z, then applies this trigger's own.
    void ApplyLayer();

    static constexpr uint32_t RestoreAfterMs = 1000;
    static constexpr int TargetFieldBytes = 30;

    // The object's name at Initialize and the tag a contact must carry; not saved.
    std::string target = "player";
    int layer = 1;
    float z = 0.0f;
    int savedLayer = 0;
    float savedZ = 0.0f;
    Timer restoreClock;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::ATransformComp> targetTransform = nullptr;
    Engine::Held<Engine::Sprite> targetSprite = nullptr;

private:
    void PutTarget(int toLayer, float toZ);
};
