// The three test rooms without a window: their level files, the jelly room's keys,
// splits and way back to the menu, the blob room's still world, the engine room's follow.
#include "WorldFixture.h"

#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Physics/VerletWorld.h"
#include "Engine/Core/PolygonPartition.h"
#include "Game/GameStates.h"
#include "Game/Levels/EngineExperiment.h"
#include "Game/Levels/JellyEvolution.h"

#include <json/json.h>

#include <cstring>

namespace
{
    // A stand-in for the main menu that counts its starts.
    struct CountingState : Engine::GameState
    {
        // Only counts, so a test can tell that the menu was started, and how often.
        void Initialize() override { ++starts; }
        int starts = 0;
    };

    // Points over all groups, for checks that don't care how the world is divided.
    size_t PointCount()
    {
        size_t n = 0;
        for (auto& [key, points] : VerletWorld::groups)
            n += points.size();
        return n;
    }

    // Drives the jelly room by writing straight into the input manager's arrays, with no window or
    // event loop. Debug drawing is collected in a renderer the fixture owns, where its vertices
    // can be counted.
    class ExperimentStatesTest : public WorldFixture
    {
    protected:
        void SetUp() override
        {
            WorldFixture::SetUp();
            std::memset(held, 0, sizeof held);
            // The room now reads held keys from this array: writing 1 to held[key] holds a key
            // down, writing 0 lets it go.
            InputManager::keyboardState = held;
            ClearEdges();
            InputManager::inputLocked = false;
            InputManager::mouseButtons = 0;
            VerletWorld::Clear();
            GraphicsManager::debugRenderer = &debug;
        }

        void TearDown() override
        {
            // The manager's pointers lead into this fixture, which is about to be destroyed, so
            // they are cleared before the next test can follow them.
            GraphicsManager::debugRenderer = nullptr;
            InputManager::keyboardState = nullptr;
            InputManager::controller = nullptr;
            ClearEdges();
            VerletWorld::Clear();
            WorldFixture::TearDown();
        }

        // Edges last one frame in play. Nothing here ends a frame, so the tests must clear them by
        // hand or a key would count again on the next Update.
        static void ClearEdges()
        {
            std::memset(InputManager::keyPressed, 0, sizeof InputManager::keyPressed);
            std::memset(InputManager::keyReleased, 0, sizeof InputManager::keyReleased);
            std::memset(InputManager::padPressed, 0, sizeof InputManager::padPressed);
        }

        // One frame of the room with `key` released in it.
        void ReleaseAndUpdate(SDL_Scancode key)
        {
            InputManager::keyReleased[key] = true;
            jelly.Update();
            ClearEdges();
        }

        // Line vertices, two for each segment drawn.
        int DebugVertices() const { return static_cast<int>(debug.lines->vertices.size()); }

        Uint8 held[SDL_NUM_SCANCODES] = {};
        Engine::DebugRenderer debug;
        JellyEvolution jelly;
    };
}

TEST_F(ExperimentStatesTest, LevelFilesNameOnlyKnownComponentsAndWhatEachRoomNeeds)
{
    RegisterGameStates(); // the engine room's constructor adds "ParallaxByLayers"
    struct Case { const char* level; bool needsPlayer; };
    for (const Case& c : {Case{"JellyEvolution", false}, Case{"BlobExperiment", true}, Case{"EngineExperiments", true}})
    {
        Json::Value root;
        // Fatal, since nothing below makes sense without a parsed file.
        ASSERT_TRUE(Engine::ParseJsonFile(GameStateManager::LevelPath(c.level), root)) << c.level;
        int sprites = 0;
        for (const std::string& name : root.getMemberNames())
            for (const std::string& type : root[name]["ZComponents"].getMemberNames())
            {
                // Not fatal, so one run lists every unknown component with its object and level.
                EXPECT_NE(ObjectFactory::FindCreator(type), nullptr) << c.level << ": " << name << " " << type;
                // The comparison adds 1 for a Sprite and 0 for anything else.
                sprites += type == "Sprite";
            }
        EXPECT_GE(sprites, 1) << c.level << ": the world camera draws debug lines only with a layer";
        EXPECT_TRUE(root["CameraGO"]["ZComponents"].isMember("Camera")) << c.level;
        // A missing camera or scale reads as a JSON null, which converts to 0 and fails this check
        // instead of throwing.
        EXPECT_GE(root["CameraGO"]["ZComponents"]["Camera"]["ScaleModication"].asFloat(), 62.0f) << c.level;
        EXPECT_EQ(root.isMember("player"), c.needsPlayer) << c.level;

        // After the check of the raw file, the same file goes through the real loader, to show
        // that its objects come out too.
        GameStateManager::LoadLevel(GameStateManager::LevelPath(c.level));
        EXPECT_NE(GameStateManager::FindObjectByName("CameraGO"), nullptr) << c.level;
        EXPECT_EQ(GameStateManager::FindObjectByName("player") != nullptr, c.needsPlayer) << c.level;
    }
}

