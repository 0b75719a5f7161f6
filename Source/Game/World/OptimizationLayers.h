#pragma once
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class Camera;
}

// A trigger that, while the hero touches it, puts the hero's sprite in a given layer
// and switches whole render layers of the world camera on and off, together with
// every component of the objects drawn in them.
class OptimizationLayers : public Engine::ILogic
{
public:
    void OnEvent(Engine::Event* event) override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;

    // Runs the enable pass, then the disable pass, on `camera`'s layers.
    void SwitchLayers(Engine::Camera& camera);

    static constexpr int Slots = 13;
    // The entries of each list a level file holds when the last one is empty.
    static constexpr int SavedSlots = 12;
    static constexpr int EmptySlot = -1;

    int EnableLayer[Slots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int DisableLayer[Slots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int PlayerLayer = 0;

private:
    // Every component of every object drawn in the layer gets `on`.
    static void SwitchObjectsOf(Engine::Camera& camera, int layer, bool on);
};
