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
    class Sprite;

    // A camera's rectangle of the window, in pixels.
    class Viewport : public FBase
    {
    public:
        Viewport();

        float bottom = 0.0f;
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };

    // The component through which renderables are drawn. It holds numbered layers of
    // renderables (not owned); each layer has an active bit. The world camera
    // (Space 0) and the HUD camera (Space 1) are known to the graphics manager.
    class Camera : public Component
    {
    public:
        void Initialize() override;
        void Shutdown() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;

        // Draws the active layers from the highest index down to 0 (so layer 0 ends on
        // top) and, for a world camera, the frame's debug lines.
        void Render(const glm::mat4& projection, const glm::mat4& view, bool drawDebug);
        // Layer indices are clamped into 0..GraphicsManager::MaxRenderLayer.
        void AddToLayer(int layer, Sprite* renderable);
        void RemoveFromLayer(Sprite* renderable);
        // Ascending local z inside every active layer of two or more.
        void SortLayers();

        glm::mat3 GetScreenMatrix() const;
        // A point in pixels from the window centre (x right, y up) to an offset from
        // the camera in world units.
        glm::vec2 ScreenToWorld(glm::vec2 point) const;
        // The mouse position (window pixels, y down) as a point in the world: the
        // offset from ScreenToWorld plus the camera object's position.
        glm::vec2 PointerToWorld(int mouseX, int mouseY) const;
        void ScrollLayer(int layer, float speed, float dt);
        void ResetViewport();
        // The whole window of that size (full-screen and resolution changes).
        void SetViewport(int width, int height);
        std::string GetCameraName() const { return Name; }

        std::vector<std::vector<Sprite*>> layers;
        std::vector<bool> layerActive;
        int Space = 0;
        // The visible width in world units.
        float ScaleModication = 1.0f;
        // Stored and saved only; the view turns with the object's rotation.
        float RotationModificator = 0.0f;
        // Only the loading screen's camera; it never becomes current by registering
        // and draws no debug lines.
        int isHud = 0;
        unsigned char clearEnabled = 0;
        ColorRGBA clearColor{0.0f, 0.0f, 0.0f, 0.0f};
        int RenderLayer = 0;
        std::string Name;
        Held<ATransformComp> transform = nullptr;
        std::unique_ptr<Viewport> viewport;

        // The window size as the platform reports it (tests replace it).
        static void (*windowSize)(int& width, int& height);
    };
}
