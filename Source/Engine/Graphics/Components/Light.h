#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Held.h"

namespace Engine
{
    class ATransformComp;
    class Sprite;

    // A light described by radius and opening angle; its colour is the tint of the
    // object's sprite, which it adds when the object has none. Nothing in the
    // renderer lights by it yet: levels and the editor keep the data.
    class Light : public Component
    {
    public:
        void Initialize() override;
        void Shutdown() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;

        Held<ATransformComp> transform = nullptr;
        Held<Sprite> sprite = nullptr;
        // World units.
        float Radius = 10.0f;
        // Degrees.
        float Angle = 360.0f;
    };
}
