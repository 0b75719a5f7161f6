#pragma once
#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

namespace Engine::physics
{
    // A point mass whose settings live in level files. Its position is its owner's
    // transform; nothing in the game registers it with the particle world.
    class Particle : public Component
    {
    public:
        void ReadJson(JsonCursor& it) override;
        void WriteJson(Json::Value& json) override;

        float inverseMass = 0.0f;
        float damping = 0.0f;
        glm::vec3 velocity{0.0f};
        glm::vec3 forceAccum{0.0f};
        glm::vec3 acceleration{0.0f};
    };
}
