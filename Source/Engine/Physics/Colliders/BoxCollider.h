#pragma once
#include "Engine/Physics/Colliders/Collider.h"

namespace Engine::physics
{
    // An axis-aligned box of full width Size.x and full height Size.y around Centre().
    class BoxCollider : public Collider
    {
    public:
        void Initialize() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;

        // z is carried but no test reads it.
        glm::vec3 Size{0.0f};
    };
}
