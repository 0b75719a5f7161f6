// Level 2-2 played to its end by a recorded run: past the mushroom, the rolling and
// flying enemies and the clone, over the sleeping first boss, away from it once woken,
// over both spike pits, up the shaft of jelly bounces past the climbing boss, to the
// beam that ends the game.
#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Game/Bosses/Boss_Logic_Hori.h"
#include "Game/Bosses/Boss_Logic_Vert.h"
#include "Game/Player/player_life_system_comp.h"

#include <algorithm>
#include <string>

namespace
{
    // Mouse points, in window pixels, for a camera that sits 4 ahead and 6 above the hero.
    constexpr Pointer Ahead{758, 458};
    constexpr Pointer Feet{561, 700};
    // The shots of this run come a little slower than the gun allows.
    constexpr int ShotSteps = 15;

    enum class Side { Left, Right };

    // A jelly at the feet, a wait while the bounce lifts the hero past the ledge above,
    // a drift onto it and a pause there (a jelly shot right after landing would fly off).
    void Bounce(ActionRows& run, Side toward)
    {
        run.Jelly(Feet).Wait(14, Feet);
        if (toward == Side::Left)
            run.Left(20);
        else
            run.Right(20);
        run.Wait(65);
    }

    // From the level's start to the foot of the first step, past the first enemies.
    void Opening(ActionRows& run)
    {
        // Jelly on the mushroom from afar, so that it neither slows nor hurts the hero
        // on the way past; then the roller shot down from beyond its reach, and time
        // for it to finish dying before walking on under the flyer and the clone.
        run.Right(70).JellyRunning(Ahead, 2).Right(64).Shoot(Ahead, 6, ShotSteps).Wait(100);
    }

    // Up the steps over the sleeping boss (a jump from against each one), then off
    // their far end past the trigger that wakes it.
    void OverTheSleepingBoss(ActionRows& run)
    {
        run.Right(170);
        for (int i = 0; i < 4; ++i)
            run.JumpRight(46);
        run.Right(126);
    }

    // From the woken boss to the beam.
    void ToTheBeam(ActionRows& run)
    {
        // Keep running: over a platform, a spike pit, a platform, past a mushroom
        // jellied from the ground, over a spike pit, into the shaft.
        run.JumpRight(120).JumpRight(94).JumpRight(67).JellyRunning(Ahead, 2).Right(118).JumpRight(179);
        // The shaft: three small steps up to its first ledge, out of the chasing boss's
        // reach (it creeps after the hero along the ground).
        run.JumpRight(31).JumpUp(9).Left(26).JumpLeft(31).Right(12).Wait(15);
        // Up the shaft from ledge to ledge, each on a jelly dropped at the feet: rise
        // clear of the ledge above, then drift over onto it.
        Bounce(run, Side::Right);
        for (int i = 0; i < 5; ++i)
            Bounce(run, i % 2 == 0 ? Side::Left : Side::Right);
        // Off the top ledge over the wall, and on to the beam.
        run.Jelly(Feet).Wait(10, Feet).Right(300);
    }

    ActionRows CleanRun()
    {
        ActionRows run(Ahead);
        Opening(run);
        OverTheSleepingBoss(run);
        ToTheBeam(run);
        return run;
    }

    // The first boss woken and then waited for: it catches the hero, the level
    // reloads with the hero at the checkpoint before the boss, and the run goes on.
    ActionRows LostOnceToTheBoss()
    {
        ActionRows run(Ahead);
        Opening(run);
        OverTheSleepingBoss(run);
        run.Wait(400);
        OverTheSleepingBoss(run);
        ToTheBeam(run);
        return run;
    }

    int StateIndex(const std::string& name)
    {
        const auto& names = GameStateManager::stateNames;
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : int(found - names.begin());
    }

    // What a run showed of the bosses, watched step by step until the level is left.
    struct RunSeen
    {
        bool chaserWoke = false;
        // The level's objects are made again when a death reloads it.
        int reloads = 0;
        glm::vec3 heroAfterReload{0.0f};
        bool chaserAsleepAfterReload = false;
        bool beamStarted = false;
        int climberStateAtBeam = -1;
        glm::vec3 climberAtBeam{0.0f};
    };
}

