// The shipped level files of the tutorial, the four levels and the two demo rooms:
// each parses, loads through the state manager with every creator the game has, and
// holds what its state and the hero expect; the exits lead from one level to the next.
#include "Support/LevelFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Game/Enemies/Armagedon.h"
#include "Game/Enemies/life_comp.h"
#include "Game/World/Props/Hologram.h"
#include "Game/World/lore_comp.h"
#include "Platform/Skeleton/AnimationState.h"
#include "Platform/Skeleton/SkeletonData.h"

#include <json/json.h>

#include <cmath>
#include <set>
#include <string>

namespace
{
    // One row drives a whole set of checks. The state number is what the level is entered by, and
    // the name is its file name without folder and ending.
    struct ShippedLevel
    {
        int state;
        const char* name;
        bool playable;
        // The tag of the trigger that leads on (the last level ends with the beam).
        const char* exitTag;
    };

    // The order matters: the five playable levels have to come first, because the second suite
    // takes the first five rows. A new playable level goes before the demo rooms, and the 5 there
    // grows with it.
    const ShippedLevel Levels[] = {
        {4, "TutorialLevel", true, "GoLevel1_1"}, {5, "1_1_Level", true, "GoLevel1_2"},
        {6, "1_2_Level", true, "GoLevel2_1"},     {7, "2_1_Level", true, "GoLevel2_2"},
        {8, "2_2_Level", true, nullptr},          {12, "SandBoxDemo", false, nullptr},
        {13, "spine_kems", false, nullptr},
    };

    // The result is also compared with the path the state manager remembers, so it must be spelled
    // as the states spell it, not merely lead to the same file.
    std::string FileOf(const ShippedLevel& level)
    {
        return std::string("Resources/JSON/Demos/") + level.name + ".json";
    }

    template <typename T>
    T* Part(Engine::GameObject* object, const char* type)
    {
        // Accepts a null object, so the result of a lookup by name can be passed straight in, and
        // one assertion then covers a missing object, a missing component and a wrong type.
        return object ? dynamic_cast<T*>(object->FindComponent(type)) : nullptr;
    }

    // The pause menu draws from this z up, in front of the level.
    constexpr float PauseMenuZ = 7.8f;
}

class ShippedLevelFile : public LevelFixture, public ::testing::WithParamInterface<ShippedLevel>
{
};

TEST_P(ShippedLevelFile, LoadsWithEveryCreatorWithoutAComplaintAndKeepsRunning)
{
    const ShippedLevel& level = GetParam();
    Json::Value root;
    // Parsed on its own first, so that a syntax error is reported as such and not as a level with
    // things missing.
    ASSERT_TRUE(Engine::ParseJsonFile(FileOf(level), root));
    ASSERT_TRUE(root.isObject());

    // The loader reports a missing type or resource by printing, so the text is the evidence. The
    // capture has to start before the level is entered, and anything printed on loading, even a
    // harmless note, fails the test.
    StartCapture();
    Engine::GameState* state = Enter(level.state);
    const std::string printed = Printed();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(GameStateManager::currentFile, FileOf(level));
    EXPECT_EQ(printed, "") << "every type, texture, sheet and skeleton the file names exists";

    Engine::GameObject* hero = Named("player");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag, "player");
    Engine::GameObject* cameraObject = Named("CameraGO");
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = Part<Engine::Camera>(cameraObject, "Camera");
    ASSERT_NE(camera, nullptr);
    // The very camera from the file, not another one made on the way.
    EXPECT_EQ(GraphicsManager::worldCamera, camera);
    // Keeps the camera in front of the pause menu, which starts at 7.8.
    EXPECT_GE(cameraObject->transform->localPosition.z, 10.0f);
    EXPECT_NE(cameraObject->FindComponent("camera_move_comp"), nullptr) << "the state adds the follow";

    for (Engine::GameObject* object : GameStateManager::objects)
    {
        SCOPED_TRACE(object->name);
        for (const auto& [type, component] : object->components)
        {
            if (auto* skeleton = dynamic_cast<Engine::SkeletonRenderable*>(component))
            {
                EXPECT_TRUE(skeleton->IsLoaded());
            }
            else if (auto* sprite = dynamic_cast<Engine::Sprite*>(component))
            {
                EXPECT_NE(sprite->texture, nullptr);
                // A sprite without an animation name is a still picture and needs no sheet. With a
                // name, both the animation and its record must be there, or the name was not
                // found.
                if (!sprite->AnimationName.empty())
                {
                    EXPECT_TRUE(sprite->animation && sprite->animation->record) << sprite->AnimationName;
                }
            }
            // A separate test, not a further else: it applies to each component, whatever the
            // branches above did with it.
            if (dynamic_cast<Engine::physics::BoxCollider*>(component))
            {
                EXPECT_NE(object->FindComponent("RigidBody"), nullptr) << "a collider needs its body";
            }
        }
    }

    // A second capture keeps messages from running apart from those of loading. The 120 frames
    // give the components time to start and to look for each other.
    StartCapture();
    Frame(120);
    EXPECT_EQ(Printed(), "");
    EXPECT_TRUE(GameStateManager::IsLive(hero));
}

