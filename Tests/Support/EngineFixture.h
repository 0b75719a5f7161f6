#pragma once
// The engine keeps its state in globals by design: the object list, the factory's
// creators, the input, the loop's flags, the camera slots, the clock hooks. The test
// program snapshots them at start and puts them back after every test (TestMain), and
// points the files the editor and the particles write at a folder of the test's own.
// EngineFixture is the base of the situation fixtures: it sets up what most of them
// need and frees what the test made.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>

namespace Engine
{
    class GameObject;
}

namespace TestGlobals
{
    // Taken once, before the first test.
    void Snapshot();
    // Frees the objects still live, removes every creator registered since the snapshot
    // and puts every other global back as the snapshot had it.
    void Restore();
    // A fresh folder holding copies of the shipped archetype and clone files; the
    // archetype, clone and auto-save paths point into it. Returns the folder.
    std::string UseScratchFiles();
    // This test's scratch folder (made before each test, removed after it).
    std::string ScratchFolder();
    // Removes the folder and points the paths back at the game's own files.
    void DropScratchFiles();
    // For tests that run in a working folder of their own: the game's relative paths.
    void UseGamePaths();
}

class EngineFixture : public ::testing::Test
{
protected:
    // The fake clock at 10 s, a keyboard array of the fixture's own, no controller, the
    // object and transform types, sprites, bodies and the collision listener.
    void SetUp() override;
    // Every live and queued object freed, then TestGlobals::Restore.
    void TearDown() override;

    // One pass over the objects: the clock moves, every live object updates, the queued
    // objects go.
    void UpdateObjects(uint32_t frameMs);
    // A touching pair as the collision pass raises it: the second hears first.
    void RaiseContact(Engine::GameObject* first, Engine::GameObject* second);
    Engine::GameObject* MakeThing(const std::string& name, const std::string& tag, glm::vec3 at);
    void HoldKey(int scancode, bool down);
    void SetController(bool on);

    Uint8 keys[SDL_NUM_SCANCODES] = {};
};
