#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Graphics/Components/Sprite.h"

#include <array>
#include <memory>
#include <vector>

class CVerletPoint;

namespace Engine
{
    class Blob;

    // The blob's ring drawn as a filled, textured shape: every frame the ring becomes
    // one polygon, is cut into triangles, and the texture is spread over the ring's
    // bounding box. A sprite with the sprite's colour, layer and inspector.
    class BlobRenderable : public Sprite
    {
    public:
        BlobRenderable();
        ~BlobRenderable() override;

        void Initialize() override;
        void Update() override;
        void Shutdown() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Render() override;

        // Outline, triangles and the mesh lists from the ring as it stands (no GL).
        void RebuildShape();

        // The owner's "Blob"; a removed blob is never read.
        Held<Blob> blob = nullptr;
        std::vector<glm::vec2> outline;
        std::vector<std::array<glm::vec2, 3>> triangles;

    private:
        void FindBlob();
        // The triangle mesh this renderable made for itself (the sprite's `mesh` points at it).
        std::unique_ptr<Mesh> ownMesh;
    };
}
