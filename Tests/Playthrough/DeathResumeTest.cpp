// In 2-1 a death reloads the level with the hero at the last checkpoint it reached.
// That holds for the reload the death asked for only: a hero who leaves the level any
// other way while the death plays out, and later comes back, starts at the level's
// start. The levels here are the shipped ones, run by whole game steps.
#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Menus/Button.h"
#include "Game/Menus/MenuScreen.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class LeftWhileDying;

namespace
{
    constexpr int MenuState = 0;
    constexpr int SelectState = 1;
    constexpr int GoLevel2_2Request = 6;
    constexpr float LevelStartX = -12.0f;
    // The level's first checkpoint stands on the floor here.
    const glm::vec3 FirstCheckpoint{56.0f, 3.0f, 0.0f};

    struct Leave
    {
        const char* name;
        std::function<void(LeftWhileDying&)> leave;
    };

    void PrintTo(const Leave& leave, std::ostream* out)
    {
        *out << leave.name;
    }
}

class LeftWhileDying : public PlaythroughFixture, public ::testing::WithParamInterface<Leave>
{
public:
    static std::vector<Leave> Table();

    // Escape, the frames until the pause menu shows its buttons, then a click on
    // MAIN MENU.
    void ToTheMainMenuThroughThePauseMenu()
    {
        auto replay = std::make_unique<InputReplay>(std::vector<ReplayRow>{{1, {SDL_SCANCODE_ESCAPE}}});
        PlayUntil([] { return GameStateManager::FindObjectByName("mainmenu") != nullptr; }, 60);
        replay.reset();
        Engine::GameObject* button = GameStateManager::FindObjectByName("mainmenu");
        ASSERT_NE(button, nullptr) << "the pause menu did not open";
        ASSERT_NE(button->GetComponent<Button>(), nullptr);
        button->GetComponent<Button>()->DoAction();
        ASSERT_EQ(GameStateManager::currentState, MenuState);
        // The menu stays as it is: the death's reload is not served to it.
        Engine::GameObject* menuObject = GameStateManager::objects.front();
        Steps(200);
        EXPECT_EQ(GameStateManager::currentState, MenuState);
        EXPECT_TRUE(GameStateManager::IsLive(menuObject)) << "the menu was loaded again";
    }

protected:
    // In 2-1 with the first checkpoint reached, then killed: the reload is asked for.
    void DieAfterTheCheckpoint()
    {
        ASSERT_TRUE(Enter(Level2_1State));
        Steps(5);
        Hero()->transform->localPosition = FirstCheckpoint;
        if (auto* body = Hero()->GetComponent<Engine::physics::RigidBody>())
            body->velocity = glm::vec3(0.0f);
        ASSERT_LT(PlayUntil([] { return HeroLife()->checkpoint != nullptr; }, 30), 30) << "checkpoint not reached";
        HeroLife()->TakeDamage(player_life_system_comp::FullLife);
        Steps(2);
        ASSERT_TRUE(Application::restartRequest);
    }
};

std::vector<Leave> LeftWhileDying::Table()
{
    return {
        {"PauseMenuToMainMenu", [](LeftWhileDying& f) { f.ToTheMainMenuThroughThePauseMenu(); }},
        {"EditorLoadsTheLevel", [](LeftWhileDying&) {
             Application::editorMode = true;
             Editor::LoadState(Level2_1State);
             Application::editorMode = false;
             EXPECT_FLOAT_EQ(HeroPosition().x, LevelStartX) << "the author's load starts the level afresh";
         }},
        {"GoToAnotherLevel", [](LeftWhileDying& f) {
             Application::goToRequests[GoLevel2_2Request] = true;
             ASSERT_LT(f.PlayUntil(StateLeft(Level2_1State), 300), 300);
         }},
    };
}

TEST_F(LeftWhileDying, TheDeathsOwnReloadStartsTheHeroAtTheCheckpoint)
{
    ASSERT_NO_FATAL_FAILURE(DieAfterTheCheckpoint());
    Engine::GameObject* dying = Hero();
    ASSERT_LT(PlayUntil([&] { return Hero() != dying && Hero() && !HeroLife()->dead; }, 300), 300);
    EXPECT_EQ(GameStateManager::currentState, Level2_1State);
    EXPECT_FLOAT_EQ(HeroPosition().x, FirstCheckpoint.x);
}

TEST_P(LeftWhileDying, ALaterEntryFromTheLevelSelectStartsTheHeroAtTheStart)
{
    ASSERT_NO_FATAL_FAILURE(DieAfterTheCheckpoint());
    ASSERT_NO_FATAL_FAILURE(GetParam().leave(*this));
    MenuScreen::GoToState(SelectState);
    Steps(10);
    MenuScreen::GoToState(Level2_1State);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_FLOAT_EQ(HeroPosition().x, LevelStartX);
    Steps(200);
    EXPECT_EQ(GameStateManager::currentState, Level2_1State);
    EXPECT_FLOAT_EQ(HeroPosition().x, LevelStartX) << "nor is it moved there by a reload served later";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeftWhileDying, ::testing::ValuesIn(LeftWhileDying::Table()),
                         [](const ::testing::TestParamInfo<Leave>& info) { return std::string(info.param.name); });
