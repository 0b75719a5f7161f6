/*
 * Simulates a ring of linked points and keeps the owner's transform and box collider matched to
 * the ring's bounding box. Create builds the points and links and lists the blob in BlobList; Step
 * moves the points, while Update measures the result and settles whether the object follows the
 * ring or the ring follows the object. The bounding box is the shared state between them:
 * ComputeAABB refreshes it, then the transform and the collider size are taken from it. Shutdown
 * unlists the blob and empties the ring, after which Initialize or Create can build a new one.
 */
#include "Engine/Physics/Blob/Blob.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

std::vector<Engine::Blob*> BlobList::blobs;
bool BlobList::debugDraw = false;

bool BlobList::Contains(const Engine::Blob* blob)
{
    return std::find(blobs.begin(), blobs.end(), blob) != blobs.end();
}

void AddBlob(Engine::Blob* blob)
{
    if (!BlobList::Contains(blob))
        BlobList::blobs.push_back(blob);
}

// Only compares addresses and never reads the blob, so the destructor may call it. A blob that is
// not listed changes nothing, and the others keep their order.
void RemoveBlob(Engine::Blob* blob)
{
    BlobList::blobs.erase(std::remove(BlobList::blobs.begin(), BlobList::blobs.end(), blob), BlobList::blobs.end());
}

namespace Engine
{
    namespace
    {
        constexpr float TwoPi = 6.2831855f;
        constexpr ColorRGBA DebugColour{0.0f, 0.0f, 0.0f, 1.0f};
        constexpr float DebugPointRadius = 0.1f;
        // Rigid links reach the second neighbour above 5 points, the third above 10.
        constexpr int SecondNeighbourFrom = 6;
        constexpr int ThirdNeighbourFrom = 11;
        // The cross links span a diameter (2r) but rest at r: they pull the ring inwards
        // against its rigid links.
        constexpr float CrossStiffness = 2.0f;
        // Added once per Update, so maxTimer counts updates: the default 1.0 lasts about 100 of
        // them.
        constexpr float ShootTimerStep = 0.01f;

    }

    Blob::~Blob()
    {
        // A blob deleted without Shutdown must not stay listed.
        RemoveBlob(this);
    }

    void Blob::FindBoxCollider()
    {
        // The cast gives null when the owner has no such component, and Update then looks again on
        // its next call.
        boxCollider = owner ? dynamic_cast<physics::BoxCollider*>(owner->FindComponent("BoxCollider")) : nullptr;
    }

    void Blob::Create(int n, glm::vec2 centre, float r)
    {
        // Clamped before the division below, so a count of 0 cannot divide by zero.
        n = std::clamp(n, 1, MaxSegments);
        const float a = TwoPi / n;
        points.reserve(points.size() + n);
        // New points go after those already held, and the links below count from here. Create does
        // not clear an old ring, so a caller that wants only one empties the points first.
        const size_t first = points.size();
        for (int i = 0; i < n; ++i)
            points.push_back(std::make_unique<CVerletPoint>(centre + r * glm::vec2(std::cos(i * a), std::sin(i * a))));

        // Wraps round the ring: with n = 10, at(11) is the second point, which closes the loop.
        auto at = [&](int i) { return points[first + i % n].get(); };
        for (int i = 0; i < n; ++i)
        {
            // A chord across k steps of the ring is 2r sin(k a / 2). With n = 10 and r = 1 the
            // neighbour links are about 0.618 long and the second-neighbour links about 1.176.
            LinkRigid(at(i), at(i + 1), 2 * r * std::sin(a / 2));
            if (n >= SecondNeighbourFrom)
                LinkRigid(at(i), at(i + 2), 2 * r * std::sin(a));
            if (n >= ThirdNeighbourFrom)
                LinkRigid(at(i), at(i + 3), 2 * r * std::sin(3 * a / 2));
        }
        // The two diameters cross at about a right angle: n = 10 joins points 0 and 5, and points
        // 2 and 7.
        LinkSemiRigid(at(0), at(n / 2), r / 2, r, 2 * r, CrossStiffness);
        LinkSemiRigid(at(n / 4), at(3 * n / 4), r / 2, r, 2 * r, CrossStiffness);
        AddBlob(this);
    }

