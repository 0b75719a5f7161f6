#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    namespace physics
    {
        class BoxCollider;
    }
}
class PauseMenuPanels;

// What a pause-menu button does when clicked and which highlight lights up over it.
namespace ButtonType
{
    enum : int
    {
        Resume = 0,
        Options = 1,
        MainMenu = 2,
        Exit = 3,
        ConfirmLabel = 4,
        Inert = 5,
        Yes = 6,
        No = 7,
        Resolution = 8,
        Res960 = 9,
        Res1280 = 10,
        Res1920 = 11,
        FullScreen = 12,
        Sound = 13,
        // 14 has no name and does nothing.
        MusicBar = 15,
        SoundEffectBar = 16,
        MusicPlus = 17,
        MusicMinus = 18,
        SoundEffectPlus = 19,
        SoundEffectMinus = 20,
        VsyncOn = 21,
        VsyncOff = 22,
        MusicMuted = 23,
        MusicOn = 24,
        SoundEffectMuted = 25,
        SoundEffectOn = 26,
        MasterBar = 27,
        MasterPlus = 28,
        MasterMinus = 29,
        MasterMuted = 30,
        MasterOn = 31,
    };
    constexpr int Count = 32;
}

// A button of the pause menu. The pointer proxy (the object tagged "mouse") entering the
// button's ghost box raises a collision that lights the button; an area test tells when
// the pointer has left. Works only while the game is paused and without a controller,
// whose navigation the pause menu runs itself. The type code alone decides the action.
class Button : public Engine::ILogic
{
public:
    void Initialize() override;
    void PausedUpdate() override;
    void Shutdown() override;
    void OnEvent(Engine::Event* event) override;
    void Inspect() override;
    void WriteJson(Json::Value& json) override;

    // The four-triangle area test: true (and the highlight off) once the pointer is outside.
    bool IsMouseOutside();
    // Alpha 1 on the type's highlight objects while hovered, else 0.
    void UpdateHighlight();
    void DoAction();

    // The names of the objects that light up over a button of this type (none: empty).
    static const char* const* HighlightNames(int type, int& count);

    int type = 0;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<PauseMenuPanels> pauseMenu = nullptr;
    Engine::GameObject* mouseObject = nullptr;
    Engine::Held<Engine::ATransformComp> mouseTransform = nullptr;
    Engine::Held<Engine::physics::BoxCollider> collider = nullptr;
    glm::vec2 boxSize{0.0f};
    float boxTop = 0.0f;
    float boxBottom = 0.0f;
    float boxLeft = 0.0f;
    float boxRight = 0.0f;
    float boxArea = 0.0f;
    bool hovered = false;
};