// Works on the two files alone and enters no level, so a wrong name shows up even where no sound
// is played.
TEST_P(ShippedLevelFile, MusicNamesAreInTheMusicList)
{
    Json::Value level, list;
    ASSERT_TRUE(Engine::ParseJsonFile(FileOf(GetParam()), level));
    ASSERT_TRUE(Engine::ParseJsonFile("Resources/JSON/Resources/ResourcesMusicLoad.json", list));
    int tracks = 0;
    for (const Json::Value& object : level)
    {
        // Reading a missing key from a const value gives a null value and adds nothing, so objects
        // without components or music fall through to the check below.
        const Json::Value& music = object["ZComponents"]["Music"];
        if (!music.isObject())
            continue;
        // The key is spelled this way in the level files; correcting it here alone would find no
        // names at all.
        for (const Json::Value& name : music["MusicNamme"])
        {
            EXPECT_TRUE(list.isMember(name.asString())) << name.asString();
            ++tracks;
        }
    }
    // The demo rooms may have any number of themes, none included, but the names they do have are
    // checked above all the same.
    if (GetParam().playable)
        EXPECT_EQ(tracks, 1) << "each level plays one theme";
}

// The test framework allows only letters, digits and underscores in these names and wants them
// unique, so the state number is used: state 4 becomes "State4".
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelFile, ::testing::ValuesIn(Levels),
                         [](const auto& info) { return std::string("State") + std::to_string(info.param.state); });

// Apart from the suite above because the demo rooms need not have hazards, checkpoints or an exit.
class PlayableLevelFile : public LevelFixture, public ::testing::WithParamInterface<ShippedLevel>
{
};