    void Blob::Step()
    {
        const float dt2 = StepSeconds * StepSeconds;
        // Points move one after another: a later point's link forces see the earlier
        // points already moved.
        for (const auto& p : points)
        {
            // Assigned, not added, so no force carries over from the previous step. Gravity counts
            // as a force and is divided by the point's mass below.
            p->force = gravity;
            if (Shoot)
                p->force += extraForce;
            for (const auto& link : p->constraints)
                p->force += link->GetForce(p.get());
            // A pinned point skips integration, so gravity and link forces do not move it.
            if (p->pinned)
                continue;
            // Verlet integration stores no velocity; the distance covered in the last step stands
            // in for it. A point of mass 1 starting at rest under gravity -9.8 drops about 0.0027
            // in its first step.
            const glm::vec2 next = p->position + (p->position - p->previousPosition) + (p->force / p->mass) * dt2;
            p->previousPosition = p->position;
            p->position = next;
        }
        // Pinned points are moved by the links too.
        for (const auto& p : points)
            for (const auto& link : p->constraints)
                link->Satisfy(p.get());
    }

    // Lets the collision pass settle one point's links after pushing it, without running a whole
    // Step. The index is not checked and must be below SoftPointCount.
    void Blob::SatisfySoftPointConstraints(int index)
    {
        CVerletPoint* p = points[index].get();
        for (const auto& link : p->constraints)
            link->Satisfy(p);
    }

    void Blob::ComputeAABB()
    {
        // An empty ring keeps its last box, so the centre is still there for a later Create.
        if (points.empty())
            return;
        glm::vec2 low = points[0]->position, high = points[0]->position;
        for (const auto& p : points)
        {
            low = glm::min(low, p->position);
            high = glm::max(high, p->position);
        }
        AABB_BotLeft = low;
        AABB_TopRight = high;
        // The middle of the box, not the average of the points: corners (-1, 0) and (3, 2) give
        // (1, 1).
        AABB_Center = low + (high - low) / 2.0f;
        if (BlobList::debugDraw && GraphicsManager::debugRenderer)
            GraphicsManager::debugRenderer->DrawRect(AABB_Center, high - low, DebugColour);
    }

    void Blob::DebugDraw()
    {
        if (!GraphicsManager::debugRenderer)
            return;
        // The inspector can change segments without rebuilding the ring, so the smaller count is
        // used. A negative value is raised to 0 first, since as a size_t it would become huge.
        const size_t shown = std::min(points.size(), static_cast<size_t>(std::max(segments, 0)));
        for (size_t i = 0; i < shown; ++i)
        {
            CVerletPoint* p = points[i].get();
            GraphicsManager::debugRenderer->DrawArc(p->position, DebugPointRadius, 0.0f, TwoPi, DebugColour);
            for (const auto& link : p->constraints)
                link->DebugDraw(p);
        }
    }

    void Blob::Initialize()
    {
        // Skipped when ReadJson has already found the transform. The ring is then built around the
        // centre read from JSON; otherwise it is built around the object's local position.
        if (!transform && owner)
        {
            transform = owner->transform ? owner->transform
                                         : dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp"));
            FindBoxCollider();
            if (transform)
                AABB_Center = glm::vec2(transform->localPosition);
            shootTimer = 0.0f;
        }
        // Makes the first Update see an object that has not been moved, so the object goes to the
        // ring.
        if (transform)
            rememberedPosition = transform->localPosition;
        // The value may come straight from JSON, where nothing limits it.
        segments = std::clamp(segments, 1, MaxSegments);
        // A second Initialize keeps the ring it has.
        if (points.empty())
            Create(segments, AABB_Center, mid);
    }

