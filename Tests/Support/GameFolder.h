#pragma once
// A temporary working directory holding the game's Resources/JSON tree. The state
// manager's file paths are relative, so every file a test loads or saves lands in it.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <stdlib.h>

class GameFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/plim-game-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        home = std::filesystem::current_path();
        std::filesystem::create_directories(folder / "Resources/JSON/Demos");
        std::filesystem::create_directories(folder / "Resources/JSON/Archetype");
        std::filesystem::current_path(folder);
        TestGlobals::UseGamePaths();
        ObjectFactory::Register<Engine::GameObject>("GameObject");
        ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
        drawLoadingFrame = GameStateManager::drawLoadingFrame;
        GameStateManager::drawLoadingFrame = nullptr;
    }

    void TearDown() override
    {
        GameStateManager::Shutdown();
        GameStateManager::pendingDestroy.clear();
        for (Engine::GameObject* archetype : GameStateManager::archetypes)
            archetype->Shutdown();
        GameStateManager::archetypes.clear();
        GameStateManager::drawLoadingFrame = drawLoadingFrame;
        Engine::ReleaseDeferred();
        std::filesystem::current_path(home);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::filesystem::path home;
    void (*drawLoadingFrame)() = nullptr;
};
