#pragma once
#include <glm/glm.hpp>

namespace Engine::physics
{
    // An orientation as r + i*x + j*y + k*z. Bodies keep one for their derived
    // matrices; nothing the player sees turns with it.
    struct Quaternion
    {
        float r = 1.0f;
        float i = 0.0f;
        float j = 0.0f;
        float k = 0.0f;

        // q += 1/2 * (0, v * scale) (x) q: one Euler step of an angular velocity v.
        void AddScaledVector(const glm::vec3& v, float scale)
        {
            const float x = v.x * scale, y = v.y * scale, z = v.z * scale;
            // Hamilton product (0, x, y, z) * (r, i, j, k).
            const float dr = -x * i - y * j - z * k;
            const float di = x * r + y * k - z * j;
            const float dj = y * r + z * i - x * k;
            const float dk = z * r + x * j - y * i;
            r += dr * 0.5f;
            i += di * 0.5f;
            j += dj * 0.5f;
            k += dk * 0.5f;
        }

        float LengthSquared() const { return r * r + i * i + j * j + k * k; }
    };
}
