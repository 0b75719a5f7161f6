/*
 * Builds the game's screens and levels once and hands them to GameStateManager. RegisterGameStates
 * walks the list behind States, which MakeStates fills on first use; the manager gets plain
 * pointers while ownership stays in that list. The order of the Add calls decides each state's
 * index.
 */
#include "Game/GameStates.h"

#include "Engine/Core/GameStateManager.h"
#include "Game/Levels/BlobExperiment.h"
#include "Game/Levels/EngineExperiment.h"
#include "Game/Levels/JellyEvolution.h"
#include "Game/Levels/Level_0.h"
#include "Game/Levels/Level_1_2.h"
#include "Game/Levels/Level_2_1.h"
#include "Game/Levels/Level_2_2.h"
#include "Game/Levels/Level_Tutorial.h"
#include "Game/Levels/SandBox.h"
#include "Game/Levels/Spine_demo.h"
#include "Game/Menus/Level_Controls.h"
#include "Game/Menus/Level_Credits.h"
#include "Game/Menus/Level_Menu.h"
#include "Game/Menus/Level_Options.h"
#include "Game/Menus/Level_Select.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
    struct OwnedState
    {
        std::unique_ptr<Engine::GameState> state;
        std::string name;
    };

    template <typename T>
    void Add(std::vector<OwnedState>& list, const char* name)
    {
        // The state sits on the heap, so its address stays the same when the vector grows and
        // moves its entries.
        list.push_back({std::make_unique<T>(), name});
    }

    // In state-index order, each with the name of its level file.
    std::vector<OwnedState> MakeStates()
    {
        std::vector<OwnedState> list;
        // Counted from 0, the menu is 0, the tutorial 4 and BlobExperiment 14; a line inserted in
        // the middle shifts the indices after it. The name need not resemble the class: Level_0
        // goes with "1_1_Level".
        Add<Level_Menu>(list, "MenuLevel");
        Add<Level_Select>(list, "SelectLevel");
        Add<Level_Options>(list, "OptionsLevel");
        Add<Level_Credits>(list, "CreditsLevel");
        Add<Level_Tutorial>(list, "TutorialLevel");
        Add<Level_0>(list, "1_1_Level");
        Add<Level_1_2>(list, "1_2_Level");
        Add<Level_2_1>(list, "2_1_Level");
        Add<Level_2_2>(list, "2_2_Level");
        Add<JellyEvolution>(list, "JellyEvolution");
        Add<Level_Controls>(list, "ControlsLevel");
        Add<EngineExperiment>(list, "EngineExperiments");
        Add<SandBox>(list, "SandBoxDemo");
        Add<Spine_demo>(list, "spine_kems");
        Add<BlobExperiment>(list, "BlobExperiment");
        return list;
    }

    // The states live for the whole run; this list owns them.
    std::vector<OwnedState>& States()
    {
        // A function-local static is built by the first call only, so later calls return the same
        // objects.
        static std::vector<OwnedState> states = MakeStates();
        return states;
    }
}

// Made once; a later call (after GameStateManager::Shutdown emptied its list)
// registers the same states again.
void RegisterGameStates()
{
    for (const OwnedState& s : States())
        GameStateManager::RegisterState(s.state.get(), s.name);
}
