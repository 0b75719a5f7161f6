// What each level state does on entry and every frame, over small level files: the
// follow camera, checkpoints, weaker clones, the rolling guard, the camera-effect
// areas, the tutorial's jelly limit, and the aim sight a controller player steers.
#include "Support/LevelFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameState.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Cameras/camera_move_comp.h"
#include "Game/Enemies/Armagedon.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Levels/Level_2_1.h"
#include "Game/Levels/PlayableLevel.h"
#include "Game/Levels/Spine_demo.h"
#include "Game/Player/player_shoot_comp.h"

#include <json/json.h>

#include <cmath>
#include <string>

namespace
{
    // Builds the transform section as a bare JSON member without outer braces, so a caller can
    // join sections with commas. Only position and x/y scale vary; rotation stays zero and the z
    // scale 1. The z position comes last because only the camera needs one.
    std::string Transform(float x, float y, float sx = 1, float sy = 1, float z = 0)
    {
        auto f = [](float v) { return std::to_string(v); };
        return "\"ATransformComp\": {\"Position\": {\"x\": " + f(x) + ", \"y\": " + f(y) + ", \"z\": " + f(z) +
               "}, \"Rotation\": {\"x\": 0, \"y\": 0, \"z\": 0}, \"Scale\": {\"x\": " + f(sx) + ", \"y\": " + f(sy) +
               ", \"z\": 1}}";
    }

    // Wraps joined sections into one named level member. The name serves both as the key and as
    // the "Name" value, so two objects in one level need different names or their keys would
    // clash.
    std::string Object(const std::string& name, const std::string& tag, const std::string& sections)
    {
        return "\"" + name + "\": {\"EType\": 0, \"Name\": \"" + name + "\", \"ObjectTag\": \"" + tag +
               "\", \"ZComponents\": {" + sections + "}}";
    }

    // A static body, every member in its place (sections are read by position).
    const std::string Body =
        "\"RigidBody\": {\"acceleration\": {\"x\": 0, \"y\": 0, \"z\": 0}, \"angularDamping\": 0.0, \"canSleep\": false, "
        "\"forceAccum\": {\"x\": 0, \"y\": 0, \"z\": 0}, \"inverseInertiaTensor\": [1, 0, 0, 0, 1, 0, 0, 0, 1], "
        "\"inverseInertiaTensorWorld\": [1, 0, 0, 0, 1, 0, 0, 0, 1], \"inverseMass\": 0.0, \"isAwake\": true, "
        "\"lastFrameAcceleration\": {\"x\": 0, \"y\": 0, \"z\": 0}, \"linearDamping\": 0.0, \"motion\": 0.0, "
        "\"orientation\": {\"i\": 0, \"j\": 0, \"k\": 0, \"r\": 0}, \"state\": 0, \"torqueAccum\": {\"x\": 0, \"y\": 0, \"z\": 0}, "
        "\"transformMatrix\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], \"velocity\": {\"x\": 0, \"y\": 0, \"z\": 0}}";
    // The key "Gosth" is spelled like the collider's own member, which the wiring test reads back.
    // As with the body, the order of the members matters.
    std::string Box(float w, float h, bool ghost)
    {
        return "\"BoxCollider\": {\"Gosth\": " + std::string(ghost ? "true" : "false") +
               ", \"Offset\": {\"x\": 0, \"y\": 0, \"z\": 0}, \"Restitution\": 0.0, \"Size\": {\"x\": " +
               std::to_string(w) + ", \"y\": " + std::to_string(h) + ", \"z\": 0}}";
    }

    // Starts at height 6, z 10 and scale 65. The cave test changes the scale and the hero's
    // height, and checks that neither change sticks to the camera.
    const std::string Camera = Object("CameraGO", "dummy", Transform(0, 6, 1, 1, 10) +
        ", \"Camera\": {\"Name\": \"MainCamera\", \"RenderLayer\": 0, \"RotationModificator\": 0.0, "
        "\"ScaleModication\": 65.0, \"Space\": 0}");
    // The file allows 15 sticky bullets, so a limit of -1 after entry can only come from the level
    // state, while 15 means the state left the value alone.
    const std::string Hero = Object("player", "player", Transform(0, 0) +
        ", \"player_shoot_comp\": {\"amout_of_sticky_bullets\": 0, \"max_amout_of_sticky_bullets\": 15, "
        "\"max_stickyBullets\": 15, \"max_waitToRechargeSticky\": 3000}");

