#pragma once
#include "Engine/Physics/Colliders/Collider.h"

namespace Engine::physics
{
    // A circle of Radius around Centre().
    class CircleCollider : public Collider
    {
    public:
        void Initialize() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;

        float Radius = 0.0f;

        // The "Radious" field is one value shared by every circle inspector, taken
        // from the first circle ever inspected.
        static float inspectorRadius;
        static bool inspectorRadiusSet;
    };
}
