// A component a sibling or another object's component works on, taken out in the
// editor: the next steps leave it alone. A removed component stays allocated until the
// frame ends, so a mark written into it right after the removal shows whether anything
// still reaches it during the next object pass.
#include "Support/LevelFixture.h"

#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Editor/EditorTools.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/Cameras/camera_move_comp.h"
#include "Game/Player/player_shoot_comp.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
    struct RemovedSibling
    {
        const char* label;
        const char* object;
        const char* removed;
        // Writes the mark into the removed component and sets up what would make the
        // user write over it.
        std::function<void(Engine::Component* removed)> mark;
        std::function<bool(Engine::Component* removed)> markKept;
    };

    constexpr float Mark = 4321.0f;

    const std::vector<RemovedSibling>& Rows()
    {
        static const std::vector<RemovedSibling> rows = {
            // The movement mirrors the hero's collider towards the aim every step.
            {"movement and the hero's collider", "player", "BoxCollider",
             [](Engine::Component* c) { static_cast<Engine::physics::BoxCollider*>(c)->Offset = glm::vec3(Mark); },
             [](Engine::Component* c) {
                 return static_cast<Engine::physics::BoxCollider*>(c)->Offset == glm::vec3(Mark);
             }},
            // The follow scales its camera while a zoom-out runs.
            {"follow and its camera", "CameraGO", "Camera",
             [](Engine::Component* c) {
                 static_cast<Engine::Camera*>(c)->ScaleModication = Mark;
                 auto* follow = dynamic_cast<camera_move_comp*>(GameStateManager::FindObjectByName("CameraGO")
                                                                    ->FindComponent("camera_move_comp"));
                 ASSERT_NE(follow, nullptr);
                 follow->baseScale = 2 * Mark;
                 follow->zoomValue = 0.0f;
                 follow->zoomOutRequested = true;
             },
             [](Engine::Component* c) { return static_cast<Engine::Camera*>(c)->ScaleModication == Mark; }},
            // The animation driver asks the shooter for the aim angle every step.
            {"animation driver and the shooter", "player", "player_shoot_comp",
             [](Engine::Component* c) { static_cast<player_shoot_comp*>(c)->mouseAimAngle = Mark; },
             [](Engine::Component* c) { return static_cast<player_shoot_comp*>(c)->mouseAimAngle == Mark; }},
        };
        return rows;
    }
}

class SiblingRemoval : public LevelFixture
{
protected:
    // The object pass of a frame, without the frame's end that frees what was removed.
    static void ObjectPass()
    {
        const std::vector<Engine::GameObject*> live = GameStateManager::objects;
        for (Engine::GameObject* object : live)
            if (GameStateManager::IsLive(object))
                object->Update();
    }
};

TEST_F(SiblingRemoval, NothingReachesTheRemovedComponentAndTheLevelPlaysOn)
{
    for (const RemovedSibling& row : Rows())
    {
        SCOPED_TRACE(row.label);
        StartCapture();
        Enter(TutorialState);
        Frame(2);
        Engine::GameObject* object = Named(row.object);
        Engine::Component* removed = object ? object->FindComponent(row.removed) : nullptr;
        if (removed)
        {
            EditorTools::RemoveComponent(object, row.removed);
            row.mark(removed);
            ObjectPass();
        }
        const bool kept = removed && row.markKept(removed);
        Engine::ReleaseDeferred();
        Frame(60);
        Printed();
        ASSERT_NE(removed, nullptr);
        EXPECT_TRUE(kept) << "a sibling still worked on the removed " << row.removed;
        EXPECT_EQ(object->FindComponent(row.removed), nullptr);
    }
}

// The hero's collider put back in the editor: the movement works on it again.
TEST_F(SiblingRemoval, AColliderAddedBackIsUsedAgain)
{
    StartCapture();
    Enter(TutorialState);
    Frame(2);
    Engine::GameObject* hero = Named("player");
    ASSERT_NE(hero, nullptr);
    EditorTools::RemoveComponent(hero, "BoxCollider");
    Frame(2);
    hero->AddComponent("BoxCollider");
    auto* collider = dynamic_cast<Engine::physics::BoxCollider*>(hero->FindComponent("BoxCollider"));
    ASSERT_NE(collider, nullptr);
    collider->Offset = glm::vec3(Mark);
    Frame(2);
    Printed();
    EXPECT_NE(collider->Offset, glm::vec3(Mark));
}
