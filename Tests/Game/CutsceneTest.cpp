// The two scripted endings, frame by frame and without a window: the tractor beam that
// pans the camera and asks for the credits, and the tutorial's walk into the ship,
// played in the shipped tutorial level.
#include "Support/LevelFixture.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Cutscenes/Beam_Logic.h"
#include "Game/Cutscenes/CinematicEndingTutorial.h"
#include "Game/Player/player_movement_comp.h"

#include <string>

namespace
{
    // Indexes into Application::goToRequests, where a cutscene raises a flag to ask for another
    // state.
    constexpr int CreditsRequest = 1;
    constexpr int Level1_1Request = 3;

    // A null object, a missing component and a component of another type all give null, so a SetUp
    // can look up everything first and assert once.
    template <typename T>
    T* Part(Engine::GameObject* object, const char* type)
    {
        return object ? dynamic_cast<T*>(object->FindComponent(type)) : nullptr;
    }

    // A touching pair as the collision pass raises it.
    void Touch(Engine::GameObject* first, Engine::GameObject* second)
    {
        GameStateManager::objectListChanged = false;
        Engine::CollisionEvent event(first, second);
        Engine::EventDispatcher::TriggerEvent(&event);
    }

    // The tests measure from these figures: the camera starts at x 0 and y 6. Beam and hero share
    // one position, but the tests raise the contact themselves through Touch.
    const char* const BeamLevel = R"({
        "CameraGO": {"EType": 0, "Name": "CameraGO", "ObjectTag": "dummy", "ZComponents": {
            "ATransformComp": {"Position": {"x": 0, "y": 6, "z": 10}, "Rotation": {"x": 0, "y": 0, "z": 0}, "Scale": {"x": 1, "y": 1, "z": 1}},
            "Camera": {"Name": "MainCamera", "RenderLayer": 0, "RotationModificator": 0.0, "ScaleModication": 65.0, "Space": 0}}},
        "beam": {"EType": 0, "Name": "beam", "ObjectTag": "dummy", "ZComponents": {
            "ATransformComp": {"Position": {"x": 10, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0}, "Scale": {"x": 1, "y": 1, "z": 1}},
            "Beam_Logic": 0,
            "SkeletonRenderable": {"Layer": 1, "atlasFile": "Resources/Textures/spine_resourses/props_spine/beam/Beam.atlas",
                                   "bskinName": "default", "skelFile": "Resources/Textures/spine_resourses/props_spine/beam/Beam.json"}}},
        "player": {"EType": 0, "Name": "player", "ObjectTag": "player", "ZComponents": {
            "ATransformComp": {"Position": {"x": 10, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0}, "Scale": {"x": 1, "y": 1, "z": 1}}}}
    })";
}

// Loads the small level above and keeps raw pointers into its objects, so a test must not load
// another level and go on using them.
class BeamCutscene : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        level = std::make_unique<ScratchLevel>(BeamLevel);
        GameStateManager::LoadLevel(level->Path());
        beamObject = Named("beam");
        beam = Part<Beam_Logic>(beamObject, "Beam_Logic");
        skeleton = Part<Engine::SkeletonRenderable>(beamObject, "SkeletonRenderable");
        cameraTransform = Named("CameraGO")->transform;
        camera = Part<Engine::Camera>(Named("CameraGO"), "Camera");
        ASSERT_TRUE(beam && skeleton && camera);
    }

    std::unique_ptr<ScratchLevel> level;
    Engine::GameObject* beamObject = nullptr;
    Beam_Logic* beam = nullptr;
    Engine::SkeletonRenderable* skeleton = nullptr;
    Engine::ATransformComp* cameraTransform = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(BeamCutscene, IsInvisibleAndATouchInItsFirstTwelveFramesActsOnlyAfterThem)
{
    EXPECT_FLOAT_EQ(skeleton->color->a, 0.0f);
    Frame(1);
    Touch(Named("player"), beamObject);
    EXPECT_TRUE(beam->triggered);
    // With the frame before the touch this makes twelve. The touch is remembered in triggered, but
    // nothing visible happens yet.
    Frame(11);
    EXPECT_FLOAT_EQ(skeleton->color->a, 0.0f) << "still waiting";
    EXPECT_FALSE(InputManager::inputLocked);
    EXPECT_FLOAT_EQ(cameraTransform->localPosition.y, 6.0f);

    // Frame thirteen does everything at once: the beam shows, the controls lock, the zoom is set,
    // and the camera already takes its first step down and sideways.
    Frame(1);
    EXPECT_FLOAT_EQ(skeleton->color->a, Beam_Logic::BeamAlpha);
    EXPECT_EQ(skeleton->currentAnimation, "Beam");
    EXPECT_TRUE(InputManager::inputLocked) << "the hero's controls are gone";
    EXPECT_FLOAT_EQ(camera->ScaleModication, Beam_Logic::PanScale);
    EXPECT_NEAR(cameraTransform->localPosition.y, 6.0f - Beam_Logic::PanDropY, 1e-4);
    EXPECT_NEAR(cameraTransform->localPosition.x, Beam_Logic::DriftX, 1e-4);
}