TEST_P(PlayableLevelFile, HasFloorWallsHazardsCheckpointsAnExitAndThePauseMenu)
{
    const ShippedLevel& level = GetParam();
    ASSERT_NE(Enter(level.state), nullptr);
    // Each kind must exist at least once. Without this the loops below would pass on a level that
    // has none of them.
    for (const char* tag : {"ground", "wall", "kill", "checkpoint"})
        EXPECT_FALSE(Tagged(tag).empty()) << tag;

    // Solid ground and walls: static, not ghosts, their scale the collider's size (the
    // clone's ray reads the box from the transform).
    for (const char* tag : {"ground", "wall"})
        for (Engine::GameObject* piece : Tagged(tag))
        {
            SCOPED_TRACE(piece->name);
            auto* box = Part<Engine::physics::BoxCollider>(piece, "BoxCollider");
            auto* body = Part<Engine::physics::RigidBody>(piece, "RigidBody");
            ASSERT_TRUE(box && body);
            EXPECT_FALSE(box->Gosth);
            EXPECT_EQ(body->state, Engine::physics::Static);
            // A floor piece scaled 20 by 2 needs a collider of 20 by 2. If they differ, the clone
            // would see an edge where the hero doesn't collide, or the other way round.
            EXPECT_NEAR(box->Size.x, piece->transform->localScale.x, 1e-3);
            EXPECT_NEAR(box->Size.y, piece->transform->localScale.y, 1e-3);
        }
    // Triggers report contacts without stopping the hero.
    for (const char* tag : {"kill", "checkpoint", level.exitTag ? level.exitTag : "kill"})
        for (Engine::GameObject* trigger : Tagged(tag))
        {
            // For the level without an exit tag the list names "kill" twice, which repeats a check
            // and does no harm.
            auto* box = Part<Engine::physics::BoxCollider>(trigger, "BoxCollider");
            ASSERT_NE(box, nullptr) << trigger->name;
            EXPECT_TRUE(box->Gosth) << trigger->name;
        }
    if (level.exitTag)
    {
        EXPECT_FALSE(Tagged(level.exitTag).empty()) << level.exitTag;
    }
    else
    {
        // Either one will do: a trigger to the credits or the object that plays the ending.
        EXPECT_TRUE(!Tagged("GoCredits").empty() || GameStateManager::FindObjectByName("beam")) << "the game's end";
    }

    // Exactly one pause menu, once its component exists.
    if (ObjectFactory::FindCreator("pause_menu"))
        EXPECT_EQ(Tagged("pause").size(), 1u);

    // Level art in the front layer stays behind the pause menu.
    for (Engine::GameObject* object : GameStateManager::objects)
        if (auto* sprite = object->GetComponent<Engine::Sprite>();
            sprite && sprite->Layer == 0 && object->transform && object->tag != "pause")
            EXPECT_LT(object->transform->localPosition.z, PauseMenuZ) << object->name;

    // The hero starts where it respawns until a checkpoint is touched.
    Engine::GameObject* hero = Named("player");
    ASSERT_NE(hero, nullptr);
    // Looked up on the loaded hero, so it makes no difference whether the file lists a part or
    // another component adds it.
    for (const char* part : {"player_movement_comp", "player_shoot_comp", "player_life_system_comp",
                             "player_recharge_comp", "check_player_actions_comp", "ground_detection_comp",
                             "playervsEnemiesEventHandler", "SkeletonRenderable"})
        EXPECT_NE(hero->FindComponent(part), nullptr) << part;
}

// A start inside the floor would push the hero out, and one high above it would let it drop; both
// move it more than the 0.2 allowed. The check on x finds a start that overlaps a wall or lies on
// something that shoves the hero aside.
TEST_P(PlayableLevelFile, TheHeroStandsOnTheFloorAtTheStart)
{
    ASSERT_NE(Enter(GetParam().state), nullptr);
    Engine::GameObject* hero = Named("player");
    ASSERT_NE(hero, nullptr);
    const glm::vec3 start = hero->transform->localPosition;
    Frame(90);
    EXPECT_NEAR(hero->transform->localPosition.y, start.y, 0.2f) << "lands where it was put";
    EXPECT_NEAR(hero->transform->localPosition.x, start.x, 0.2f);
}

// The end is one past the last playable row, so rows 0 to 4 run.
INSTANTIATE_TEST_SUITE_P(Levels, PlayableLevelFile, ::testing::ValuesIn(Levels, Levels + 5),
                         [](const auto& info) { return std::string("State") + std::to_string(info.param.state); });

class ShippedLevels : public LevelFixture
{
protected:
    // For objects whose name does not matter: gives the first in the object list that has the
    // component, or null.
    Engine::GameObject* WithComponent(const char* type) const
    {
        for (Engine::GameObject* object : GameStateManager::objects)
            if (object->FindComponent(type))
                return object;
        return nullptr;
    }
};