    // One of everything a level state wires.
    std::string EverythingLevel()
    {
        // The values are picked so that wiring shows. The clone starts with 100 life, so 30 means
        // it was weakened. The shaker has scale 6 by 4 but a solid 1 by 1 box, so a ghost box 6
        // wide means the state rebuilt it.
        return "{" + Camera + "," + Hero + "," +
               Object("flag", "checkpoint", Transform(10, 1, 2, 2.5) + "," + Body + "," + Box(2, 2.5, true) +
                   ", \"Sprite\": {\"AnimationName\": \"Checkpoint\", \"Color\": {\"Ar\": 1, \"Bg\": 1, \"Cb\": 1, \"Da\": 1}, "
                   "\"Layer\": 2, \"Space\": 0, \"Texture\": {\"Name\": \"Checkpoint\", \"Path\": \"Resources/Textures/World/Checkpoint.png\"}}") + "," +
               Object("clone", "PlimClone", Transform(30, 0) + ", \"life_comp\": {\"life\": 100}") + "," +
               Object("dozorBoio", "enemy", Transform(50, 0) + ", \"Armagedon\": 0") + "," +
               Object("shaker", "camEffect", Transform(70, 2, 6, 4) + "," + Body + "," + Box(1, 1, false)) + "}";
    }

    template <typename T>
    T* Part(Engine::GameObject* object, const char* type)
    {
        // Gives nullptr for a missing object, a missing component or a component of another type
        // alike, so callers need just one null check.
        return object ? dynamic_cast<T*>(object->FindComponent(type)) : nullptr;
    }
}

// One row of expectations: the index of a state in GameStateManager::states, and what
// EverythingLevel must look like once that state has been entered.
struct WiringCase
{
    int state;
    bool checkpointLogic;
    int cloneLife;
    bool guardLeft;
    // True when the state turns the camera-effect area's box into a ghost sized by the object's
    // scale; false when the box keeps the file's solid 1 by 1.
    bool areaRebuilt;
    int jellyLimit;
};

class LevelStateWiring : public LevelFixture, public ::testing::WithParamInterface<WiringCase>
{
};

TEST_P(LevelStateWiring, EntryWiresTheLevelsObjects)
{
    const WiringCase& c = GetParam();
    ScratchLevel level(EverythingLevel());
    Engine::GameState* state = GameStateManager::states[c.state];
    // The index and the pointer must name the same state. EnterWith gets only the pointer and the
    // path, so the test sets the index itself first.
    GameStateManager::currentState = c.state;
    EnterWith(state, level.Path());

    EXPECT_NE(Named("CameraGO")->FindComponent("camera_move_comp"), nullptr);
    EXPECT_EQ(Named("flag")->FindComponent("checkpoint_logic_comp") != nullptr, c.checkpointLogic);
    auto* cloneLife = Part<life_comp>(Named("clone"), "life_comp");
    // A fatal check, as the next line dereferences the pointer. The guard, the area's parts and
    // the shooter below are handled the same way.
    ASSERT_NE(cloneLife, nullptr);
    EXPECT_EQ(cloneLife->life, c.cloneLife);
    auto* guard = Part<Armagedon>(Named("dozorBoio"), "Armagedon");
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->left, c.guardLeft);

    Engine::GameObject* area = Named("shaker");
    auto* box = Part<Engine::physics::BoxCollider>(area, "BoxCollider");
    auto* body = Part<Engine::physics::RigidBody>(area, "RigidBody");
    ASSERT_TRUE(box && body);
    EXPECT_EQ(box->Gosth, c.areaRebuilt);
    EXPECT_EQ(body->state, Engine::physics::Static);
    // A rebuilt area's box takes the object's scale, whatever the file said.
    EXPECT_FLOAT_EQ(box->Size.x, c.areaRebuilt ? 6.0f : 1.0f);

    auto* shoot = Part<player_shoot_comp>(Named("player"), "player_shoot_comp");
    ASSERT_NE(shoot, nullptr);
    EXPECT_EQ(shoot->max_amout_of_sticky_bullets, c.jellyLimit);
    // Every state in the table has to be a PlayableLevel, since the cast is used directly. The
    // fixture below plugs in a controller and expects the opposite result.
    EXPECT_EQ(dynamic_cast<PlayableLevel*>(state)->aim.aimSight, nullptr) << "no aim sight without a controller";
}

