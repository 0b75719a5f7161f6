// The same level, the same recorded input and the same seed give the same game, bit
// for bit: the fixed step leaves nothing to the machine's speed.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Support/InputReplay.h"
#include "Support/LevelFixture.h"

#include <cstdlib>
#include <cstring>

namespace
{
    constexpr unsigned Seed = 1234;
    constexpr uint32_t GameStartMs = 50000;

    // What one object is at the end of a run, as raw numbers.
    struct ObjectState
    {
        std::string name;
        std::string tag;
        std::vector<float> numbers;
    };

    void Append(std::vector<float>& to, const glm::vec3& v)
    {
        to.insert(to.end(), {v.x, v.y, v.z});
    }

    std::vector<ObjectState> LiveState()
    {
        std::vector<ObjectState> state;
        for (Engine::GameObject* object : GameStateManager::objects)
        {
            ObjectState s{object->name, object->tag, {}};
            if (Engine::ATransformComp* t = object->transform)
            {
                Append(s.numbers, t->localPosition);
                Append(s.numbers, t->localRotation);
                Append(s.numbers, t->localScale);
                Append(s.numbers, t->worldPosition);
            }
            if (auto* body = dynamic_cast<Engine::physics::RigidBody*>(object->FindComponent("RigidBody")))
                Append(s.numbers, body->velocity);
            state.push_back(std::move(s));
        }
        return state;
    }

    bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
    }

    const Uint32 Left = SDL_BUTTON(SDL_BUTTON_LEFT);
    const Uint32 Right = SDL_BUTTON(SDL_BUTTON_RIGHT);

    // A player's first half minute of the tutorial: runs, jumps both ways, shoots and
    // throws jelly at the pointer.
    const std::vector<ReplayRow> Script = {
        {30, {}, 640, 360},
        {45, {SDL_SCANCODE_D}, 900, 300},
        {1, {SDL_SCANCODE_D, SDL_SCANCODE_SPACE}, 900, 300},
        {40, {SDL_SCANCODE_D}, 900, 300},
        {1, {}, 1000, 250, Left},
        {14, {}, 1000, 250},
        {1, {}, 1000, 420, Left},
        {14, {}, 1000, 420},
        {1, {}, 800, 500, Right},
        {20, {SDL_SCANCODE_A}, 300, 400},
        {1, {SDL_SCANCODE_A, SDL_SCANCODE_W}, 300, 400},
        {35, {SDL_SCANCODE_A}, 300, 400},
        {60, {SDL_SCANCODE_D}, 1100, 360, Left},
        {1, {SDL_SCANCODE_SPACE}, 1100, 360},
        {90, {SDL_SCANCODE_D}, 1100, 300},
    };

    class SameRunTwice : public LevelFixture
    {
    protected:
        void SetUp() override
        {
            LevelFixture::SetUp();
            Application::running = true;
            Application::editorMode = false;
            // The game clock moves only with the steps, as in the game.
            FrameTimer::gameClockSource = nullptr;
        }
        void TearDown() override
        {
            Application::restartRequest = false;
            for (bool& request : Application::goToRequests)
                request = false;
            LevelFixture::TearDown();
        }

        // Plays the script from the level's start; `heroWalked` gets how far the hero
        // got, so the run is known to have played.
        std::vector<ObjectState> Play(int stateIndex, float& heroWalked)
        {
            std::srand(Seed);
            FrameTimer::SetGameTime(GameStartMs);
            Enter(stateIndex);
            Engine::GameObject* hero = Named("player");
            EXPECT_TRUE(hero && hero->transform);
            const float start = hero && hero->transform ? hero->transform->localPosition.x : 0.0f;
            InputReplay replay(Script);
            for (int i = replay.TotalSteps(); i > 0; --i)
                Application::GameStep();
            heroWalked = hero && hero->transform ? hero->transform->localPosition.x - start : 0.0f;
            return LiveState();
        }
    };
}

TEST_F(SameRunTwice, TheTutorialEndsInTheSameStateBitForBit)
{
    float walked[2] = {};
    const std::vector<ObjectState> first = Play(TutorialState, walked[0]);
    const std::vector<ObjectState> second = Play(TutorialState, walked[1]);

    EXPECT_GT(walked[0], 20.0f) << "the script played";
    ASSERT_EQ(first.size(), second.size()) << "the same objects are live";
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(first[i].tag, second[i].tag) << "object " << i;
        EXPECT_TRUE(SameBits(first[i].numbers, second[i].numbers)) << first[i].name << " (" << first[i].tag << ")";
    }
}
