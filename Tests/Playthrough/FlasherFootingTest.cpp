// The flashing enemy is no ground: a hero who hops onto it cannot jump again until it
// lands on ground. Wherever it stands on one, walking off to one side or the other,
// the key held until the feet are on ground again, must end on safe ground and not on
// spikes. One row per flasher of the shipped levels, every spot of its top tried.
#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Player/player_movement_comp.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
    struct Flasher
    {
        int state;
        const char* level;
        const char* name;
    };

    void PrintTo(const Flasher& flasher, std::ostream* out)
    {
        *out << flasher.name << " in " << flasher.level;
    }

    // The hero's box is 1.8 wide: it rests on the top from this far past either edge.
    constexpr float Overhang = 0.8f;
    constexpr float SpotStep = 0.4f;
    constexpr int SettleSteps = 30;
    constexpr int WalkSteps = 200;
    // Long enough for a death to show and for the level to reload.
    constexpr int AfterSteps = 150;
}

class FlasherFooting : public PlaythroughFixture, public ::testing::WithParamInterface<Flasher>
{
public:
    static std::vector<Flasher> Table()
    {
        return {{Level1_2State, "Level1_2", "flasher"}, {Level2_1State, "Level2_1", "flasher"}};
    }

protected:
    struct Box
    {
        float left, right, top;
    };

    Box TopOf(const char* name)
    {
        Engine::GameObject* flasher = Named(name);
        auto* box = flasher ? flasher->GetComponent<Engine::physics::BoxCollider>() : nullptr;
        if (!box)
            return {0, 0, 0};
        const glm::vec2 centre = box->Centre();
        return {centre.x - box->Size.x / 2, centre.x + box->Size.x / 2, centre.y + box->Size.y / 2};
    }

    static player_movement_comp* Movement()
    {
        return Hero() ? Hero()->GetComponent<player_movement_comp>() : nullptr;
    }

    // The hero at rest on the top at `x`, as a hop leaves it: its jump spent, not on
    // ground. False when it does not rest there.
    bool LandOn(float x, float top)
    {
        Hero()->transform->localPosition = glm::vec3(x, top + 0.2f, 0.0f);
        if (auto* body = Hero()->GetComponent<Engine::physics::RigidBody>())
            body->velocity = glm::vec3(0.0f);
        player_movement_comp* movement = Movement();
        movement->grounded = false;
        movement->jumpUsed = true;
        Steps(SettleSteps);
        return std::abs(HeroPosition().y - top) < 0.05f && !HeroLife()->dead;
    }

    // Walks with `key` held until the hero stands on ground again, then lets go.
    // True when it is then alive on ground in the same level.
    bool WalkOff(SDL_Scancode key)
    {
        auto replay = std::make_unique<InputReplay>(std::vector<ReplayRow>{{WalkSteps, {key}}});
        const int walked = PlayUntil([] { return Movement() && Movement()->grounded; }, WalkSteps);
        replay.reset();
        const int deaths = heroRecord.deaths;
        Steps(AfterSteps);
        return walked < WalkSteps && heroRecord.deaths == deaths && GameStateManager::currentState == GetParam().state &&
               Movement() && Movement()->grounded;
    }
};

TEST_P(FlasherFooting, FromEverySpotOfItsTopTheHeroCanWalkOffOntoSafeGround)
{
    const Flasher& flasher = GetParam();
    ASSERT_TRUE(Enter(flasher.state));
    const Box box = TopOf(flasher.name);
    ASSERT_LT(box.left, box.right) << "no flasher with a box";
    int spots = 0;
    const int spotCount = int((box.right - box.left + 2 * Overhang) / SpotStep) + 1;
    for (int spot = 0; spot < spotCount; ++spot)
    {
        const float x = box.left - Overhang + spot * SpotStep;
        bool rested = false, safe = false;
        for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_D})
        {
            ASSERT_TRUE(Enter(flasher.state));
            if (!(rested = LandOn(x, box.top)))
                break; // not a spot of the top
            if ((safe = WalkOff(key)))
                break;
        }
        if (!rested)
            continue;
        ++spots;
        EXPECT_TRUE(safe) << "on the flasher at x " << x << ": both ways off end on the spikes";
    }
    EXPECT_GT(spots, 0) << "the hero never came to rest on the flasher";
}

INSTANTIATE_TEST_SUITE_P(Levels, FlasherFooting,
                         ::testing::ValuesIn(FlasherFooting::Table()),
                         [](const ::testing::TestParamInfo<Flasher>& info) { return std::string(info.param.level); });