// Each row differs from its neighbours in a few rules: state 4 alone changes the jelly limit and
// skips the checkpoint logic, state 5 alone has the guard not facing left, state 7 alone rebuilds
// the area, and clones are weakened from state 6 on. The last argument names the runs State4 to
// State8.
INSTANTIATE_TEST_SUITE_P(PlayableStates, LevelStateWiring,
                         ::testing::Values(WiringCase{4, false, 100, true, false, -1},
                                           WiringCase{5, true, 100, false, false, 15},
                                           WiringCase{6, true, 30, true, false, 15},
                                           WiringCase{7, true, 30, true, true, 15},
                                           WiringCase{8, true, 30, true, false, 15}),
                         [](const auto& info) { return "State" + std::to_string(info.param.state); });

// The states over small level files.
class LevelStates : public LevelFixture
{
};

TEST_F(LevelStates, EveryLevelStateSaysSoWhenItsLevelLacksTheHeroOrTheCameraAndGoesOn)
{
    // A valid but empty level: the file parses, yet no object exists, so each state has to cope
    // with a null camera and a null hero, both on entry and in its frames.
    ScratchLevel empty("{}");
    for (int index : {TutorialState, Level1_1State, Level1_2State, Level2_1State, Level2_2State, SandBoxState, SpineState})
    {
        SCOPED_TRACE(index);
        GameStateManager::currentState = index;
        // Capturing starts before the entry, so a message counts whether it is printed on entry or
        // in one of the three frames that follow.
        StartCapture();
        EnterWith(GameStateManager::states[index], empty.Path());
        Frame(3);
        const std::string printed = Printed();
        EXPECT_NE(printed.find("\"CameraGO\""), std::string::npos) << printed;
        // The sandbox and the skeleton showroom are only required to report the missing camera;
        // the other five must name the hero as well.
        if (index != SandBoxState && index != SpineState)
            EXPECT_NE(printed.find("\"player\""), std::string::npos) << printed;
    }
}

TEST_F(LevelStates, TheWideCaveKeepsItsZoomAndNeverFollowsTheHeroUpOrDown)
{
    ScratchLevel level("{" + Camera + "," + Hero + "}");
    GameStateManager::currentState = Level2_1State;
    auto* cave = dynamic_cast<Level_2_1*>(GameStateManager::states[Level2_1State]);
    ASSERT_NE(cave, nullptr);
    EnterWith(cave, level.Path());
    Engine::GameObject* cameraObject = Named("CameraGO");
    auto* camera = Part<Engine::Camera>(cameraObject, "Camera");
    ASSERT_NE(camera, nullptr);

    // Entry has already set the camera up, so this later change stands for a zoom asked for during
    // play. The frames below must bring the scale back to the level's constant.
    camera->ScaleModication = 40.0f;  // a zoom request
    Named("player")->transform->localPosition = glm::vec3(10.0f, 20.0f, 0.0f);
    // Read after the hero has jumped to height 20 but before any frame runs, so a camera that
    // followed upwards would differ from this value.
    const float y = cameraObject->transform->localPosition.y;
    // Sixty frames give the camera time to move. The hero stands at x = 10 and the file puts the
    // camera at x = 0, so passing 5 means it covered over half the way.
    Frame(60);
    EXPECT_FLOAT_EQ(camera->ScaleModication, Level_2_1::CameraScale);
    EXPECT_FLOAT_EQ(cameraObject->transform->localPosition.y, y);
    EXPECT_GT(cameraObject->transform->localPosition.x, 5.0f) << "it still follows sideways";

    // The editor may delete the camera object while the state keeps running.
    GameStateManager::DestroyObject(cameraObject);
    // The state holds plain pointers to the destroyed object and its component, and must drop both
    // by itself while its frames go on. The local cameraObject and camera are not to be used from
    // here on.
    Frame(3);
    EXPECT_EQ(cave->follow, nullptr);
    EXPECT_EQ(cave->camera, nullptr);
}