TEST_F(BeamCutscene, PansForAboutTwoHundredThirtyFiveFramesThenAsksForTheCreditsEveryFrame)
{
    // Uses up the waiting time first, so the touch takes effect in the very next frame and the
    // count below holds pan frames alone.
    Frame(12);
    Touch(Named("player"), beamObject);
    int panFrames = 0;
    float lastY = cameraTransform->localPosition.y;
    // The pan is over in the first frame that does not lower the camera. That frame is left out of
    // panFrames and counted as the first exit frame instead. The cap of 400 keeps an endless pan
    // from hanging the test.
    for (bool sinking = true; sinking && panFrames < 400;)
    {
        Frame(1);
        sinking = cameraTransform->localPosition.y < lastY;
        panFrames += sinking ? 1 : 0;
        lastY = cameraTransform->localPosition.y;
    }
    EXPECT_NEAR(panFrames, 235, 1);
    EXPECT_FALSE(Application::goToRequests[CreditsRequest]) << "the exit phase comes first";

    const float x = cameraTransform->localPosition.x;
    int exitFrames = 1;  // the frame that ended the pan
    while (!Application::goToRequests[CreditsRequest] && exitFrames < 200)
    {
        Frame(1);
        ++exitFrames;
    }
    EXPECT_NEAR(exitFrames, 132, 2);
    // x was read after the first exit frame, so one step fewer is expected: 132 exit frames give
    // 131 steps of drift.
    EXPECT_NEAR(cameraTransform->localPosition.x - x, (exitFrames - 1) * Beam_Logic::DriftX, 1e-2) << "drifting on";
    EXPECT_NEAR(cameraTransform->localPosition.y, lastY, 1e-4) << "no more sinking";

    // Lowered by hand, so that finding it raised again proves a new request and not the old one.
    Application::goToRequests[CreditsRequest] = false;
    Frame(1);
    EXPECT_TRUE(Application::goToRequests[CreditsRequest]) << "asked again until the level changes";
}

TEST_F(BeamCutscene, OnlyTheHeroTriggersIt)
{
    GameStateManager::CreateObjectWithTag("stone", "ground");
    // The waiting time is over before the stone touches, so the delay cannot be what keeps the
    // beam hidden.
    Frame(12);
    Touch(Named("stone"), beamObject);
    Frame(5);
    EXPECT_FALSE(beam->triggered);
    EXPECT_FLOAT_EQ(skeleton->color->a, 0.0f);
}

// Plays the ending in the real tutorial level. SetUp brings the hero to five units left of the
// trigger and lets the level run for 30 frames; each test then raises the touch itself.
class TutorialEnding : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        ASSERT_NE(Enter(TutorialState), nullptr);
        hero = Named("player");
        trigger = nullptr;
        // Searched by component, so the test does not depend on what the level calls the trigger.
        for (Engine::GameObject* object : GameStateManager::objects)
            if (object->FindComponent("CinematicEndingTutorial"))
                trigger = object;
        ASSERT_TRUE(hero && trigger);
        ending = Part<CinematicEndingTutorial>(trigger, "CinematicEndingTutorial");
        movement = Part<player_movement_comp>(hero, "player_movement_comp");
        ship = Named("ship")->transform;
        door = Named("shipDoor")->transform;
        camera = Part<Engine::Camera>(Named("CameraGO"), "Camera");
        ASSERT_TRUE(ending && movement && ship && door && camera);
        // The hero arrives at the trigger on foot.
        hero->transform->localPosition = trigger->transform->localPosition - glm::vec3(5.0f, 0.0f, 0.0f);
        // Overrides the height copied from the trigger, leaving just its x and z in use.
        hero->transform->localPosition.y = 0.0f;
        Frame(30);
    }

    float HeroX() const { return hero->transform->localPosition.x; }

    Engine::GameObject* hero = nullptr;
    Engine::GameObject* trigger = nullptr;
    CinematicEndingTutorial* ending = nullptr;
    player_movement_comp* movement = nullptr;
    Engine::ATransformComp* ship = nullptr;
    Engine::ATransformComp* door = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(TutorialEnding, TheShipsPartsRideOnTheShipWithoutBeingSavedInsideIt)
{
    for (const char* part : {"shipDoor", "shipBack", "shipFront"})
    {
        EXPECT_EQ(Named(part)->parent, Named("ship")) << part;
        EXPECT_TRUE(Named(part)->isChild);
    }
    // The link runs one way: a part knows its ship, but the ship does not list its parts, which is
    // what keeps them from being saved inside it.
    EXPECT_TRUE(Named("ship")->children.empty());
    const float doorWorldX = door->worldPosition.x;
    ship->localPosition.x += 3.0f;
    // The door's world position is read after a frame, which is when it has followed the ship.
    Frame(1);
    EXPECT_NEAR(door->worldPosition.x, doorWorldX + 3.0f, 1e-4);
}

