#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Held.h"
#include "Engine/Graphics/ColorRGBA.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    class Texture;

    // A particle emitter. Initialize builds a pool of hidden objects (transform, Sprite,
    // MiniParticle, tagged "NoSave") in the live list and the emitter's layer; every
    // time the timer passes TimeStep the next one is launched from a random point of
    // the launch area. The pool objects belong to the game state manager and stay live
    // until the level ends, also after the emitter shuts down.
    class ParticlesGraphics : public Component
    {
    public:
        // Emitter timer units per frame.
        static constexpr float TimerPerFrame = 0.1f;
        // Pool sizes beyond this come only from a broken file; they are cut down.
        static constexpr int MaxParticlesNumber = 10000;

        ParticlesGraphics();
        ~ParticlesGraphics() override;

        void Initialize() override;
        void Update() override;
        void Shutdown() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;

        // Grows the pool with copies of its first particle or drops particles from its
        // end (they stay live and switch off when their life ends).
        void Resize(int count);

        Held<ATransformComp> transform = nullptr;
        // Degrees of spread of the launch directions.
        float AngleEffect = 10.0f;
        // Twice the largest particle speed per axis.
        float Velocity = 10.0f;
        float LifeTime = 2.0f;
        int ParticlesNumber = 1;
        // Saved and handed to the particles; nothing draws by it.
        float ScaleModification = 0.0f;
        float TimeStep = 0.5f;
        float timer = 0.0f;
        int nextParticle = 0;
        int Layer = 0;
        // The pool (objects owned by the game state manager).
        std::vector<GameObject*> particles;
        Texture* texture = nullptr;
        // The texture as the file named it, written back while the emitter still uses it.
        Texture* readTexture = nullptr;
        std::string readTextureName;
        std::string readTexturePath;
        std::unique_ptr<ColorRGBA> color;
        std::string AnimationName;
        glm::vec3 MiniParticleScale{1.0f};
        // Size of the random launch area (x and y).
        glm::vec3 MiniParticleOffset{1.0f};
        // Offset of the launch area from the emitter (x and y).
        glm::vec3 GeneralOffset{0.0f};
        bool resizing = false;

    private:
        // A hidden, initialised particle in the live list and the emitter's layer, copied
        // through the clone file from `source`.
        GameObject* AddParticle(GameObject* source);
        // What every particle is copied from when the pool is empty.
        std::unique_ptr<GameObject> MakeTemplate() const;
        void LaunchNext();
        void ChangeTexture(Texture* chosen);
    };
}
