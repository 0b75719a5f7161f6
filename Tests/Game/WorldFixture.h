#pragma once
// A level without a window for the camera and world components: objects made through
// the real factory, a world camera that only keeps its layers, time from the fake
// clock, and contacts raised through the real collision listener.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Game/GameComponents.h"
#include "Game/Player/GameSound.h"
#include "Support/EngineFixture.h"
#include "Support/FakeClock.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

class WorldFixture : public EngineFixture
{
protected:
    static constexpr uint32_t FrameMs = 16;

    void SetUp() override
    {
        EngineFixture::SetUp();
        ObjectFactory::Register<Engine::Animation>("Animation");
        ObjectFactory::Register<Engine::Camera>("Camera");
        ObjectFactory::Register<Engine::Viewport>("Viewport");
        RegisterGameComponents();
        GameSound::journal = &sounds;
        ClearCameraSlots();
    }

    void TearDown() override { EngineFixture::TearDown(); }

    static void ClearCameraSlots()
    {
        GraphicsManager::worldCamera = nullptr;
        GraphicsManager::hudCamera = nullptr;
        GraphicsManager::currentCamera = nullptr;
    }

    // One frame: the clock moves, every live object updates, queued objects go.
    void Step(int frames = 1)
    {
        for (int f = 0; f < frames; ++f)
            UpdateObjects(FrameMs);
    }

    // A touching pair as the collision pass raises it: the second hears first.
    void Collide(Engine::GameObject* first, Engine::GameObject* second)
    {
        RaiseContact(first, second);
    }

    Engine::GameObject* Thing(const std::string& name, const std::string& tag, glm::vec2 at = {0, 0})
    {
        return MakeThing(name, tag, glm::vec3(at, 0.0f));
    }

    // A trigger area with a ghost box of that size, as level files give them.
    Engine::GameObject* Area(const std::string& name, const std::string& tag, glm::vec2 at, glm::vec2 size)
    {
        Engine::GameObject* object = Thing(name, tag, at);
        object->AddComponent("RigidBody");
        object->AddComponent("BoxCollider");
        auto* box = Find<Engine::physics::BoxCollider>(object, "BoxCollider");
        box->Size = glm::vec3(size, 0.0f);
        box->Gosth = true;
        return object;
    }

    // "player" by name and tag, with a body and a box of `size`.
    Engine::GameObject* Player(glm::vec2 at = {0, 0}, glm::vec2 size = {2, 2})
    {
        Engine::GameObject* hero = Thing("player", "player", at);
        hero->AddComponent("RigidBody");
        Find<Engine::physics::RigidBody>(hero, "RigidBody")->state = Engine::physics::Dynamic;
        hero->AddComponent("BoxCollider");
        Find<Engine::physics::BoxCollider>(hero, "BoxCollider")->Size = glm::vec3(size, 0.0f);
        return hero;
    }

    // "CameraGO" with a camera that becomes the world and current camera.
    Engine::Camera* WorldCamera(float scale = 65.0f)
    {
        Engine::GameObject* object = GameStateManager::CreateObject("CameraGO");
        object->AddComponent("Camera");
        auto* camera = Find<Engine::Camera>(object, "Camera");
        camera->ScaleModication = scale;
        return camera;
    }

    // An object drawn by a sprite in `layer` of the world camera.
    Engine::Sprite* Drawn(const std::string& name, int layer, glm::vec2 at = {0, 0})
    {
        Engine::GameObject* object = Thing(name, "dummy", at);
        object->AddComponent("Sprite");
        auto* sprite = Find<Engine::Sprite>(object, "Sprite");
        GraphicsManager::SetRenderLayer(layer, 0, sprite);
        return sprite;
    }

    template <typename T>
    static T* Find(Engine::GameObject* object, const char* type)
    {
        return object ? dynamic_cast<T*>(object->FindComponent(type)) : nullptr;
    }

    std::vector<std::string> sounds;
};