// Follows the phases in order: walkToDoor, doorOpening, walkIn, doorClosing, flyAway. Each loop
// waits for a flag to drop and has a frame limit, so a phase that gets stuck fails at a check
// instead of hanging the run.
TEST_F(TutorialEnding, TheHeroWalksInTheDoorClosesAndTheShipFliesOffToTheNextLevel)
{
    Touch(hero, trigger);
    EXPECT_TRUE(InputManager::inputLocked);
    EXPECT_TRUE(ending->walkToDoor);
    EXPECT_TRUE(movement->cutsceneWalk);

    // Walk to the door.
    int frames = 0;
    while (ending->walkToDoor && frames++ < 600)
        Frame(1);
    // The door takes its first step in the frame the walk ends, so a narrow door could already be
    // open by now.
    ASSERT_TRUE(ending->doorOpening || ending->walkIn);
    EXPECT_GE(HeroX() - ship->localPosition.x, CinematicEndingTutorial::DoorReach);
    EXPECT_FALSE(movement->cutsceneWalk) << "standing while the door opens";

    // The door slides open, then the hero walks in.
    const float closed = door->localScale.x;
    // The tolerance leaves room for that first step of 0.1, which has already been taken off the
    // closed width.
    EXPECT_NEAR(closed, CinematicEndingTutorial::DoorClosedWidth, 0.11f);
    frames = 0;
    while (ending->doorOpening && frames++ < 200)
        Frame(1);
    // Open means a width of zero or less, as the last step may carry it past zero.
    EXPECT_LE(door->localScale.x, 0.0f);
    EXPECT_TRUE(ending->walkIn);
    EXPECT_TRUE(movement->cutsceneWalk);
    frames = 0;
    while (ending->walkIn && frames++ < 200)
        Frame(1);
    EXPECT_GE(HeroX() - ship->localPosition.x, CinematicEndingTutorial::InsideReach);

    // It closes behind the hero, who no longer falls.
    frames = 0;
    while (ending->doorClosing && frames++ < 200)
        Frame(1);
    // Closing likewise ends on the first step that reaches the full width, so the door may end
    // slightly wider.
    EXPECT_GE(door->localScale.x, CinematicEndingTutorial::DoorClosedWidth);
    ASSERT_TRUE(ending->flyAway);
    auto* body = Part<Engine::physics::RigidBody>(hero, "RigidBody");
    EXPECT_EQ(body->acceleration, glm::vec3(0.0f));

    // Off it goes, zooming out, faster past x 610, until the exit trigger changes the level.
    const float shipStart = ship->localPosition.x;
    const float heroStart = HeroX();
    Frame(10);
    // Ship and hero must cover the same distance, or the hero would slide out of the ship.
    EXPECT_NEAR(ship->localPosition.x - shipStart, 10 * CinematicEndingTutorial::FlightSpeed, 1e-3);
    EXPECT_NEAR(HeroX() - heroStart, 10 * CinematicEndingTutorial::FlightSpeed, 0.05f);
    EXPECT_GT(camera->ScaleModication, 65.0f);
    frames = 0;
    while (!Application::goToRequests[Level1_1Request] && frames++ < 600)
    {
        const float before = ship->localPosition.x;
        Frame(1);
        // The speed changes as the hero passes FinalStretchX. The extra unit skips the frame of
        // the change, in which the ship may still have moved at the old speed.
        if (HeroX() > CinematicEndingTutorial::FinalStretchX + 1.0f)
            EXPECT_NEAR(ship->localPosition.x - before, CinematicEndingTutorial::FinalFlightSpeed, 1e-3);
    }
    // Without this the loop could end before the final stretch, and the speed check inside it
    // would never have run.
    ASSERT_GT(HeroX(), CinematicEndingTutorial::FinalStretchX + 1.0f);
    const Engine::Sprite* heroSprite = hero->GetComponent<Engine::Sprite>();
    ASSERT_TRUE(heroSprite && heroSprite->color);
    EXPECT_FLOAT_EQ(heroSprite->color->a, 1.0f) << "the hero flies off in sight";
    EXPECT_TRUE(Application::goToRequests[Level1_1Request]) << "the tutorial leads to 1-1";
    EXPECT_GE(camera->ScaleModication, CinematicEndingTutorial::ZoomLimit);
    // The zoom may overshoot its limit by part of a step, but must not keep growing for the rest
    // of the flight.
    EXPECT_LT(camera->ScaleModication, CinematicEndingTutorial::ZoomLimit + 1.0f) << "the zoom stops at 100";
    EXPECT_LT(ship->localScale.x, 1.0f) << "the ship dwindles in the distance";
    EXPECT_GE(ship->localScale.x, CinematicEndingTutorial::SmallestScale);
}