// Checks the pieces the ending and the hints find by name, tag or component. Renaming one in the
// level file breaks the scene without any error on loading, so it has to show here.
TEST_F(ShippedLevels, TheTutorialHoldsItsCastItsJellyGiftItsHintsAndTheShipThatEndsIt)
{
    ASSERT_NE(Enter(TutorialState), nullptr);
    auto* ally = Part<Engine::SkeletonRenderable>(Named("PlimHeroNPC"), "SkeletonRenderable");
    auto* boss = Part<Engine::SkeletonRenderable>(Named("BossIdle"), "SkeletonRenderable");
    ASSERT_TRUE(ally && boss);
    EXPECT_EQ(ally->currentAnimation, "Crossfire3");
    EXPECT_EQ(boss->currentAnimation, "Silouette");
    // Checked first, as the next line reads from the track.
    ASSERT_NE(boss->GetTrack(0), nullptr);
    EXPECT_FLOAT_EQ(boss->GetTrack(0)->timeScale, 1.0f);
    EXPECT_EQ(Tagged("jellyAchieve").size(), 1u);

    // The state gives no checkpoint its logic here: the file does.
    for (Engine::GameObject* checkpoint : Tagged("checkpoint"))
        EXPECT_NE(checkpoint->FindComponent("checkpoint_logic_comp"), nullptr) << checkpoint->name;

    // A set, so a level may repeat a hint: modes 0, 0, 1, 2, 5 still give {0, 1, 2, 5}. A mode
    // outside the four fails just as a missing one does.
    std::set<int> modes;
    for (Engine::GameObject* object : GameStateManager::objects)
        if (auto* hint = Part<Hologram>(object, "Hologram"))
            modes.insert(hint->Mode);
    EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 5})) << "walk, aim and shoot, jelly, checkpoint";

    // The ending: its trigger well left of the ship, so that the hero has left it before
    // the door moves; the door closed; the exit on the flight path.
    Engine::GameObject* trigger = WithComponent("CinematicEndingTutorial");
    ASSERT_NE(trigger, nullptr);
    for (const char* part : {"ship", "shipDoor", "shipBack", "shipFront", "Planet"})
        ASSERT_NE(Named(part), nullptr) << part;
    const float shipX = Named("ship")->transform->localPosition.x;
    auto* box = Part<Engine::physics::BoxCollider>(trigger, "BoxCollider");
    ASSERT_TRUE(box && box->Gosth);
    const float heroHalfWidth = 0.9f;
    // The left side is where the hero's middle is when it walks out of the trigger to the right:
    // the trigger's right edge plus half the hero. With the ship at 100 and a trigger 2 wide, the
    // trigger's middle has to be left of 100 - 4.5 - 0.9 - 1 = 93.6.
    EXPECT_LT(trigger->transform->localPosition.x + box->Size.x / 2 + heroHalfWidth, shipX - 4.5f);
    EXPECT_NEAR(Named("shipDoor")->transform->localScale.x, 6.83f, 1e-3);
    ASSERT_EQ(Tagged("GoLevel1_1").size(), 1u);
    EXPECT_GT(Tagged("GoLevel1_1").front()->transform->localPosition.x, shipX + 4.0f);
}

TEST_F(ShippedLevels, LevelOneOneHasTheRollingGuardAndItsLoreStones)
{
    ASSERT_NE(Enter(Level1_1State), nullptr);
    Engine::GameObject* guard = Named("dozorBoio");
    ASSERT_NE(guard, nullptr);
    auto* roller = Part<Armagedon>(guard, "Armagedon");
    ASSERT_NE(roller, nullptr);
    EXPECT_FALSE(roller->left);
    const std::vector<Engine::GameObject*> stones = Tagged("lore");
    EXPECT_GE(stones.size(), 2u);
    for (Engine::GameObject* stone : stones)
    {
        auto* sprite = Part<Engine::Sprite>(stone, "Sprite");
        auto* pictures = Part<lore_comp>(stone, "lore_comp");
        ASSERT_TRUE(sprite && sprite->texture && pictures) << stone->name;
        // A stone with one picture needs no sheet. One with more looks its sheet up by the
        // texture's name, so the two names have to agree.
        if (pictures->number_of_imgs > 1)
            EXPECT_NE(Engine::TextureLoader::FindAnimation(sprite->texture->name), nullptr)
                << "a picture sequence is a sheet named like its texture";
        auto* box = Part<Engine::physics::BoxCollider>(stone, "BoxCollider");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->Gosth) << "the hero walks through it";
    }
}

