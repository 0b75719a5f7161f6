// The critters: the rat's patrol between its two bounds with a pause at each end, and
// the robot's idle and jump rhythm, each starting an animation only when it changes.
#include "EnemyFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Game/Enemies/rat.h"
#include "Game/Enemies/robot.h"

#include <json/json.h>

#include <cmath>

namespace
{
    class Critters : public EnemyFixture
    {
    protected:
        // A critter on an object that carries a skeleton, as the level files have it.
        Engine::GameObject* Critter(const std::string& component, float x)
        {
            Engine::GameObject* object = Thing(component, "dummy", glm::vec3(x, 0.0f, 0.0f));
            object->AddComponent("SkeletonRenderable");
            object->AddComponent(component);
            return object;
        }

        // What the rat does frame by frame until it has turned `turns` times: the x at
        // each turn and the length of each pause.
        struct Patrol
        {
            std::vector<float> turnX;
            std::vector<int> pauseFrames;
        };

        Patrol Watch(Engine::GameObject* object, rat* critter, int turns)
        {
            Patrol seen;
            int paused = 0;
            while (int(seen.turnX.size()) < turns)
            {
                const int before = critter->state;
                Step();
                if (critter->state == rat::Pause)
                    ++paused;
                if (before != rat::Pause && critter->state == rat::Pause)
                    seen.turnX.push_back(object->transform->localPosition.x);
                if (before == rat::Pause && critter->state != rat::Pause)
                {
                    seen.pauseFrames.push_back(paused);
                    paused = 0;
                }
            }
            return seen;
        }
    };
}

TEST_F(Critters, RatRunsLeftFirstAndTurnsJustBeyondTenUnitsEitherSideOfItsStart)
{
    Engine::GameObject* object = Critter("rat", 50.0f);
    auto* critter = dynamic_cast<rat*>(object->FindComponent("rat"));
    ASSERT_NE(critter, nullptr);
    EXPECT_FLOAT_EQ(critter->leftBound, 40.0f);
    EXPECT_FLOAT_EQ(critter->rightBound, 60.0f);

    const Patrol patrol = Watch(object, critter, 4);
    for (size_t i = 0; i < patrol.turnX.size(); ++i)
    {
        // Left, right, left, right: each turn lies past its bound by less than one step.
        const bool left = i % 2 == 0;
        const float past = left ? 40.0f - patrol.turnX[i] : patrol.turnX[i] - 60.0f;
        EXPECT_GT(past, 0.0f) << "turn " << i;
        EXPECT_LT(past, rat::Speed) << "turn " << i;
    }
    // The pause lasts 32 frames (the counter must pass 30).
    ASSERT_GE(patrol.pauseFrames.size(), 3u);
    for (int frames : patrol.pauseFrames)
        EXPECT_EQ(frames, 32);
}

TEST_F(Critters, RatFacesItsRunAndStartsEachAnimationOnceOnTrackZero)
{
    Engine::GameObject* object = Critter("rat", 0.0f);
    object->transform->localScale.x = 2.0f;
    auto* critter = dynamic_cast<rat*>(object->FindComponent("rat"));
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"play Idle"}));

    Step();
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Run loop"}));
    EXPECT_FLOAT_EQ(object->transform->localScale.x, 2.0f) << "running left faces +x";
    Step(5);
    EXPECT_TRUE(NewCalls(object).empty()) << "an animation already playing is not set again";

    StepUntil([&] { return critter->state == rat::Pause; });
    Step();
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Idle loop"}));
    StepUntil([&] { return critter->state == rat::RunRight; });
    Step();
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Run loop"}));
    EXPECT_FLOAT_EQ(object->transform->localScale.x, -2.0f) << "running right faces -x";
}

TEST_F(Critters, RatKeepsItsOwnRangeAndSpeedWhateverTheLevelFileSays)
{
    Json::Value section;
    section["range"] = 3.0;
    section["speed"] = 2.0;
    Engine::GameObject* object = Thing("rat", "dummy", glm::vec3(50.0f, 0.0f, 0.0f));
    object->AddComponent("SkeletonRenderable");
    Engine::JsonCursor members(section);
    object->AddComponentSerialized("rat", members);
    auto* critter = dynamic_cast<rat*>(object->FindComponent("rat"));
    ASSERT_NE(critter, nullptr);
    EXPECT_FLOAT_EQ(critter->speed, 2.0f) << "read by position";
    object->Initialize();

    Step();
    EXPECT_NEAR(object->transform->localPosition.x, 50.0f - 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(critter->leftBound, 40.0f);

    Json::Value written;
    critter->WriteJson(written);
    EXPECT_FLOAT_EQ(written["rat"]["range"].asFloat(), 10.0f);
    EXPECT_FLOAT_EQ(written["rat"]["speed"].asFloat(), 0.4f);
}

TEST_F(Critters, RobotJumpsOnItsSecondUpdateThenAlternates182JumpFramesWith401IdleFrames)
{
    Engine::GameObject* object = Critter("robot", 0.0f);
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"play IdleRough"}));
    EnemySkeletonLog* skeleton = SkeletonOf(object);
    ASSERT_NE(skeleton, nullptr);

    // The animation shown on each update, as runs of equal names.
    std::vector<std::pair<std::string, int>> runs;
    for (int frame = 0; frame < 1 + 182 + 401 + 182 + 1; ++frame)
    {
        Step();
        if (runs.empty() || runs.back().first != skeleton->current)
            runs.push_back({skeleton->current, 0});
        ++runs.back().second;
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"IdleRough", 1}, {"Jump", 182}, {"IdleRough", 401}, {"Jump", 182}, {"IdleRough", 1}};
    EXPECT_EQ(runs, expected);
    // One call per change, all on track 0: the tracks do not pile up.
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Jump loop", "set 0 IdleRough loop",
                                                          "set 0 Jump loop", "set 0 IdleRough loop"}));

    Json::Value written;
    object->FindComponent("robot")->WriteJson(written);
    EXPECT_EQ(written["robot"], Json::Value(0));
}

TEST_F(Critters, CrittersWithoutSkeletonSayHowAndStillRun)
{
    SkeletonTracks::factory = nullptr; // the real lookup, which finds no skeleton
    testing::internal::CaptureStdout();
    Engine::GameObject* ratObject = Enemy("rat", glm::vec3(5.0f, 0.0f, 0.0f));
    Enemy("robot");
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("rat on ratObject has no SkeletonRenderable"), std::string::npos) << said;
    EXPECT_NE(said.find("robot on robotObject has no SkeletonRenderable"), std::string::npos) << said;

    Step(600);
    EXPECT_GE(ratObject->transform->localPosition.x, -5.4f);
    EXPECT_LE(ratObject->transform->localPosition.x, 15.4f);
}