class Level2_2Run : public PlaythroughFixture
{
protected:
    RunSeen Play(const ActionRows& rows, int bound)
    {
        RunSeen seen;
        AddRows(rows);
        Engine::GameObject* hero = nullptr;
        Boss_Logic_Hori* chaser = nullptr;
        Engine::GameObject* climberObject = nullptr;
        Boss_Logic_Vert* climber = nullptr;
        PlayUntil(
            [&] {
                if (GameStateManager::currentState != Level2_2State)
                    return true;
                if (Named("player") != hero)
                {
                    if (hero)
                    {
                        ++seen.reloads;
                        seen.heroAfterReload = Named("player")->transform->localPosition;
                    }
                    hero = Named("player");
                    chaser = Named("bossIdle")->GetComponent<Boss_Logic_Hori>();
                    climberObject = Named("climber");
                    climber = climberObject->GetComponent<Boss_Logic_Vert>();
                    if (seen.reloads)
                        seen.chaserAsleepAfterReload = !chaser->active;
                }
                seen.chaserWoke = seen.chaserWoke || chaser->active;
                if (!seen.beamStarted && InputManager::inputLocked)
                {
                    seen.beamStarted = true;
                    seen.climberStateAtBeam = climber->state;
                    seen.climberAtBeam = climberObject->transform->localPosition;
                }
                return false;
            },
            bound);
        ReportRun("2-2");
        return seen;
    }

    // The end of the level as every run must reach it: the first boss woken and left
    // behind, the climber's one leap at the hero over (after it the boss neither moves
    // nor fires again), the beam stepped into, and the credits.
    void ExpectTheEnd(const RunSeen& seen, int bound)
    {
        ASSERT_LT(stepsRun, bound) << "the level did not end";
        EXPECT_EQ(GameStateManager::currentState, StateIndex("CreditsLevel"));
        EXPECT_TRUE(seen.chaserWoke);
        ASSERT_TRUE(seen.beamStarted) << "the beam locks the input when the hero steps in";
        EXPECT_EQ(seen.climberStateAtBeam, Boss_Logic_Vert::LeapAtHero);
        EXPECT_LT(seen.climberAtBeam.y, 40.0f) << "left below the top of the shaft";
    }
};

TEST_F(Level2_2Run, EndsWithBothBossesBehindAndTheBeamToTheCredits)
{
    ASSERT_TRUE(Enter(Level2_2State));
    const ActionRows rows = CleanRun();
    // The beam takes about six seconds to raise its request, then the fade runs.
    const int bound = rows.Steps() + 600;
    const RunSeen seen = Play(rows, bound);
    ExpectTheEnd(seen, bound);
    EXPECT_EQ(heroRecord.deaths, 0) << "a clean run";
    EXPECT_GT(heroRecord.lowestLife, 33) << "bullets and brushes cost " << player_life_system_comp::FullLife - heroRecord.lowestLife;
}

TEST_F(Level2_2Run, IsLostToTheFirstBossAndRetriedFromTheCheckpointBeforeIt)
{
    ASSERT_TRUE(Enter(Level2_2State));
    const glm::vec3 checkpoint = Named("checkpoint")->transform->localPosition;
    const ActionRows rows = LostOnceToTheBoss();
    const int bound = rows.Steps() + 600;
    const RunSeen seen = Play(rows, bound);
    EXPECT_EQ(heroRecord.deaths, 1);
    ASSERT_EQ(seen.reloads, 1) << "a death in this level reloads it";
    EXPECT_FLOAT_EQ(seen.heroAfterReload.x, checkpoint.x);
    EXPECT_NEAR(seen.heroAfterReload.y, checkpoint.y, 0.1f) << "(already falling from the flag's height)";
    EXPECT_TRUE(seen.chaserAsleepAfterReload) << "the fight starts over";
    ExpectTheEnd(seen, bound);
}
