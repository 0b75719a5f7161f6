#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Held.h"
#include "Engine/Physics/Blob/PointConstrain.h"
#include "Engine/Physics/ISoftBody.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace Engine
{
    class ATransformComp;
    namespace physics { class BoxCollider; }

    // A squishy ring of Verlet points: rigid links between near neighbours and two
    // springy cross links. UpdateBlobs steps it; Update couples it with the object's
    // transform; the collision pass pushes and pins its points one by one.
    class Blob : public Component, public physics::ISoftBody
    {
    public:
        ~Blob() override;

        void Initialize() override;
        void Update() override;
        void Shutdown() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Inspect() override;

        // Builds a ring of n points (clamped to 1 .. MaxSegments) of radius r around
        // `centre`, and registers the blob.
        void Create(int n, glm::vec2 centre, float r);
        // One fixed Verlet step: forces, integration, then every link satisfied once.
        void Step();
        void ComputeAABB();
        void DebugDraw();

        static constexpr int MaxSegments = 1000;
        static constexpr float StepSeconds = 0.016666f;

        // The ring, owned; links refer to points by plain pointer.
        std::vector<std::unique_ptr<CVerletPoint>> points;
        float mid = 1.0f;
        int segments = 10;
        glm::vec2 gravity{0.0f, -9.8f};
        glm::vec2 extraForce{0.0f};
        bool Shoot = false;
        float shootTimer = 0.0f;
        float maxTimer = 1.0f;
        glm::vec2 AABB_Center{0.0f};
        glm::vec2 AABB_BotLeft{0.0f};
        glm::vec2 AABB_TopRight{0.0f};
        // The transform's local position at the end of the last update.
        glm::vec3 rememberedPosition{0.0f};
        Held<ATransformComp> transform = nullptr;
        Held<physics::BoxCollider> boxCollider = nullptr;

        // The collision pass's view of the ring.
        int SoftPointCount() const override { return static_cast<int>(points.size()); }
        glm::vec2& SoftPointPosition(int index) override { return points[index]->position; }
        float SoftPointMass(int index) const override { return points[index]->mass; }
        void PinSoftPoint(int index) override { points[index]->pinned = true; }
        void SatisfySoftPointConstraints(int index) override;

    private:
        void FindBoxCollider();
    };
}

// Every registered blob in registration order; its length is the number of live
// jellies. Holds plain pointers: each blob adds itself in Create and leaves in Shutdown.
class BlobList
{
public:
    static std::vector<Engine::Blob*> blobs;
    // Ctrl+J: draw every blob's points, links and bounding box.
    static bool debugDraw;

    static int Count() { return static_cast<int>(blobs.size()); }
    static bool Contains(const Engine::Blob* blob);
};

// Appends once: a blob is never listed twice.
void AddBlob(Engine::Blob* blob);
// Takes every entry of the blob out.
void RemoveBlob(Engine::Blob* blob);
