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

    std::vector<ReplayRow> Script()
    {
        // Jelly on the mushroom from afar, so that it neither slows nor hurts the hero
        // on the way past; then the roller shot down from beyond its reach, and time
        // for it to finish dying before walking on under the flyer and the clone.
        std::vector<ReplayRow> rows = {Do(70, {Right}), Do(2, {Right}, Ahead, Jelly), Do(64, {Right})};
        Append(rows, Shots(6));
        Append(rows, {Do(100, {}), Do(170, {Right})});
        // The steps up over the sleeping boss: a jump from against each one.
        for (int i = 0; i < 4; ++i)
            Append(rows, {Do(1, {Right, Jump}), Do(45, {Right})});
        // Off the far end, wake the boss and keep running: over a platform, a spike pit,
        // a platform, past a mushroom jellied from the ground, over a spike pit, into
        // the shaft.
        Append(rows, {Do(126, {Right}), Do(1, {Right, Jump}), Do(119, {Right}), Do(1, {Right, Jump}), Do(93, {Right}),
                       Do(1, {Right, Jump}), Do(66, {Right}), Do(2, {Right}, Ahead, Jelly), Do(118, {Right}),
                       Do(1, {Right, Jump}), Do(178, {Right})});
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

    int StateIndex(const std::string& name)
    {
        const auto& names = GameStateManager::stateNames;
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : int(found - names.begin());
    }
}

TEST_F(PlaythroughFixture, Level2_2EndsWithBothBossesBehindAndTheBeamToTheCredits)
{
    ASSERT_TRUE(Enter(Level2_2State));
    const int credits = StateIndex("CreditsLevel");
    ASSERT_GE(credits, 0);
    auto* life = Named("player")->GetComponent<player_life_system_comp>();
    auto* chaser = Named("bossIdle")->GetComponent<Boss_Logic_Hori>();
    Engine::GameObject* climberObject = Named("climber");
    auto* climber = climberObject->GetComponent<Boss_Logic_Vert>();
    ASSERT_TRUE(life && chaser && climber);

    InputReplay replay(Script());
    // The beam takes about six seconds to raise its request, then the fade runs.
    const int bound = replay.TotalSteps() + 600;
    bool died = false, chaserWoke = false, beamStarted = false;
    int lowestLife = life->currentLife;
    glm::vec3 climberAtBeam(0.0f);
    int climberStateAtBeam = -1;
    const auto start = std::chrono::steady_clock::now();
    const int steps = PlayUntil(
        [&] {
            if (GameStateManager::currentState != Level2_2State)
                return true;
            died = died || life->dead;
            lowestLife = std::min(lowestLife, life->currentLife);
            chaserWoke = chaserWoke || chaser->active;
            if (!beamStarted && InputManager::inputLocked)
            {
                beamStarted = true;
                climberStateAtBeam = climber->state;
                climberAtBeam = climberObject->transform->localPosition;
            }
            return false;
        },
        bound);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("steps", steps);
    RecordProperty("wallMs", int(seconds * 1000.0));

    ASSERT_LT(steps, bound) << "the level did not end";
    EXPECT_EQ(GameStateManager::currentState, credits);
    EXPECT_FALSE(died) << "the recorded run is a clean one";
    EXPECT_GT(lowestLife, 33) << "boss bullets and brushes took " << 100 - lowestLife;
    EXPECT_TRUE(chaserWoke) << "the first boss was woken and outrun";
    ASSERT_TRUE(beamStarted) << "the beam locks the input when the hero steps in";
    // The climber leapt at the hero once and has stayed where that leap ended: it
    // neither moves nor fires again.
    EXPECT_EQ(climberStateAtBeam, Boss_Logic_Vert::LeapAtHero);
    EXPECT_LT(climberAtBeam.y, 40.0f) << "left below the top of the shaft";
}
