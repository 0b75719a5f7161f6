/*
 * Gives each test a fresh set of objects on top of the engine's static managers. SetUp registers
 * the creators by name and starts the collision system, after which Box and Circle build a
 * complete object through Object and AddBody. The finished object sits in GameStateManager's list,
 * and TearDown empties that shared state again. Tests work with the raw pointers they get back and
 * don't delete them.
 */
#pragma once
// A headless world for physics tests: the factory knows objects, transforms, bodies
// and colliders, and objects are made the way game code makes them (body first, then
// its state and inverse mass, then the collider).
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/PhysicsManager.h"

#include <gtest/gtest.h>

#include <string>

class PhysicsScene : public ::testing::Test
{
protected:
    using RigidBody = Engine::physics::RigidBody;
    using BoxCollider = Engine::physics::BoxCollider;
    using CircleCollider = Engine::physics::CircleCollider;

    void SetUp() override
    {
        ObjectFactory::Register<Engine::GameObject>("GameObject");
        ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
        PhysicsManager::RegisterBodyCreators();
        CollisionSystem::Initialize();
        // A static flag, so a value left by an earlier test would otherwise show up in this one.
        GameStateManager::objectListChanged = false;
    }

    void TearDown() override
    {
        GameStateManager::ShutdownPendingObjects();
        GameStateManager::Shutdown();
        // Comes after both shutdowns, so that anything they defer is released before the next test
        // starts.
        Engine::ReleaseDeferred();
        GameStateManager::objectListChanged = false;
    }

    // A live object with a transform at `position` scaled by `scale`.
    static Engine::GameObject* Object(const std::string& name, glm::vec2 position, glm::vec2 scale = {1, 1},
                                      const std::string& tag = "dummy")
    {
        Engine::GameObject* object = GameStateManager::NewObjectRecord();
        object->name = name;
        object->tag = tag;
        // Has to come before the position and scale are set, because they are written through
        // object->transform.
        object->AddComponent("ATransformComp");
        object->transform->localPosition = glm::vec3(position, 0.0f);
        object->transform->localScale = glm::vec3(scale, 1.0f);
        GameStateManager::objects.push_back(object);
        return object;
    }

    static RigidBody* AddBody(Engine::GameObject* object, int state, float inverseMass)
    {
        object->AddComponent("RigidBody");
        auto* body = object->GetComponent<RigidBody>();
        body->state = state;
        body->inverseMass = inverseMass;
        // A body added at run time starts with damping 0, which would wipe out its velocity on
        // every step. The value 1 keeps the velocity whole, so tests can work with plain numbers.
        body->linearDamping = 1.0f;
        return body;
    }

    // A box as big as its object's scale.
    static BoxCollider* Box(const std::string& name, glm::vec2 position, glm::vec2 size, int state,
                            float inverseMass = 1.0f, const std::string& tag = "dummy")
    {
        Engine::GameObject* object = Object(name, position, size, tag);
        // The state must be set before the collider is added, since the collider is filed by it on
        // arrival. A new body is Static, so in the other order a dynamic box would land among the
        // static colliders. For static bodies the inverseMass argument is ignored and 0 is used.
        AddBody(object, state, state == Engine::physics::Static ? 0.0f : inverseMass);
        object->AddComponent("BoxCollider");
        return object->GetComponent<BoxCollider>();
    }

    // A circle of half its object's x scale.
    static CircleCollider* Circle(const std::string& name, glm::vec2 position, float radius, int state,
                                  float inverseMass = 1.0f, const std::string& tag = "dummy")
    {
        // The scale is the diameter: a radius of 1.5 gives a scale of 3 by 3.
        Engine::GameObject* object = Object(name, position, {2 * radius, 2 * radius}, tag);
        AddBody(object, state, state == Engine::physics::Static ? 0.0f : inverseMass);
        object->AddComponent("CircleCollider");
        return object->GetComponent<CircleCollider>();
    }

    static glm::vec2 PositionOf(const Engine::physics::Collider* c)
    {
        return glm::vec2(c->transform->localPosition);
    }
};