    void Blob::Update()
    {
        // Repeated until one is found, so a collider added after Initialize is still picked up.
        if (!boxCollider)
            FindBoxCollider();
        if (Shoot)
        {
            shootTimer += ShootTimerStep;
            // Ends the push: Step adds extraForce only while Shoot is set. The timer returns to 0
            // for the next shot.
            if (maxTimer < shootTimer)
            {
                Shoot = false;
                shootTimer = 0.0f;
            }
        }
        // Must come before the transform and collider code below, which read the box it computes.
        ComputeAABB();

        if (transform)
        {
            // An exact comparison, so a change in any coordinate, z included, counts as a move
            // from outside.
            if (transform->localPosition == rememberedPosition)
            {
                // Nobody moved the object: it follows the ring.
                transform->SetPositionX(AABB_Center.x);
                transform->SetPositionY(AABB_Center.y);
                // Remembers the position just written, so that the next Update does not take the
                // blob's own change for an outside move.
                rememberedPosition = glm::vec3(AABB_Center, transform->localPosition.z);
            }
            else
            {
                // The body or game code moved the object: the ring is carried along and
                // loses its Verlet velocity.
                const glm::vec2 delta = glm::vec2(transform->localPosition) - glm::vec2(rememberedPosition);
                rememberedPosition = transform->localPosition;
                for (const auto& p : points)
                {
                    p->position += delta;
                    // Equal positions mean zero velocity in Step. If the object went from (2, 1)
                    // to (5, 1), each point shifts by 3 in x and starts again from rest.
                    p->previousPosition = p->position;
                }
                // The box was measured before the shift, so it is moved by the same amount instead
                // of being computed again.
                AABB_Center += delta;
                AABB_BotLeft += delta;
                AABB_TopRight += delta;
            }
        }

        if (boxCollider)
            boxCollider->Size = glm::vec3(AABB_TopRight.x - AABB_BotLeft.x, AABB_TopRight.y - AABB_BotLeft.y, 1.0f);
        if (BlobList::debugDraw)
            DebugDraw();
    }

    void Blob::Shutdown()
    {
        // Initialize finds no points after this and builds a fresh ring. The destructor's later
        // RemoveBlob then has nothing to take out.
        RemoveBlob(this);
        points.clear(); // each point frees its links
    }

    void Blob::ReadJson(JsonCursor& it)
    {
        // The calls pass no key names, so their order matters: it is the sorted key order in which
        // JsonCpp keeps the members WriteJson creates. A new field needs its place in both
        // methods.
        ReadJsonVec2(it, AABB_BotLeft);
        ReadJsonVec2(it, AABB_Center);
        ReadJsonVec2(it, AABB_TopRight);
        ReadJsonVec2(it, extraForce);
        ReadJsonVec2(it, gravity);
        ReadJsonFloat(it, maxTimer);
        ReadJsonFloat(it, mid);
        ReadJsonInt(it, segments);
        if (owner)
        {
            transform = dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp"));
            FindBoxCollider();
        }
    }

    void Blob::WriteJson(Json::Value& json)
    {
        // The points are not saved; centre, mid and segments are what a new ring is built from.
        // Shoot and its timer are left out too.
        Json::Value& me = json["Blob"];
        me["AABB_BotLeft"] = JsonVec2(AABB_BotLeft);
        me["AABB_Center"] = JsonVec2(AABB_Center);
        me["AABB_TopRight"] = JsonVec2(AABB_TopRight);
        me["extraForce"] = JsonVec2(extraForce);
        me["gravity"] = JsonVec2(gravity);
        me["maxTimer"] = maxTimer;
        me["mid"] = mid;
        me["segments"] = segments;
    }

    void Blob::Inspect()
    {
        ImGui::DragFloat2("Pos", &AABB_Center.x, 0.01f);
        ImGui::DragFloat("mid distance", &mid, 0.5f, 0.0f, 0.0f, "%.3f");
        // Edited as a float and written back only on a change. Equal limits of 0 tell ImGui not to
        // clamp, so the range is enforced here.
        float shownSegments = static_cast<float>(segments);
        if (ImGui::DragFloat("segments", &shownSegments, 0.5f, 0.0f, 0.0f, "%.0f"))
            segments = static_cast<int>(std::clamp(shownSegments, 1.0f, static_cast<float>(MaxSegments)));
        if (ImGui::Button("Create Blob!"))
        {
            // Create appends, so the old ring has to go first or the blob would hold two. Leaving
            // and rejoining the list also moves the blob to its end.
            Shutdown();
            segments = std::clamp(segments, 1, MaxSegments);
            Create(segments, AABB_Center, mid);
        }
        ImGui::Text("---------------------");
        ImGui::DragFloat2("Gravity", &gravity.x, 0.01f);
        ImGui::Text("---------------------");
        ImGui::Checkbox("Shoot", &Shoot);
        ImGui::DragFloat("max timer", &maxTimer, 0.1f, 0.0f, 0.0f, "%.3f");
        ImGui::DragFloat2("Extra Force", &extraForce.x, 0.01f);
        // Draws the inspected blob's points and links even while BlobList::debugDraw is off.
        DebugDraw();
    }
}