TEST_F(ExperimentStatesTest, EngineRoomRegistersParallaxAndGivesTheCameraItsFollow)
{
    // Another test may have registered it already, which would hide a constructor that doesn't.
    ObjectFactory::RemoveCreator("ParallaxByLayers");
    EngineExperiment room;
    EXPECT_NE(ObjectFactory::FindCreator("ParallaxByLayers"), nullptr);

    room.Initialize(); // no camera object: a line, nothing else
    WorldCamera();
    Thing("player", "player");
    // The same room again, now with a camera and a player present, so this call can attach the
    // follow component.
    room.Initialize();
    EXPECT_NE(GameStateManager::FindObjectByName("CameraGO")->FindComponent("camera_move_comp"), nullptr);
}

TEST_F(ExperimentStatesTest, JellyRoomStartsWithACentredBlobShownAsParticles)
{
    // This ring, the Weld mode and the drag below all differ from the expected start, so each
    // check proves a reset and not a lucky default.
    VerletWorld::CreateRing(7, 20, 0, 1); // left over from before: cleared
    VerletWorld::touchMode = VerletWorld::Weld;
    VerletWorld::dragging = true;
    jelly.Initialize();
    EXPECT_FALSE(jelly.step);
    EXPECT_TRUE(jelly.particles);
    EXPECT_FALSE(jelly.convex);
    EXPECT_FALSE(jelly.triangles);
    EXPECT_EQ(VerletWorld::touchMode, VerletWorld::Merge);
    EXPECT_FALSE(VerletWorld::dragging);
    ASSERT_EQ(VerletWorld::groups.size(), 1u);
    // Forty ring points and the centre, which is point 0 and carries mass 40. Point 1 is therefore
    // the first on the ring, 5 units from the origin.
    ASSERT_EQ(VerletWorld::groups[0].size(), 41u);
    EXPECT_EQ(VerletWorld::groups[0][0]->mass, 40.0f);
    EXPECT_NEAR(glm::length(VerletWorld::groups[0][1]->position), 5.0f, 1e-4f);

    // Points as 24-segment circles, every link as a line, and the four walls.
    jelly.Update();
    // Sums what each point stores, so a link counts once for every point that holds it.
    size_t links = 0;
    for (auto& p : VerletWorld::groups[0])
        links += p->constraints.size();
    // Two vertices a segment: 41 circles of 24 segments make 1968, the four walls add 8, and the
    // links supply the rest.
    EXPECT_EQ(DebugVertices(), int(41 * 24 * 2 + links * 2 + 4 * 2));
    EXPECT_EQ(PointCount(), 41u) << "not stepped";
}

