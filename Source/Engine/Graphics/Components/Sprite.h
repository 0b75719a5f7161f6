#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Held.h"
#include "Engine/Graphics/ColorRGBA.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace Engine
{
    class Animation;
    class ATransformComp;
    class Mesh;
    class Shader;
    class Texture;

    // A textured unit quad placed by its object's world transform, tinted by `color`,
    // optionally cut from a sprite sheet by `animation`. It joins a layer of the world
    // (Space 0) or HUD (Space 1) camera and that camera draws it. Base of the skeleton
    // and blob renderables.
    class Sprite : public Component
    {
    public:
        Sprite();
        ~Sprite() override;

        void Initialize() override;
        void Update() override;
        void Shutdown() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;
        // Called by the camera with this sprite's shader current and the camera's
        // "mtxProj" and "mtxView" set.
        virtual void Render();

        // Unchanged when the loader has no texture of that name.
        void SetTexture(const std::string& name);
        // Switches to the named animation record and restarts it.
        void SetAnimation(const std::string& name);

        std::unique_ptr<Animation> animation;
        // Others (particles, lights) may point at the tint, so it has a fixed address.
        std::unique_ptr<ColorRGBA> color;
        // The graphics manager's shared unit quad unless a derived renderable brings its own.
        Mesh* mesh = nullptr;
        Shader* shader = nullptr;
        Texture* texture = nullptr;
        // The texture as the file named it. While the sprite still shows what it read,
        // it is written back with these words (the loader may spell the path otherwise).
        Texture* readTexture = nullptr;
        std::string readTextureName;
        std::string readTexturePath;
        Held<ATransformComp> transform = nullptr;
        int Space = 0;
        int Layer = 0;
        // Identity by which camera layers find the sprite.
        int renderId = 0;
        std::string AnimationName;

        static int renderIdCounter;
    };

    // The part of the texture to show, in pixels: x, y, width, height. The whole
    // texture without an animation; one cell of the sheet with one. False when the
    // record cuts the sheet into no cells (0 columns or rows), so nothing is drawn.
    bool SpriteRect(int textureWidth, int textureHeight, const Animation* animation, glm::vec4& rect);
}
