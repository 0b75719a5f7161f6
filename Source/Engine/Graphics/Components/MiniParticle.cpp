/*
 * Moves, ages and fades one particle, and switches off its object's components when its life is
 * over. Initialize borrows the sibling transform and sprite tint, Launch sets the flight, and each
 * Update advances it by one frame's fixed step.
 */
#include "Engine/Graphics/Components/MiniParticle.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Graphics/Components/Sprite.h"

#include <cmath>
#include <cstdlib>

namespace Engine
{
    namespace
    {
        constexpr float DegreesToRadians = 0.017453292f;

        float RandomFraction()
        {
            return float(GameRandom()) / float(GameRandomMax);
        }
    }

    void MiniParticle::Initialize()
    {
        transform = nullptr;
        color = nullptr;
        if (!owner)
            return;
        if (auto* sprite = dynamic_cast<Sprite*>(owner->FindComponent("Sprite")))
            color = sprite->color.get();
        transform = dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp"));
    }

    void MiniParticle::Update()
    {
        if (transform)
        {
            transform->localPosition.x += direction.x * speed.x;
            transform->localPosition.y += direction.y * speed.y;
        }
        timer += AgePerFrame;
        // For a life of 20, fading starts past 10, after about 100 updates. Alpha then takes about
        // 50 more to reach 0, so the particle is invisible well before it ends.
        if (color && timer > fadeStart && color->a > 0.0f)
            color->a -= FadePerFrame;
        if (timer > lifeTime)
        {
            timer = 0.0f;
            // This switches off the particle's own component too.
            if (owner)
                for (const auto& entry : owner->components)
                    entry.second->SetActive(false);
        }
    }

    void MiniParticle::Launch(glm::vec2 speedRange, float maxAngle, float angle, glm::vec3 position, float life,
                              float scale, float red, float green, float blue)
    {
        if (transform)
            transform->localPosition = position;
        const float span = speedRange.y - speedRange.x;
        speed.x = speedRange.x + span * RandomFraction();
        speed.y = speedRange.x + span * RandomFraction();

        // Two independent draws, so the spread is a box of angles rather than an arc.
        const float spread = (maxAngle - angle) * DegreesToRadians;
        // With maxAngle 91 and angle 1 the spread is 90 degrees, about 1.57 radians. Because x and
        // y come from different angles, the vector is seldom of length 1 and is normalised below;
        // a zero vector falls back to the plain angle.
        const float x = std::cos(spread * RandomFraction() + angle);
        const float y = std::sin(spread * RandomFraction() + angle);
        const float length = std::sqrt(x * x + y * y);
        direction = length > 0.0f ? glm::vec2(x, y) / length : glm::vec2(std::cos(angle), std::sin(angle));

        if (color)
            *color = ColorRGBA{red, green, blue, 1.0f};
        scaleModification = scale;
        lifeTime = life;
        fadeStart = life / 2.0f;
    }
}