TEST_F(ExperimentStatesTest, JellyRoomKeysSetTheSwitchesAndRebuildTheWorld)
{
    // One key and the complete state expected after it, starting from a fresh room.
    struct Case
    {
        SDL_Scancode key; bool heldKey;
        bool step, particles, convex, triangles;
        std::vector<size_t> groupSizes; int touchMode;
    };
    // Each row lists all switches, so a key that disturbs another one is caught too. Key I, for
    // example, turns `particles` off and must leave the blob's 41 points alone.
    const Case cases[] = {
        {SDL_SCANCODE_U, false, true, true, false, false, {41}, VerletWorld::Merge},
        {SDL_SCANCODE_I, false, false, false, false, false, {41}, VerletWorld::Merge},
        {SDL_SCANCODE_KP_0, false, false, true, false, false, {20, 20}, VerletWorld::ClearFlags},
        {SDL_SCANCODE_KP_1, true, false, true, false, false, {41}, VerletWorld::Merge},
        {SDL_SCANCODE_KP_2, true, false, true, false, false, {40}, VerletWorld::Merge},
        {SDL_SCANCODE_KP_4, false, false, true, false, false, {20, 20}, VerletWorld::Merge},
        {SDL_SCANCODE_KP_5, false, false, true, false, false, {20, 20}, VerletWorld::Weld},
        {SDL_SCANCODE_KP_6, false, false, true, false, false, {20, 20}, VerletWorld::WeldAndLinkMiddles},
        {SDL_SCANCODE_KP_7, false, false, true, true, false, {40}, VerletWorld::Merge},
        {SDL_SCANCODE_KP_8, false, false, true, false, true, {40}, VerletWorld::Merge},
    };
    for (const Case& c : cases)
    {
        // Puts the switches and the world back, so no row depends on the one before.
        jelly.Initialize();
        // Keypad 1 and 2 act while held down; the other keys act on release.
        if (c.heldKey)
            held[c.key] = 1;
        else
            InputManager::keyReleased[c.key] = true;
        jelly.HandleKeys();
        held[c.key] = 0;
        ClearEdges();
        const std::string what = SDL_GetScancodeName(c.key);
        EXPECT_EQ(jelly.step, c.step) << what;
        EXPECT_EQ(jelly.particles, c.particles) << what;
        EXPECT_EQ(jelly.convex, c.convex) << what;
        EXPECT_EQ(jelly.triangles, c.triangles) << what;
        EXPECT_EQ(VerletWorld::touchMode, c.touchMode) << what;
        // The rows with two groups expect 20 and 20, so the order in which the groups are visited
        // can't matter.
        std::vector<size_t> sizes;
        for (auto& [key, points] : VerletWorld::groups)
            sizes.push_back(points.size());
        EXPECT_EQ(sizes, c.groupSizes) << what;
    }
    // The two rings of a touch test: radius 4 around (0, 10) and (9, 0).
    InputManager::keyReleased[SDL_SCANCODE_KP_4] = true;
    jelly.HandleKeys();
    // These rings have no centre point, so point 0 already lies on the ring, 4 units from its
    // middle. In the starting blob point 0 is the centre itself.
    EXPECT_NEAR(glm::length(VerletWorld::groups[0][0]->position - glm::vec2(0, 10)), 4.0f, 1e-4f);
    EXPECT_NEAR(glm::length(VerletWorld::groups[1][0]->position - glm::vec2(9, 0)), 4.0f, 1e-4f);
}

TEST_F(ExperimentStatesTest, JellyRoomIgnoresKeysWhileInputIsLocked)
{
    jelly.Initialize();
    // Locked after Initialize, with released, held and pressed keys all set below, so each kind of
    // input is covered.
    InputManager::inputLocked = true;
    InputManager::keyReleased[SDL_SCANCODE_U] = true;
    InputManager::keyReleased[SDL_SCANCODE_KP_4] = true;
    held[SDL_SCANCODE_KP_2] = 1;
    InputManager::keyPressed[SDL_SCANCODE_ESCAPE] = true;
    jelly.Update();
    EXPECT_FALSE(jelly.step);
    // Still the starting blob: keypad 2 or 4 would have left 40 points, and Escape none.
    EXPECT_EQ(PointCount(), 41u);
}

TEST_F(ExperimentStatesTest, ConvexKeyTwiceShowsAFreshRingThenHidesTheViewKeepingTheRing)
{
    jelly.Initialize();
    ReleaseAndUpdate(SDL_SCANCODE_KP_7);
    ASSERT_TRUE(jelly.convex);
    // 40 and not 41: the key replaces the starting blob with a ring that has no centre point.
    EXPECT_EQ(jelly.outline->points.size(), 40u);
    // Fatal, because pieces[0] is read below.
    ASSERT_FALSE(jelly.pieces.empty());
    // A regular 40-gon is convex already: one piece, the ring itself.
    EXPECT_EQ(jelly.pieces.size(), 1u);
    EXPECT_EQ(jelly.pieces[0]->points.size(), 40u);

    // The second press only switches the view off. The count stays at 40, so the starting blob
    // isn't brought back.
    ReleaseAndUpdate(SDL_SCANCODE_KP_7);
    EXPECT_FALSE(jelly.convex);
    EXPECT_EQ(PointCount(), 40u);
}

TEST_F(ExperimentStatesTest, TriangleViewSplitsTheRingEveryFrame)
{
    jelly.Initialize();
    ReleaseAndUpdate(SDL_SCANCODE_KP_8);
    ASSERT_TRUE(jelly.triangles);
    // A simple polygon with n corners splits into n - 2 triangles: 40 - 2 = 38.
    EXPECT_EQ(jelly.pieces.size(), 38u);
    for (auto& piece : jelly.pieces)
        EXPECT_EQ(piece->points.size(), 3u);
    // No key this time. If the pieces were added to the old ones there would be 76.
    jelly.Update();
    EXPECT_EQ(jelly.pieces.size(), 38u) << "rebuilt, not piled up";
}

