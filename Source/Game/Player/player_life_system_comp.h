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

// The hero's hit points: the hurt window, death and the respawn at the last
// checkpoint, and the water splash when the hero falls into a "kill" area.
class checkpoint_logic_comp;

class player_life_system_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void OnEvent(Engine::Event* event) override;

    // A hit that leaves life above 0 hurts; any other kills and leaves life as it was.
    // There is no invulnerability window.
    void TakeDamage(int amount);

    static constexpr int FullLife = 100;
    static constexpr int DeathFrames = 70;
    static constexpr int HurtFrames = 40;
    static constexpr float DeathSoundVolume = 0.25f;
    // The splash stands this far above the hero, this big, and ends on this frame.
    static constexpr float SplashLift = 7.0f;
    static constexpr float SplashScale = 4.0f;
    static constexpr int SplashLastFrame = 14;
    static constexpr const char* SplashTexturePath = ".\\Resources\\Textures\\Additional\\WaterSplashSpriteSheet.png";

    // A death that reloads the level starts the hero of the reloaded level at the last
    // checkpoint it had reached, so that a checkpoint is worth something there too. Set
    // by that death; the next Initialize takes it when it is in the same state, and
    // drops it in any case. Shutdown drops it unless that reload is what ends the level.
    struct Resume
    {
        bool set = false;
        int state = -1;
        glm::vec2 at{0.0f};
    };
    static Resume resume;

    int splashState = 0;
    int maxLife = 10;
    int currentLife = 10;
    Engine::Held<Engine::physics::BoxCollider> collider = nullptr;
    Engine::Held<checkpoint_logic_comp> checkpoint = nullptr;
    Engine::Held<Engine::ATransformComp> checkpointTransform = nullptr;
    glm::vec3 respawnPosition{0.0f};
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    bool dead = false;
    int deathCounter = 0;
    int deathFrames = DeathFrames;
    bool hurt = false;
    int hurtCounter = 0;
    int hurtFrames = HurtFrames;
    float splashZ = 0.0f;
    // The splash this hero made, while it plays.
    Engine::GameObject* splash = nullptr;

private:
    void UpdateSplash();
    void UpdateDeath();
    void ActivateCheckpoint(Engine::GameObject* other);
};
