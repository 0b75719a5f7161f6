/*
 * Loads and saves a point mass's settings: the writer stores them by name, the reader takes them
 * by position.
 */
#include "Engine/Physics/ParticleSystem/Particle.h"

#include "Engine/Core/JsonReaders.h"

namespace Engine::physics
{
    namespace
    {
    }

    void Particle::ReadJson(JsonCursor& it)
    {
        // These calls name no keys, so their sequence matches the alphabetical order JsonCpp gives
        // the members written below.
        ReadJsonVec3(it, acceleration);
        ReadJsonFloat(it, damping);
        ReadJsonVec3(it, forceAccum);
        ReadJsonFloat(it, inverseMass);
        ReadJsonVec3(it, velocity);
    }

    void Particle::WriteJson(Json::Value& json)
    {
        Json::Value& section = json["Particle"];
        section["acceleration"] = JsonVec3(acceleration);
        section["damping"] = damping;
        section["forceAccum"] = JsonVec3(forceAccum);
        section["inverseMass"] = inverseMass;
        section["velocity"] = JsonVec3(velocity);
    }
}
