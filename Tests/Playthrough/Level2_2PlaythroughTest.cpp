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
#include <chrono>
#include <string>

namespace
{
    // Mouse points, in window pixels, for a camera that sits 4 ahead and 6 above the hero.
    struct Aim { int x, y; };
    constexpr Aim Ahead{758, 458};
    constexpr Aim Feet{561, 700};
    constexpr Uint32 Fire = SDL_BUTTON(SDL_BUTTON_LEFT);
    constexpr Uint32 Jelly = SDL_BUTTON(SDL_BUTTON_RIGHT);
    constexpr SDL_Scancode Left = SDL_SCANCODE_A, Right = SDL_SCANCODE_D, Jump = SDL_SCANCODE_SPACE;

    ReplayRow Do(int steps, std::vector<SDL_Scancode> keys, Aim aim = Ahead, Uint32 buttons = 0)
    {
        return ReplayRow{steps, std::move(keys), aim.x, aim.y, buttons};
    }

    void Append(std::vector<ReplayRow>& rows, const std::vector<ReplayRow>& more)
    {
        rows.insert(rows.end(), more.begin(), more.end());
    }

    // Clicks of the fire button, far enough apart for every one to shoot.
    std::vector<ReplayRow> Shots(int count, std::vector<SDL_Scancode> keys = {}, Aim aim = Ahead)
    {
        std::vector<ReplayRow> rows;
        for (int i = 0; i < count; ++i)
        {
            rows.push_back(Do(1, keys, aim, Fire));
            rows.push_back(Do(14, keys, aim));
        }
        return rows;
    }

    // A jelly at the feet, a wait while the bounce lifts the hero past the ledge above,
    // a drift onto it and a pause there (a jelly shot right after landing would fly off).
    std::vector<ReplayRow> Bounce(SDL_Scancode toward)
    {
        return {Do(1, {}, Feet, Jelly), Do(14, {}, Feet), Do(20, {toward}), Do(65, {})};
    }

    // From the level's start to the foot of the first step, past the first enemies.
    std::vector<ReplayRow> Opening()
    {
        // Jelly on the mushroom from afar, so that it neither slows nor hurts the hero
        // on the way past; then the roller shot down from beyond its reach, and time
        // for it to finish dying before walking on under the flyer and the clone.
        std::vector<ReplayRow> rows = {Do(70, {Right}), Do(2, {Right}, Ahead, Jelly), Do(64, {Right})};
        Append(rows, Shots(6));
        Append(rows, {Do(100, {})});
        return rows;
    }

    // Up the steps over the sleeping boss (a jump from against each one), then off
    // their far end past the trigger that wakes it.
    std::vector<ReplayRow> OverTheSleepingBoss()
    {
        std::vector<ReplayRow> rows = {Do(170, {Right})};
        for (int i = 0; i < 4; ++i)
            Append(rows, {Do(1, {Right, Jump}), Do(45, {Right})});
        Append(rows, {Do(126, {Right})});
        return rows;
    }

    // From the woken boss to the beam.
    std::vector<ReplayRow> ToTheBeam()
    {
        // Keep running: over a platform, a spike pit, a platform, past a mushroom
        // jellied from the ground, over a spike pit, into the shaft.
        std::vector<ReplayRow> rows = {Do(1, {Right, Jump}), Do(119, {Right}), Do(1, {Right, Jump}), Do(93, {Right}),
                                       Do(1, {Right, Jump}), Do(66, {Right}), Do(2, {Right}, Ahead, Jelly),
                                       Do(118, {Right}), Do(1, {Right, Jump}), Do(178, {Right})};
        // The shaft: three small steps up to its first ledge, out of the chasing boss's
        // reach (it creeps after the hero along the ground).
        Append(rows, {Do(1, {Right, Jump}), Do(30, {Right}), Do(1, {Jump}), Do(8, {}), Do(26, {Left}),
                      Do(1, {Left, Jump}), Do(30, {Left}), Do(12, {Right}), Do(15, {})});
        // Up the shaft from ledge to ledge, each on a jelly dropped at the feet: rise
        // clear of the ledge above, then drift over onto it.
        Append(rows, Bounce(Right));
        for (int i = 0; i < 5; ++i)
            Append(rows, Bounce(i % 2 == 0 ? Left : Right));
        // Off the top ledge over the wall, and on to the beam.
        Append(rows, {Do(1, {}, Feet, Jelly), Do(10, {}, Feet), Do(300, {Right})});
        return rows;
    }

