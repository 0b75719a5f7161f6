#pragma once
// A level with a pause menu, headless: a camera at (5, 2, 10) showing 66 units across,
// the object tagged "pause" with its transform, a skeleton without files and the
// pause_menu, silent audio groups, input written straight into the input manager and
// time from the fake clock.
#include "Support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine
{
    class GameObject;
    class Sprite;
}
class pause_menu;
class Button;

class LevelWithPauseMenu : public EngineFixture
{
protected:
    static constexpr float CameraX = 5.0f;
    static constexpr float CameraY = 2.0f;
    static constexpr float CameraScale = 66.0f;

    void SetUp() override;
    void TearDown() override;

    // One frame of object updates: the clock moves, every live object updates (paused
    // or not), the queued objects go, and this frame's presses are forgotten.
    void Step(int frames = 1, uint32_t frameMs = 16);
    void PressEscape();
    // Escape, then the frames until the main buttons are there.
    void OpenMenu();
    void PlugController(bool on);
    // The left stick held in a direction (x -1 left .. 1 right, y -1 up .. 1 down).
    void HoldStick(int x, int y);
    void PressPad(SDL_GameControllerButton button);

    Engine::GameObject* Live(const std::string& name) const;
    int CountLive(const std::string& name) const;
    glm::vec3 PositionOf(const std::string& name) const;
    float AlphaOf(const std::string& name) const;
    std::string TextureOf(const std::string& name) const;
    Engine::Sprite* SpriteOf(const std::string& name) const;
    Button* ButtonOf(const std::string& name) const;
    void SetMusicVolume(float volume);
    float MusicVolume() const;

    Engine::GameObject* camera = nullptr;
    Engine::GameObject* pauseObject = nullptr;
    pause_menu* menu = nullptr;
};