TEST_F(LevelStates, TheSkeletonShowroomClearsToGreyAndTheSandboxFollowsTheHero)
{
    // This CameraGO has a transform but no Camera section, so the component found after entry must
    // have been added by the state.
    ScratchLevel withoutCamera("{" + Object("CameraGO", "dummy", Transform(0, 6, 1, 1, 10)) + "," + Hero + "}");
    GameStateManager::currentState = SpineState;
    EnterWith(GameStateManager::states[SpineState], withoutCamera.Path());
    auto* camera = Part<Engine::Camera>(Named("CameraGO"), "Camera");
    ASSERT_NE(camera, nullptr) << "a camera is added when the file has none";
    EXPECT_EQ(camera->clearEnabled, 1);
    EXPECT_FLOAT_EQ(camera->clearColor.r, 0.5f);
    EXPECT_FLOAT_EQ(camera->clearColor.a, 0.5f);
    EXPECT_NE(Named("CameraGO")->FindComponent("camera_move_comp"), nullptr);
    auto* showroom = dynamic_cast<Spine_demo*>(GameStateManager::states[SpineState]);
    EXPECT_EQ(showroom->player, Named("player"));
    // The state object outlives the level, so Shutdown has to clear its hero pointer before
    // another level replaces the objects.
    showroom->Shutdown();
    EXPECT_EQ(showroom->player, nullptr);

    ScratchLevel sandbox("{" + Camera + "," + Hero + "}");
    GameStateManager::currentState = SandBoxState;
    EnterWith(GameStateManager::states[SandBoxState], sandbox.Path());
    EXPECT_NE(Named("CameraGO")->FindComponent("camera_move_comp"), nullptr);
}

class AimSightWithAController : public LevelFixture
{
protected:
    // The order counts: the texture and the controller must be there before the state is entered,
    // because the sight is made on entry and a state entered without a controller has none. The
    // fatal checks keep a test body from running with a null sight.
    void SetUp() override
    {
        LevelFixture::SetUp();
        Engine::TextureLoader::Load("Resources/Textures/mira.png", "mira");
        PlugController();
        // Kept as a member rather than a local, because one test enters the same file a second
        // time.
        level = std::make_unique<ScratchLevel>("{" + Camera + "," + Hero + "}");
        GameStateManager::currentState = Level1_2State;
        EnterWith(GameStateManager::states[Level1_2State], level->Path());
        auto* level12 = dynamic_cast<PlayableLevel*>(GameStateManager::states[Level1_2State]);
        ASSERT_NE(level12, nullptr);
        sight = level12->aim.aimSight;
        ASSERT_NE(sight, nullptr);
        EXPECT_TRUE(GameStateManager::IsLive(sight));
        EXPECT_TRUE(sight->transient) << "made anew at every start, never saved";
        hero = Named("player");
    }

    // Sets the raw values and the directions derived from them together, as the input manager's
    // fields would otherwise disagree. Negative y is up, so (20000, -20000) pushes up and right.
    // The values hold until the next call.
    void Stick(int x, int y)
    {
        InputManager::rightStickX = x;
        InputManager::rightStickY = y;
        InputManager::rightStickDirX = InputManager::Direction(x);
        InputManager::rightStickDirY = InputManager::Direction(y);
    }

    // The offset in the plane, z dropped, so the tests compare the sight with the hero wherever
    // the hero stands.
    glm::vec2 SightFromHero() const
    {
        return glm::vec2(sight->transform->localPosition - hero->transform->localPosition);
    }

    std::unique_ptr<ScratchLevel> level;
    // Neither pointer owns its object. Both belong to the level entered last and must be fetched
    // again after another entry.
    Engine::GameObject* sight = nullptr;
    Engine::GameObject* hero = nullptr;
};