TEST_F(ExperimentStatesTest, TooFewPointsSplitIntoNothing)
{
    // Three points are the fewest that enclose an area. Below that both splits must report false
    // and add no pieces.
    for (size_t n : {0u, 1u, 2u})
    {
        Engine::ATransformComp outline;
        outline.points.assign(n, glm::vec2(1.0f));
        ShapePieces pieces;
        EXPECT_FALSE(PartitionShapeConvex(outline, pieces)) << n;
        EXPECT_FALSE(TriangulateShape(outline, pieces)) << n;
        EXPECT_TRUE(pieces.empty());
    }
}

TEST_F(ExperimentStatesTest, SteppedBlobFallsAndStaysInsideTheWalls)
{
    jelly.Initialize();
    ReleaseAndUpdate(SDL_SCANCODE_U);
    ASSERT_TRUE(jelly.step);
    // The height of the centre point, taken before the long run.
    const float startY = VerletWorld::groups[0][0]->position.y;
    for (int frame = 0; frame < 300; ++frame)
        jelly.Update();
    EXPECT_LT(VerletWorld::groups[0][0]->position.y, startY - 5.0f);
    // Links relaxed after a point was held at the wall may nudge it a hair past it.
    constexpr float Slack = 0.05f;
    // Every point is checked, since the outline can touch a wall while the centre is well inside.
    for (auto& p : VerletWorld::groups[0])
    {
        EXPECT_GE(p->position.y, VerletWorld::MinY - Slack);
        EXPECT_LE(std::abs(p->position.x), VerletWorld::MaxX + Slack);
    }
}

TEST_F(ExperimentStatesTest, EscapeOrPadBackReturnsToTheMenuAtOnceWithAnEmptyWorld)
{
    // `returns` is the expected outcome. The pad button counts only when a controller is present,
    // hence the two rows that differ in just that.
    struct Case { const char* what; bool escape; bool pad; bool controller; bool returns; };
    const Case cases[] = {
        {"Escape", true, false, false, true},
        {"B with a controller", false, true, true, true},
        {"B without a controller", false, true, false, false},
        {"nothing", false, false, true, false},
    };
    for (const Case& c : cases)
    {
        CountingState menu;
        // The list still holds a pointer to the previous row's menu, which died with that pass of
        // the loop.
        GameStateManager::states.clear();
        GameStateManager::stateNames.clear();
        // Registration order gives the numbers: the menu is 0 and the jelly room 1, which is why
        // currentState is set to 1 below and should drop to 0 on return.
        GameStateManager::RegisterState(&menu, "NoSuchMenuFile");
        GameStateManager::RegisterState(&jelly, "JellyEvolution");
        GameStateManager::currentState = 1;
        jelly.Initialize();
        // Only compared with null by the room.
        static int fakePad = 0;
        InputManager::controller = c.controller ? reinterpret_cast<SDL_GameController*>(&fakePad) : nullptr;
        InputManager::keyPressed[SDL_SCANCODE_ESCAPE] = c.escape;
        InputManager::padPressed[SDL_CONTROLLER_BUTTON_B] = c.pad;
        jelly.Update();
        // Taken away right after the one Update that needs it, since it doesn't point at a real
        // controller.
        InputManager::controller = nullptr;
        ClearEdges();
        // Checked after a single Update, so the switch must happen within that call and not a
        // frame later.
        EXPECT_EQ(menu.starts, c.returns ? 1 : 0) << c.what;
        EXPECT_EQ(GameStateManager::currentState, c.returns ? 0 : 1) << c.what;
        EXPECT_EQ(VerletWorld::groups.empty(), c.returns) << c.what;
        EXPECT_TRUE(jelly.pieces.empty());
    }
    // Drops the pointers to the last row's menu and to the fixture's room before either can be
    // used again.
    GameStateManager::states.clear();
    GameStateManager::stateNames.clear();
}

#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Support/GameHarness.h"

namespace
{
    // Pixels per world unit of the room's camera (66 units across 1280 pixels).
    constexpr float PixelsPerUnit = 1280.0f / 66.0f;

    // The origin maps to (640, 360) and y is flipped. At about 19.39 pixels a unit, (5, 0) becomes
    // (736, 360) and the top wall at (0, 17) becomes (640, 30).
    glm::ivec2 ToPixel(glm::vec2 world)
    {
        return {int(640 + world.x * PixelsPerUnit), int(360 - world.y * PixelsPerUnit)};
    }

    // All three channels must be low, so a strong single colour doesn't pass for a line.
    bool IsDark(Rgba p) { return p.r < 80 && p.g < 80 && p.b < 80; }