TEST_F(TutorialEnding, ADoorJustAboveTheOpenWidthTakesTwoStepsAndEndsBelowZero)
{
    // Each step takes 0.1 off: 0.15 becomes 0.05, still above zero, so the opening goes on; the
    // next step gives -0.05 and ends it. The width is not clamped to zero.
    door->localScale.x = 0.15f;
    Touch(hero, trigger);
    int frames = 0;
    while (ending->walkToDoor && frames++ < 600)
        Frame(1);
    ASSERT_TRUE(ending->doorOpening);
    EXPECT_NEAR(door->localScale.x, 0.05f, 1e-4) << "the first step comes in the frame the walk ends";
    Frame(1);
    EXPECT_FALSE(ending->doorOpening);
    EXPECT_NEAR(door->localScale.x, -0.05f, 1e-4);
}

TEST_F(TutorialEnding, EveryTouchOfTheTriggerSetsTheWalkGoingAgain)
{
    Touch(hero, trigger);
    int frames = 0;
    while (!ending->doorOpening && frames++ < 600)
        Frame(1);
    ASSERT_TRUE(ending->doorOpening);
    ASSERT_FALSE(movement->cutsceneWalk);
    // Undoes what the first touch did and moves the hero off the z 0 line, so the checks below can
    // only be met by the second touch.
    InputManager::inputLocked = false;
    hero->transform->localPosition.z = 0.5f;

    Touch(hero, trigger);
    // The second touch restarts the walk without cancelling the opening, so both flags are up
    // together for a frame.
    EXPECT_TRUE(ending->walkToDoor);
    EXPECT_TRUE(movement->cutsceneWalk);
    EXPECT_TRUE(InputManager::inputLocked);
    EXPECT_EQ(hero->transform->localPosition.z, 0.0f);
    const float x = HeroX();
    // The walk moves the hero first and tests the distance afterwards, so even a hero already at
    // the door takes one step before the walk ends.
    Frame(1);
    EXPECT_GT(HeroX(), x) << "one more step: the hero is already at the door";
    EXPECT_FALSE(ending->walkToDoor);
    EXPECT_FALSE(movement->cutsceneWalk);
    EXPECT_TRUE(ending->doorOpening) << "and the door goes on opening";
}

TEST_F(TutorialEnding, WithoutTheShipTheTriggerSaysSoAndDoesNothing)
{
    StartCapture();
    // Built on the stack and owned by no object, so the test calls its Initialize, OnEvent and
    // Update directly.
    CinematicEndingTutorial lonely;
    // Both must go before Initialize, which is where the component looks for the ship and reports
    // that it is missing.
    GameStateManager::DestroyObject(Named("ship"));
    GameStateManager::DestroyObject(Named("shipDoor"));
    lonely.Initialize();
    const std::string printed = Printed();
    EXPECT_NE(printed.find("\"ship\""), std::string::npos) << printed;
    Engine::Collision touch(hero);
    // Even the hero's touch must start nothing here. Locking the controls would leave the player
    // stuck, since no later phase could change the level.
    lonely.OnEvent(&touch);
    lonely.Update();
    EXPECT_FALSE(lonely.walkToDoor);
    EXPECT_FALSE(InputManager::inputLocked);
}
