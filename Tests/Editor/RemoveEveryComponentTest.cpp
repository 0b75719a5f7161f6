// Every component the editor's remove list offers, on every object of every level the
// states load, taken out through the editor's own remove path while the level plays:
// the level then runs on without touching what was taken out (the sanitizer build
// reports any use of a freed component) and without a crash.
//
// One fresh load per (object, component): the level plays two frames, the editor takes
// that one component out, the level plays on while the hero runs, jumps and shoots.
// A level is one case, so ctest runs the levels side by side.
#include "Support/GameHarness.h"
#include "Support/LevelFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Editor/EditorTools.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{
    struct LoadedLevel
    {
        int state;
        const char* name;
    };

    // Every state with the level file it loads.
    const LoadedLevel Levels[] = {
        {0, "MenuLevel"},      {1, "SelectLevel"},        {2, "OptionsLevel"},  {3, "CreditsLevel"},
        {4, "TutorialLevel"},  {5, "1_1_Level"},          {6, "1_2_Level"},     {7, "2_1_Level"},
        {8, "2_2_Level"},      {9, "JellyEvolution"},     {10, "ControlsLevel"}, {11, "EngineExperiments"},
        {12, "SandBoxDemo"},   {13, "spine_kems"},        {14, "BlobExperiment"},
    };

    void PrintTo(const LoadedLevel& level, std::ostream* out)
    {
        *out << level.name;
    }

    std::string LevelName(const ::testing::TestParamInfo<LoadedLevel>& info) { return info.param.name; }

    // Frames the level plays before the editor takes a component out: every component
    // has run its first update and found what it looks for.
    constexpr int FramesBefore = 2;
    constexpr int FramesAfter = 120;
    constexpr int DrawnFramesAfter = 10;

    // Every type the remove list offers on some live object.
    std::set<std::string> OfferedTypes()
    {
        std::set<std::string> types;
        for (Engine::GameObject* object : GameStateManager::objects)
            for (const std::string& type : EditorTools::RemovableComponents(object, ""))
                types.insert(type);
        return types;
    }
}

class RemoveEveryComponent : public LevelFixture, public ::testing::WithParamInterface<LoadedLevel>
{
protected:
    // Steps with the hero running right, jumping, shooting and throwing jelly, so the
    // shots, contacts and animations that reach for other components run too.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Hold(SDL_SCANCODE_D);
            InputManager::keyPressed[SDL_SCANCODE_W] = i % 40 == 0;
            InputManager::mousePressed[InputManager::Left] = i % 15 == 0;
            if (i % 30 < 3)
                InputManager::mouseButtons |= SDL_BUTTON_RMASK;
            else
                InputManager::mouseButtons &= ~SDL_BUTTON_RMASK;
            Frame();
        }
        Hold(SDL_SCANCODE_D, false);
        InputManager::mouseButtons = 0;
    }
};

TEST_P(RemoveEveryComponent, TheLevelPlaysOnWithoutIt)
{
    const LoadedLevel& level = GetParam();
    ASSERT_NE(Enter(level.state), nullptr);
    ASSERT_EQ(GameStateManager::currentFile, GameStateManager::LevelPath(level.name));
    Frame(FramesBefore);
    // (place in the live list, name, type) of every component the list offers.
    struct Offer
    {
        size_t place;
        std::string object;
        std::string type;
    };
    std::vector<Offer> offers;
    for (size_t i = 0; i < GameStateManager::objects.size(); ++i)
        for (const std::string& type : EditorTools::RemovableComponents(GameStateManager::objects[i], ""))
            offers.push_back({i, GameStateManager::objects[i]->name, type});
    ASSERT_FALSE(offers.empty());

    for (const Offer& offer : offers)
    {
        SCOPED_TRACE(offer.object + " / " + offer.type);
        // What the level prints is no part of the check; failures are reported after.
        StartCapture();
        const bool entered = Enter(level.state) != nullptr;
        Frame(FramesBefore);
        Engine::GameObject* object =
            offer.place < GameStateManager::objects.size() ? GameStateManager::objects[offer.place] : nullptr;
        // Objects the game makes are named after the object counter, which goes on.
        const bool same = entered && object && object->FindComponent(offer.type) &&
                          (!object->readFromFile || object->name == offer.object);
        bool gone = false;
        if (same)
        {
            EditorTools::RemoveComponent(object, offer.type);
            gone = object->FindComponent(offer.type) == nullptr;
            Play(FramesAfter);
        }
        Printed();
        ASSERT_TRUE(same) << "every load gives the same live list";
        EXPECT_TRUE(gone);
    }
}

INSTANTIATE_TEST_SUITE_P(LoadedLevels, RemoveEveryComponent, ::testing::ValuesIn(Levels), LevelName);

// The same through the real window and frame loop, so the drawing runs over what is
// left. One load per level and type: the type is taken from every object that holds it
// at once (a component a sibling points at is gone while the sibling is still there).
class RemoveEveryComponentDrawn : public ::testing::TestWithParam<LoadedLevel>
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        game = std::make_unique<GameHarness>("");
        if (!game->HasWindow())
            GTEST_SKIP() << "no display";
        LoadGameResources();
    }
    void TearDown() override
    {
        game.reset();
        GameStateManager::currentState = 0;
    }
    bool Enter(int state)
    {
        GameStateManager::ChangeState(state);
        Engine::GameState* entered = GameStateManager::CurrentState();
        if (entered)
            entered->Initialize();
        return entered != nullptr;
    }

    std::unique_ptr<GameHarness> game;
};

TEST_P(RemoveEveryComponentDrawn, TheLevelIsDrawnWithoutIt)
{
    const LoadedLevel& level = GetParam();
    ASSERT_TRUE(Enter(level.state));
    game->RunFrames(FramesBefore);
    const std::set<std::string> types = OfferedTypes();
    ASSERT_FALSE(types.empty());
    for (const std::string& type : types)
    {
        SCOPED_TRACE(type);
        ASSERT_TRUE(Enter(level.state));
        game->RunFrames(FramesBefore);
        const std::vector<Engine::GameObject*> live = GameStateManager::objects;
        for (Engine::GameObject* object : live)
        {
            const std::vector<std::string> offered = EditorTools::RemovableComponents(object, "");
            if (std::find(offered.begin(), offered.end(), type) != offered.end())
                EditorTools::RemoveComponent(object, type);
        }
        game->HoldKey(SDL_SCANCODE_D, true);
        game->RunFrames(DrawnFramesAfter);
        game->HoldKey(SDL_SCANCODE_D, false);
    }
}

INSTANTIATE_TEST_SUITE_P(LoadedLevels, RemoveEveryComponentDrawn, ::testing::ValuesIn(Levels), LevelName);