    // Some dark pixel within `radius` of `centre`: a debug line is one pixel wide.
    bool DarkNear(const GameHarness& game, glm::ivec2 centre, int radius = 2)
    {
        // Searches a square: 25 pixels for radius 2, 81 for radius 4. A larger radius makes
        // finding a line easier and proving its absence stricter.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (IsDark(game.Pixel(centre.x + dx, centre.y + dy)))
                    return true;
        return false;
    }
}

TEST(ExperimentStatesWindowed, JellyRoomDrawsItsBlobLetsItFallAndDragsItWithTheMouse)
{
    GameHarness game;
    if (!game.HasWindow())
        GTEST_SKIP() << "no display";
    Engine::TextureLoader::LoadShaders();
    // The next line uses the bare number 9, so this stops the test if the registration order ever
    // changes.
    ASSERT_EQ(GameStateManager::stateNames[9], "JellyEvolution");
    GameStateManager::currentState = 9;
    GameStateManager::LoadLevel("default");
    GameStateManager::CurrentState()->Initialize();
    game.RunFrames(2, 16);
    game.SaveScreenshot("JellyEvolution_Start");
    ASSERT_EQ(VerletWorld::groups[0].size(), 41u);
    // The ring has a radius of 5 around the origin, so its outline crosses the x axis here.
    EXPECT_TRUE(DarkNear(game, ToPixel({5.0f, 0.0f}))) << "ring point";
    EXPECT_TRUE(DarkNear(game, ToPixel({0.0f, 17.0f}))) << "top wall";
    // The wider radius makes this a stronger check that nothing is drawn here.
    EXPECT_FALSE(DarkNear(game, ToPixel({15.0f, 8.0f}), 4)) << "empty backdrop";

    // A frame runs between press and release so that they arrive as separate events. The room acts
    // on the release, which the 180 frames below pick up.
    game.PressKey(SDL_SCANCODE_U);
    game.RunFrames(1, 16);
    game.ReleaseKey(SDL_SCANCODE_U);
    game.RunFrames(180, 16);
    game.SaveScreenshot("JellyEvolution_Fallen");
    auto& blob = VerletWorld::groups[0];
    // Starts far above the blob, so the first point compared replaces it.
    float lowest = 100.0f;
    for (auto& p : blob)
        lowest = std::min(lowest, p->position.y);
    EXPECT_NEAR(lowest, VerletWorld::MinY, 0.1f) << "resting on the floor";
    EXPECT_TRUE(DarkNear(game, ToPixel(blob[0]->position), 3)) << "the centre where it fell";

    // Hold the left button over the blob's top and pull towards the upper right.
    glm::vec2 top = blob[1]->position;
    // Finds the highest point, starting from point 1 because point 0 is the centre.
    for (auto& p : blob)
        if (p->position.y > top.y)
            top = p->position;
    const glm::ivec2 grab = ToPixel(top);
    game.MoveMouse(grab.x, grab.y);
    // The pointer gets a frame to arrive before the button goes down, so that the click picks the
    // point under it.
    game.RunFrames(1, 16);
    game.ClickMouse(SDL_BUTTON_LEFT, true);
    game.RunFrames(1, 16);
    ASSERT_TRUE(VerletWorld::dragging);
    // Remembered to show later that the drag keeps hold of this point and doesn't pick another as
    // the pointer moves away.
    CVerletPoint* picked = VerletWorld::pickedPoint;
    // Fatal, because the point's position is read after the drag.
    ASSERT_NE(picked, nullptr);
    const glm::ivec2 target = ToPixel({20.0f, 10.0f});
    game.MoveMouse(target.x, target.y);
    game.RunFrames(60, 16);
    game.SaveScreenshot("JellyEvolution_Dragged");
    EXPECT_EQ(VerletWorld::pickedPoint, picked);
    // The blob is too heavy to lift, but the held point stretches towards the pointer.
    const glm::vec2 aim(20.0f, 10.0f);
    // Compares distances to the pointer's target: the held point must end at least 3 units closer
    // than where it was grabbed.
    EXPECT_LT(glm::length(picked->position - aim), glm::length(top - aim) - 3.0f);
    game.ClickMouse(SDL_BUTTON_LEFT, false);
    game.RunFrames(1, 16);
    EXPECT_FALSE(VerletWorld::dragging);

    // Escape: straight to the menu, the world emptied.
    game.PressKey(SDL_SCANCODE_ESCAPE);
    game.RunFrames(1, 16);
    EXPECT_EQ(GameStateManager::currentState, 0);
    // `blob` and `picked` refer to points of this world, so neither may be used from here on.
    EXPECT_TRUE(VerletWorld::groups.empty());
}
