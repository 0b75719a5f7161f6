// The blob test room without a window: it leaves the Verlet world as it finds it,
// never steps it, draws it, and empties it when left.
#include "WorldFixture.h"

#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Physics/VerletWorld.h"
#include "Game/Levels/BlobExperiment.h"

namespace
{
    // Sums the points over all groups, so the total does not depend on how they are grouped.
    size_t PointCount()
    {
        size_t n = 0;
        for (auto& [key, points] : VerletWorld::groups)
            n += points.size();
        return n;
    }

    // Gives the room an empty Verlet world and a debug renderer of its own. Both are reached
    // through static members, so TearDown resets them.
    class BlobExperimentTest : public WorldFixture
    {
    protected:
        void SetUp() override
        {
            WorldFixture::SetUp();
            VerletWorld::Clear();
            GraphicsManager::debugRenderer = &debug;
        }

        void TearDown() override
        {
            // The renderer is a member of this fixture, so the static pointer must not outlive it.
            GraphicsManager::debugRenderer = nullptr;
            VerletWorld::Clear();
            WorldFixture::TearDown();
        }

        int DebugVertices() const { return static_cast<int>(debug.lines->vertices.size()); }

        Engine::DebugRenderer debug;
    };
}

TEST_F(BlobExperimentTest, BlobRoomNeverMovesTheWorldAndClearsItWhenLeft)
{
    Thing("player", "player", {2, 3});
    VerletWorld::CreateRing(10, 0, 0, 3);
    // This mode, the drag flag and the kept angle are set away from what Initialize should leave,
    // so that its resets can be seen.
    VerletWorld::touchMode = VerletWorld::Weld;
    VerletWorld::dragging = true;
    BlobExperiment room;
    room.aim.keptAngle = 45.0;
    room.Initialize();
    EXPECT_EQ(room.player, GameStateManager::FindObjectByName("player"));
    EXPECT_EQ(room.aim.playerTransform, room.player->transform);
    EXPECT_EQ(room.aim.keptAngle, 0.0);
    EXPECT_FALSE(room.step);
    EXPECT_EQ(VerletWorld::touchMode, VerletWorld::Merge);
    EXPECT_FALSE(VerletWorld::dragging);
    EXPECT_EQ(PointCount(), 10u) << "its points are left alone";

    // The world was cleared in SetUp, so the ring just created is group 0.
    const glm::vec2 before = VerletWorld::groups[0][0]->position;
    for (int frame = 0; frame < 30; ++frame)
        room.Update();
    EXPECT_EQ(VerletWorld::groups[0][0]->position, before);
    // The bound comes to 480 vertices.
    EXPECT_GT(DebugVertices(), 10 * 24 * 2) << "drawn every frame";

    room.Shutdown();
    EXPECT_TRUE(VerletWorld::groups.empty());
}

TEST_F(BlobExperimentTest, BlobRoomWithoutAPlayerStillRuns)
{
    // No object named "player" is placed, so the lookup leaves the pointer null.
    BlobExperiment room;
    room.Initialize();
    EXPECT_EQ(room.player, nullptr);
    room.Update();
    room.Shutdown();
}
