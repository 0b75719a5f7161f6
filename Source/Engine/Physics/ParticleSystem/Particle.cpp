#include "Engine/Physics/ParticleSystem/Particle.h"

#include "Engine/Core/JsonReaders.h"

namespace Engine::physics
{
    namespace
    {
        Json::Value Vec3Json(const glm::vec3& v)
        {
            Json::Value out;
            out["x"] = v.x;
            out["y"] = v.y;
            out["z"] = v.z;
            return out;
        }
    }

    void Particle::ReadJson(JsonCursor& it)
    {
        ReadJsonVec3(it, acceleration);
        ReadJsonFloat(it, damping);
        ReadJsonVec3(it, forceAccum);
        ReadJsonFloat(it, inverseMass);
        ReadJsonVec3(it, velocity);
    }

    void Particle::WriteJson(Json::Value& json)
    {
        Json::Value& section = json["Particle"];
        section["acceleration"] = Vec3Json(acceleration);
        section["damping"] = damping;
        section["forceAccum"] = Vec3Json(forceAccum);
        section["inverseMass"] = inverseMass;
        section["velocity"] = Vec3Json(velocity);
    }
}