    std::vector<ReplayRow> Script()
    {
        std::vector<ReplayRow> rows = Opening();
        Append(rows, OverTheSleepingBoss());
        Append(rows, ToTheBeam());
        return rows;
    }

    // The first boss woken and then waited for: it catches the hero, the level
    // reloads with the hero at the checkpoint before the boss, and the run goes on.
    std::vector<ReplayRow> LostOnceToTheBoss()
    {
        std::vector<ReplayRow> rows = Opening();
        Append(rows, OverTheSleepingBoss());
        Append(rows, {Do(400, {})});
        Append(rows, OverTheSleepingBoss());
        Append(rows, ToTheBeam());
        return rows;
    }

    int StateIndex(const std::string& name)
    {
        const auto& names = GameStateManager::stateNames;
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : int(found - names.begin());
    }

    // What a run showed, watched step by step until the level is left.
    struct RunSeen
    {
        int steps = 0;
        double wallSeconds = 0.0;
        int deaths = 0;
        int lowestLife = 100;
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
    void SetUp() override
    {
        PlaythroughFixture::SetUp();
        player_life_system_comp::resume = {};
    }
    void TearDown() override
    {
        player_life_system_comp::resume = {};
        PlaythroughFixture::TearDown();
    }

    RunSeen Play(const std::vector<ReplayRow>& rows, int bound)
    {
        RunSeen seen;
        InputReplay replay(rows);
        Engine::GameObject* hero = nullptr;
        player_life_system_comp* life = nullptr;
        Boss_Logic_Hori* chaser = nullptr;
        Engine::GameObject* climberObject = nullptr;
        Boss_Logic_Vert* climber = nullptr;
        bool wasDead = false;
        const auto start = std::chrono::steady_clock::now();
        seen.steps = PlayUntil(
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
                    life = hero->GetComponent<player_life_system_comp>();
                    chaser = Named("bossIdle")->GetComponent<Boss_Logic_Hori>();
                    climberObject = Named("climber");
                    climber = climberObject->GetComponent<Boss_Logic_Vert>();
                    if (seen.reloads)
                        seen.chaserAsleepAfterReload = !chaser->active;
                }
                if (life->dead && !wasDead)
                    ++seen.deaths;
                wasDead = life->dead;
                seen.lowestLife = std::min(seen.lowestLife, life->currentLife);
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
        seen.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        RecordProperty("steps", seen.steps);
        RecordProperty("wallMs", int(seen.wallSeconds * 1000.0));
        return seen;
    }

    // The end of the level as every run must reach it: the first boss woken and left
    // behind, the climber's one leap at the hero over (after it the boss neither moves
    // nor fires again), the beam stepped into, and the credits.
    void ExpectTheEnd(const RunSeen& seen, int bound)
    {
        ASSERT_LT(seen.steps, bound) << "the level did not end";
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
    const std::vector<ReplayRow> rows = Script();
    // The beam takes about six seconds to raise its request, then the fade runs.
    const int bound = InputReplay(rows).TotalSteps() + 600;
    const RunSeen seen = Play(rows, bound);
    ExpectTheEnd(seen, bound);
    EXPECT_EQ(seen.deaths, 0) << "a clean run";
    EXPECT_GT(seen.lowestLife, 33) << "bullets and brushes cost " << 100 - seen.lowestLife;
}

TEST_F(Level2_2Run, IsLostToTheFirstBossAndRetriedFromTheCheckpointBeforeIt)
{
    ASSERT_TRUE(Enter(Level2_2State));
    const glm::vec3 checkpoint = Named("checkpoint")->transform->localPosition;
    const std::vector<ReplayRow> rows = LostOnceToTheBoss();
    const int bound = InputReplay(rows).TotalSteps() + 600;
    const RunSeen seen = Play(rows, bound);
    EXPECT_EQ(seen.deaths, 1);
    ASSERT_EQ(seen.reloads, 1) << "a death in this level reloads it";
    EXPECT_FLOAT_EQ(seen.heroAfterReload.x, checkpoint.x);
    EXPECT_NEAR(seen.heroAfterReload.y, checkpoint.y, 0.1f) << "(already falling from the flag's height)";
    EXPECT_TRUE(seen.chaserAsleepAfterReload) << "the fight starts over";
    ExpectTheEnd(seen, bound);
}
