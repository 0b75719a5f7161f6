// The particle component keeps its settings in files and never moves anything by itself.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Physics/ParticleSystem/Particle.h"
#include "Engine/Physics/ParticleWorld.h"

#include <gtest/gtest.h>

TEST(ParticleWorld, ParticleSectionRoundTripsAllFiveValuesInKeyOrder)
{
    Engine::physics::Particle p;
    p.inverseMass = 0.5f;
    p.damping = 0.9f;
    p.velocity = {1, 2, 3};
    p.forceAccum = {4, 5, 6};
    p.acceleration = {0, -9.8f, 0};
    Json::Value json;
    p.WriteJson(json);
    // Json::Value keeps its members sorted by name, so the expected list has to be alphabetical,
    // whatever order the values were written in.
    EXPECT_EQ(json["Particle"].getMemberNames(),
              (std::vector<std::string>{"acceleration", "damping", "forceAccum", "inverseMass", "velocity"}));

    Engine::physics::Particle back;
    Engine::JsonCursor it(json["Particle"]);
    back.ReadJson(it);
    EXPECT_EQ(back.inverseMass, 0.5f);
    EXPECT_EQ(back.damping, 0.9f);
    EXPECT_EQ(back.velocity, p.velocity);
    EXPECT_EQ(back.forceAccum, p.forceAccum);
    EXPECT_EQ(back.acceleration, p.acceleration);
}

TEST(ParticleWorld, AnAddedParticleJoinsNoWorldAndMovesNothing)
{
    // Components are created by name, so both creators must be registered before AddComponent. The
    // registry is reached through static calls and outlives this object, hence the removal at the
    // end.
    ParticleWorld::RegisterParticleCreator();
    ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
    Engine::GameObject o("o");
    o.AddComponent("ATransformComp");
    o.AddComponent("Particle");
    auto* particle = dynamic_cast<Engine::physics::Particle*>(o.FindComponent("Particle"));
    ASSERT_NE(particle, nullptr);
    // With a finite mass and a velocity of 10, one step in a world would shift the object by about
    // 0.16 on x. Left at rest, the particle would pass the position check without proving
    // anything.
    particle->inverseMass = 1.0f;
    particle->velocity = {10, 0, 0};

    ParticleWorld::ClearAccumulators();
    ParticleWorld::RunPhysics(0.016f);
    EXPECT_TRUE(ParticleWorld::particles.empty());
    EXPECT_EQ(o.transform->localPosition, glm::vec3(0.0f));
    ObjectFactory::RemoveCreator("Particle");
    ObjectFactory::RemoveCreator("ATransformComp");
}