TEST_F(AimSightWithAController, SitsFiveUnitsRightOfTheHeroWhileTheStickRests)
{
    auto* sprite = Part<Engine::Sprite>(sight, "Sprite");
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->texture->name, "mira");
    EXPECT_EQ(sight->transform->localScale, glm::vec3(2.0f, 2.0f, 1.0f));
    // Moved off the origin to tell an offset from a fixed place: the sight should end up near (8,
    // 1).
    hero->transform->localPosition = glm::vec3(3.0f, 1.0f, 0.0f);
    Frame(2);
    EXPECT_NEAR(SightFromHero().x, 5.0f, 0.05f);
    EXPECT_NEAR(SightFromHero().y, 0.0f, 0.05f);
}

TEST_F(AimSightWithAController, FollowsThePushAndFallsBackToTheLastDiagonalWhenReleased)
{
    // Five units at 45 degrees give 5 / 1.414, about 3.54 on each axis.
    const float half = 5.0f / std::sqrt(2.0f);
    Stick(20000, -20000);  // up and right
    Frame(2);
    EXPECT_NEAR(SightFromHero().x, half, 0.05f);
    EXPECT_NEAR(SightFromHero().y, half, 0.05f);

    Stick(0, -30000);  // straight up: shown, not remembered
    Frame(2);
    EXPECT_NEAR(SightFromHero().x, 0.0f, 0.05f);
    EXPECT_NEAR(SightFromHero().y, 5.0f, 0.05f);

    // If the straight push had been remembered, the sight would stay at (0, 5); the expected place
    // is (3.54, 3.54), from the push before it.
    Stick(0, 0);
    Frame(2);
    EXPECT_NEAR(SightFromHero().x, half, 0.05f) << "back to the diagonal";
    EXPECT_NEAR(SightFromHero().y, half, 0.05f);

    Stick(-20000, 20000);  // down and left: a negative angle, kept as 225 degrees
    // One frame with the stick pushed is enough to store the angle. At 225 degrees both cosine and
    // sine are about -0.707, which gives -3.54 on each axis.
    Frame(1);
    Stick(0, 0);
    Frame(1);
    EXPECT_NEAR(SightFromHero().x, -half, 0.05f);
    EXPECT_NEAR(SightFromHero().y, -half, 0.05f);
}

// The level's state lives on after the level: entering it again aims right, not where
// the last visit's diagonal pointed.
TEST_F(AimSightWithAController, AFreshStartForgetsTheLastVisitsDiagonal)
{
    Stick(-20000, 20000);
    Frame(2);
    // Released with no frame before the new entry, so the state still holds the down-left diagonal
    // when it starts again. A leftover angle would show as (-3.54, -3.54) instead of (5, 0).
    Stick(0, 0);
    EnterWith(GameStateManager::states[Level1_2State], level->Path());
    // The second entry builds new objects, so the pointers stored by SetUp are out of date and
    // both are looked up anew.
    sight = dynamic_cast<PlayableLevel*>(GameStateManager::states[Level1_2State])->aim.aimSight;
    hero = Named("player");
    ASSERT_TRUE(sight && hero);
    Frame(2);
    EXPECT_NEAR(SightFromHero().x, 5.0f, 0.05f);
    EXPECT_NEAR(SightFromHero().y, 0.0f, 0.05f);
}

TEST_F(AimSightWithAController, StaysAtTheKeptAngleWhileACutsceneHoldsTheControls)
{
    Stick(20000, -20000);
    // This frame stores the 45 degree angle before the lock goes on. The push to the left comes
    // after the lock; if it were read, the sight would move to (-5, 0).
    Frame(1);
    InputManager::inputLocked = true;
    Stick(-30000, 0);
    Frame(2);
    const float half = 5.0f / std::sqrt(2.0f);
    EXPECT_NEAR(SightFromHero().x, half, 0.05f);
    EXPECT_NEAR(SightFromHero().y, half, 0.05f);
}

TEST_F(AimSightWithAController, IsLeftOutOfSavedLevels)
{
    ScratchLevel saved("{}");
    ASSERT_TRUE(GameStateManager::SaveLevel(saved.Path()));
    Json::Value root;
    ASSERT_TRUE(Engine::ParseJsonFile(saved.Path(), root));
    // Shows that the save really wrote the level over the empty file; without this, the missing
    // sight below would prove nothing.
    EXPECT_TRUE(root.isMember("player"));
    EXPECT_FALSE(root.isMember(sight->name));
}