// The count is a lower bound, so a level may gain clones without a change here, while losing one
// below the bound fails.
struct CloneLevel
{
    int state;
    size_t atLeast;
};

class LevelsWithClones : public LevelFixture, public ::testing::WithParamInterface<CloneLevel>
{
};

TEST_P(LevelsWithClones, StartTheirClonesWeakOnFirmGround)
{
    ASSERT_NE(Enter(GetParam().state), nullptr);
    const std::vector<Engine::GameObject*> clones = Tagged("PlimClone");
    EXPECT_GE(clones.size(), GetParam().atLeast);
    for (Engine::GameObject* clone : clones)
    {
        auto* life = Part<life_comp>(clone, "life_comp");
        ASSERT_NE(life, nullptr) << clone->name;
        // Read straight after entering, before a frame has run, so no fight can have changed it.
        EXPECT_EQ(life->life, 30);
        EXPECT_NE(clone->FindComponent("PlimCloneActions"), nullptr);
    }
    Frame(120);
    // The list was made 120 frames ago, and a clone may have been removed since. Its pointer is
    // therefore put to the state manager before anything is read through it.
    for (Engine::GameObject* clone : clones)
        if (GameStateManager::IsLive(clone))
            EXPECT_GT(clone->transform->localPosition.y, -1.0f) << clone->name << " stands on something";
}

// {6, 4} asks for at least four clones in state 6.
INSTANTIATE_TEST_SUITE_P(Levels, LevelsWithClones,
                         ::testing::Values(CloneLevel{6, 4}, CloneLevel{7, 3}, CloneLevel{8, 1}),
                         [](const auto& info) { return "State" + std::to_string(info.param.state); });

TEST_F(ShippedLevels, TheWideCaveTurnsItsRumblingAreasIntoTriggers)
{
    ASSERT_NE(Enter(Level2_1State), nullptr);
    const std::vector<Engine::GameObject*> areas = Tagged("camEffect");
    // Keeps the loop from passing because there is nothing to check.
    EXPECT_FALSE(areas.empty());
    for (Engine::GameObject* area : areas)
    {
        auto* box = Part<Engine::physics::BoxCollider>(area, "BoxCollider");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->Gosth);
        // The width comes from the object's scale, so an area is made wider in the level by
        // scaling it.
        EXPECT_FLOAT_EQ(box->Size.x, area->transform->localScale.x);
    }
}

TEST_F(ShippedLevels, TheLastLevelHasBothBossesAndTheBeamThatEndsTheGame)
{
    ASSERT_NE(Enter(Level2_2State), nullptr);
    Engine::GameObject* sleeper = Named("bossIdle");
    ASSERT_NE(sleeper, nullptr);
    EXPECT_EQ(sleeper->tag, "boss");
    EXPECT_NE(sleeper->FindComponent("Boss_Logic_Hori"), nullptr);
    EXPECT_NE(sleeper->FindComponent("Check_Boss_Actions_Hori"), nullptr);
    EXPECT_EQ(Tagged("ActivateBoss1").size(), 1u);
    // Found by its component, so this boss may be renamed freely, whereas the sleeping one above
    // has to keep its name.
    Engine::GameObject* climber = WithComponent("Boss_Logic_Vert");
    ASSERT_NE(climber, nullptr);
    EXPECT_EQ(climber->tag, "boss");
    EXPECT_FALSE(Tagged("l").empty());
    EXPECT_FALSE(Tagged("r").empty());

    Engine::GameObject* beam = Named("beam");
    ASSERT_NE(beam, nullptr);
    EXPECT_NE(beam->FindComponent("Beam_Logic"), nullptr);
    auto* skeleton = Part<Engine::SkeletonRenderable>(beam, "SkeletonRenderable");
    // The skeleton's data is read on the next line, so it has to be loaded first.
    ASSERT_TRUE(skeleton && skeleton->IsLoaded());
    // Asks the skeleton's data and not what is playing now, since the animation may start much
    // later.
    EXPECT_NE(skeleton->skeletonData->findAnimation("Beam"), nullptr);
}
