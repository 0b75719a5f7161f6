#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameRandom.h"
#include "Engine/Core/Held.h"
#include "Engine/Graphics/ColorRGBA.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;

    // One pooled particle of a ParticlesGraphics emitter: it flies along its direction,
    // fades in the second half of its life and then switches its whole object off
    // until the emitter launches it again.
    class MiniParticle : public Component
    {
    public:
        // Timer units a particle ages per frame (the emitter's LifeTime is in these).
        static constexpr float AgePerFrame = 0.1f;
        // Alpha lost per frame once the particle fades.
        static constexpr float FadePerFrame = 0.02f;

        void Initialize() override;
        void Update() override;

        // Places the particle, draws its speed (each axis in speedRange.x..y) and its
        // direction (degrees maxAngle - angle of spread from `angle`, in radians), and
        // tints it. The timer is left as it is: a relaunch does not renew the life.
        void Launch(glm::vec2 speedRange, float maxAngle, float angle, glm::vec3 position, float life,
                    float scale, float red, float green, float blue);

        Held<ATransformComp> transform = nullptr;
        // The sibling sprite's tint (not owned).
        ColorRGBA* color = nullptr;
        float scaleModification = 0.0f;
        float lifeTime = 20.0f;
        float fadeStart = 3.0f;
        glm::vec2 speed{0.0f};
        glm::vec2 direction{0.0f};
        float timer = 0.0f;
    };
}
