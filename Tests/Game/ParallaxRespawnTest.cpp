// Level 1-1's parallax layers as the hero dies and comes back, without a window: the far
// sky, mountains and hills stand where they stood when the hero was last at its respawn
// point, however often it walks off and dies.
#include "Support/LevelFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Game/Player/player_life_system_comp.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <vector>

namespace
{
    // One object of each scrolling layer: sky, mountains, hills.
    const char* const LayerObjects[] = {"bgSkyForest", "bgMountainsFar", "bgHillsMid"};

    class ParallaxIn1_1 : public LevelFixture
    {
    protected:
        void SetUp() override
        {
            LevelFixture::SetUp();
            ASSERT_NE(Enter(Level1_1State), nullptr);
            hero = Named("player");
            ASSERT_NE(hero, nullptr);
            life = dynamic_cast<player_life_system_comp*>(hero->FindComponent("player_life_system_comp"));
            ASSERT_NE(life, nullptr);
            for (const char* name : LayerObjects)
                ASSERT_NE(Named(name), nullptr) << name;
            Frame(20); // the hero lands
        }

        static std::vector<float> LayerXs()
        {
            std::vector<float> xs;
            for (const char* name : LayerObjects)
                xs.push_back(Named(name)->transform->localPosition.x);
            return xs;
        }

        void WalkRight(int frames)
        {
            Hold(SDL_SCANCODE_D);
            Frame(frames);
            Hold(SDL_SCANCODE_D, false);
        }

        // Into the abyss, and back once the death is over.
        void DieAndComeBack()
        {
            Engine::GameObject* abyss = Named("abyss");
            ASSERT_NE(abyss, nullptr);
            Engine::CollisionEvent fall(hero, abyss);
            Engine::EventDispatcher::TriggerEvent(&fall);
            ASSERT_TRUE(life->dead);
            for (int i = 0; i < 400 && life->dead; ++i)
                Frame();
            ASSERT_FALSE(life->dead);
            Frame(2);
        }

        Engine::GameObject* hero = nullptr;
        player_life_system_comp* life = nullptr;
    };
}

TEST_F(ParallaxIn1_1, AfterEveryDeathBeforeTheFirstCheckpointTheLayersStandAsAtTheStart)
{
    const std::vector<float> atStart = LayerXs();
    const float startX = life->respawnPosition.x;
    for (int death = 0; death < 3; ++death)
    {
        SCOPED_TRACE("death " + std::to_string(death + 1));
        WalkRight(90);
        ASSERT_GT(hero->transform->localPosition.x, startX + 10.0f) << "the hero walked off";
        const std::vector<float> walked = LayerXs();
        for (size_t i = 0; i < walked.size(); ++i)
            ASSERT_GT(std::fabs(walked[i] - atStart[i]), 1.0f) << LayerObjects[i] << " scrolled on the walk";
        DieAndComeBack();
        ASSERT_FLOAT_EQ(hero->transform->localPosition.x, startX);
        // Within the rounding of a few hundred steps far from the origin: well under a pixel.
        const std::vector<float> back = LayerXs();
        for (size_t i = 0; i < back.size(); ++i)
            EXPECT_NEAR(back[i], atStart[i], 0.01f) << LayerObjects[i];
    }
}
