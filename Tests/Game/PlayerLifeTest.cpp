// Damage from the enemies' events, the hurt window, death and respawn at the last
// checkpoint, the water splash, and the recharge stance.
#include "HeroFixture.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Editor/EditorTools.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Player/EnemiesvsPlayer.h"
#include "Game/Player/PlimclonevsPlayer.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_recharge_comp.h"
#include "Game/Player/player_shoot_comp.h"
#include "Game/Player/playervsEnemiesEventHandler.h"
#include "Game/World/checkpoint_logic_comp.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>

// Raises the events that enemies send, or lets the hero touch tagged objects, and reads the result
// from the life component. The damage table is filled with a different number per entry, so a
// wrong lookup shows in the remaining life. Death is checked from the blow through the wait of 71
// updates to the respawn, including what a reloaded level remembers of the last checkpoint.
class HeroLife : public HeroFixture
{
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        handler->damageEnemy1 = 11;
        handler->damageTermita = 12;
        handler->damageMushroom = 13;
        handler->damageMushroomArea = 14;
        handler->damageBlarg = 15;
        handler->damageArmagedon = 16;
        handler->damagePlimClone = 17;
        handler->mushroomJumpForce = 22;
    }
    void TearDown() override
    {
        // The state is static and some tests set it to a level number; without the reset it would
        // carry over into the next test.
        GameStateManager::currentState = 0;
        HeroFixture::TearDown();
    }

    // The listeners act during TriggerEvent, so a test can read life, flags and velocity right
    // after the call.
    void Raise(int kind, int count = 0, bool area = false, glm::vec3 direction = {})
    {
        EnemiesvsPlayer event;
        event.kind = kind;
        event.count = count;
        event.area = area;
        event.direction = direction;
        Engine::EventDispatcher::TriggerEvent(&event);
    }
    void RaiseClone(int kind)
    {
        PlimclonevsPlayer event;
        event.kind = kind;
        Engine::EventDispatcher::TriggerEvent(&event);
    }
    // Clears the hurt flag along with the death and refills the life, so the next hit can be read
    // as 100 minus its damage.
    void Revive()
    {
        life->dead = life->hurt = false;
        life->currentLife = 100;
    }
};

// Most rows take their damage from the table set in SetUp. The boss bullet costs a fixed 1 that
// has no entry there, and a kind that matches nothing must leave both life and hurt flag alone.
TEST_F(HeroLife, EachEnemyHurtsByItsEntryInTheLevelsTable)
{
    const struct
    {
        const char* name;
        bool clone;
        int kind;
        bool area;
        int damage;
    } cases[] = {
        {"mother", false, EnemiesvsPlayer::Enemy1, false, 11},
        {"exploding child", false, EnemiesvsPlayer::Termita, false, 12},
        {"mushroom contact", false, EnemiesvsPlayer::Mushroom, false, 13},
        {"mushroom gas", false, EnemiesvsPlayer::Mushroom, true, 14},
        {"flyer", false, EnemiesvsPlayer::Blarg, false, 15},
        {"roller", false, EnemiesvsPlayer::Armagedon, false, 16},
        {"unknown enemy kind", false, 2, false, 0},
        {"clone bullet", true, PlimclonevsPlayer::CloneBullet, false, 17},
        {"boss bullet", true, PlimclonevsPlayer::BossBullet, false, 1},
        {"unknown clone kind", true, 7, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Revive();
        if (c.clone)
            RaiseClone(c.kind);
        else
            Raise(c.kind, 0, c.area);
        EXPECT_EQ(life->currentLife, 100 - c.damage);
        // Damage 0 stands for an unknown kind in these cases. A known enemy whose entry is 0 does
        // set the flag, as the test without a table shows.
        EXPECT_EQ(life->hurt, c.damage > 0);
        EXPECT_FALSE(life->dead);
    }
}

// Damage equal to the remaining life is already deadly, here 10 of 10. The fatal hit is not
// subtracted, so currentLife keeps its last value and cannot tell whether the hero is dead; the
// flag does.
TEST_F(HeroLife, AHitThatLeavesNothingKillsAndKeepsTheLife)
{
    life->currentLife = 10;
    handler->damageBlarg = 10;
    Raise(EnemiesvsPlayer::Blarg);
    EXPECT_TRUE(life->dead);
    EXPECT_EQ(life->currentLife, 10);

    Revive();
    life->currentLife = 1;
    RaiseClone(PlimclonevsPlayer::BossBullet);
    EXPECT_TRUE(life->dead) << "a boss bullet at 1 kills";

    Revive();
    // The heavy hit kills from full life, without regard to the amount.
    RaiseClone(PlimclonevsPlayer::HeavyHit);
    EXPECT_TRUE(life->dead);
    EXPECT_EQ(life->currentLife, 100);
}

TEST_F(HeroLife, WithoutATableEnemiesOnlyMakeTheHeroFlash)
{
    playervsEnemiesEventHandler blank;
    // The gas entry keeps its 14, since no gas event is raised here.
    for (int* damage : {&handler->damageEnemy1, &handler->damageTermita, &handler->damageMushroom,
                        &handler->damageBlarg, &handler->damageArmagedon, &handler->damagePlimClone})
        *damage = 0;
    Raise(EnemiesvsPlayer::Blarg);
    RaiseClone(PlimclonevsPlayer::CloneBullet);
    EXPECT_EQ(life->currentLife, 100);
    EXPECT_TRUE(life->hurt);
    EXPECT_FALSE(life->dead);
    EXPECT_EQ(blank.damageBlarg, 0) << "a handler made by the factory starts with no damage";
}

// The sign of the event's x direction decides how a child's kick acts. At -1 it adds 25 to the
// upward speed, 4 + 25 = 29, and keeps x and z; at 1 it replaces the whole velocity with 25
// upwards.
TEST_F(HeroLife, ChildKicksAndJellyMushroomsBounce)
{
    body->velocity = glm::vec3(3.0f, 4.0f, 1.0f);
    Raise(EnemiesvsPlayer::Termita, 0, false, {-1.0f, 0.0f, 0.0f});
    EXPECT_EQ(body->velocity, glm::vec3(3.0f, 29.0f, 1.0f)) << "from the right: the kick adds";
    Raise(EnemiesvsPlayer::Termita, 0, false, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(body->velocity, glm::vec3(0.0f, 25.0f, 0.0f)) << "from the left: the kick replaces";

    Revive();
    body->velocity = glm::vec3(3.0f, -4.0f, 1.0f);
    // A count of 2 turns the mushroom into a trampoline. The jump force from the table is
    // assigned, not added, so two events in a row still give 22; x is kept and z becomes 0.
    Raise(EnemiesvsPlayer::Mushroom, 2);
    Raise(EnemiesvsPlayer::Mushroom, 2);
    EXPECT_EQ(body->velocity, glm::vec3(3.0f, 22.0f, 0.0f));
    EXPECT_EQ(life->currentLife, 100) << "a jellied mushroom does not hurt";
}

// Hurt holds through 40 updates and ends on the 41st.
TEST_F(HeroLife, HurtLastsFortyUpdates)
{
    Raise(EnemiesvsPlayer::Enemy1);
    Step(40);
    EXPECT_TRUE(life->hurt);
    Step();
    EXPECT_FALSE(life->hurt);
}

TEST_F(HeroLife, DeathRespawnsAtTheLastCheckpointOnTheSeventyFirstUpdate)
{
    hero->transform->localPosition = glm::vec3(-5.0f, 1.0f, 0.25f);
    // Run again after the move, so the life component starts from the new position.
    life->Initialize();
    Engine::GameObject* first = Thing("flag1", "checkpoint", {10.0f, 2.0f});
    Engine::GameObject* second = Thing("flag2", "checkpoint", {20.0f, 3.0f});
    Engine::GameObject* bare = Thing("flag3", "checkpoint", {30.0f, 4.0f});
    auto* flag = dynamic_cast<Engine::Sprite*>(first->FindComponent("Sprite"));
    // Attached before the checkpoint component is added, because that component has to find the
    // animation in order to pause it. Loop starts at 1 to show that the contact sets it to 0.
    flag->animation = std::make_unique<Engine::Animation>();
    flag->animation->loop = 1;
    first->AddComponent("checkpoint_logic_comp");
    second->AddComponent("checkpoint_logic_comp");
    ASSERT_EQ(flag->animation->paused, 1) << "the flag waits";

    Collide(first, hero);
    // x and y come from the checkpoint, z stays the hero's own 0.25, so the respawn does not
    // change its depth.
    EXPECT_EQ(life->respawnPosition, glm::vec3(10.0f, 2.0f, 0.25f));
    EXPECT_EQ(flag->animation->paused, 0) << "the flag plays once";
    EXPECT_EQ(flag->animation->loop, 0);
    // This mark is what uses a checkpoint up. The reload test clears it to make the same flag
    // count a second time.
    EXPECT_TRUE(dynamic_cast<checkpoint_logic_comp*>(first->FindComponent("checkpoint_logic_comp"))->activated);
    Collide(second, hero);
    EXPECT_EQ(life->respawnPosition, glm::vec3(20.0f, 3.0f, 0.25f));
    Collide(first, hero);
    EXPECT_EQ(life->respawnPosition, glm::vec3(20.0f, 3.0f, 0.25f)) << "an older checkpoint does not pull back";
    Collide(bare, hero);
    EXPECT_EQ(life->respawnPosition, glm::vec3(20.0f, 3.0f, 0.25f)) << "a checkpoint needs its component";

    life->currentLife = 5;
    // Contact with the boss kills.
    Collide(Thing("boss", "boss"), hero);
    ASSERT_TRUE(life->dead);
    Step();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PlimDie2"), 1);
    // With the step before it this makes 70 updates. The hero lies where it died up to then, and
    // the 71st revives it, moves it and fills its life.
    Step(69);
    EXPECT_TRUE(life->dead);
    EXPECT_EQ(hero->transform->localPosition, glm::vec3(-5.0f, 1.0f, 0.25f));
    Step();
    EXPECT_FALSE(life->dead);
    EXPECT_EQ(hero->transform->localPosition, glm::vec3(20.0f, 3.0f, 0.25f));
    EXPECT_EQ(life->currentLife, 100);
    // Checked again at the end, since the death sound must not repeat during the wait.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PlimDie2"), 1);
    EXPECT_FALSE(Application::restartRequest) << "only the second world's levels restart";
}

// States 5 to 8 index the names above: 5 and 6 are levels of the first world, 7 and 8 of the
// second. The restart comes on top of the normal respawn and does not replace it.
TEST_F(HeroLife, DyingInTheSecondWorldAlsoRestartsTheLevel)
{
    GameStateManager::stateNames = {"MenuLevel", "SelectLevel", "OptionsLevel", "CreditsLevel", "TutorialLevel",
                                    "1_1_Level", "1_2_Level", "2_1_Level", "2_2_Level"};
    for (int state : {5, 6, 7, 8})
    {
        SCOPED_TRACE(state);
        // Static, so a request left by the case before would make the check pass or fail wrongly.
        Application::restartRequest = false;
        GameStateManager::currentState = state;
        Revive();
        life->dead = true;
        Step(71);
        EXPECT_FALSE(life->dead) << "the hero respawns as well";
        EXPECT_EQ(Application::restartRequest, state >= 7);
    }
}

TEST_F(HeroLife, ALevelReloadedByADeathStartsTheHeroAtTheLastCheckpointReached)
{
    GameStateManager::stateNames = {"MenuLevel", "SelectLevel", "OptionsLevel", "CreditsLevel", "TutorialLevel",
                                    "1_1_Level", "1_2_Level", "2_1_Level", "2_2_Level"};
    GameStateManager::currentState = 8;
    Application::restartRequest = false;
    const glm::vec3 start(-5.0f, 1.0f, 0.25f);
    // Stands in for loading the level: the hero is put at the place the level gives it, then the
    // life component starts up and may move it to a remembered checkpoint.
    const auto reload = [&] {
        hero->transform->localPosition = start;
        life->Initialize();
    };
    reload();
    // The first round dies without having touched a checkpoint, so the reload must not move the
    // hero.
    life->dead = true;
    Step(71);
    ASSERT_TRUE(Application::restartRequest);
    reload();
    EXPECT_EQ(hero->transform->localPosition, start) << "no checkpoint reached: the level's start";

    Engine::GameObject* flag = Thing("flag", "checkpoint", {10.0f, 2.0f});
    flag->AddComponent("checkpoint_logic_comp");
    Collide(flag, hero);
    life->dead = true;
    Step(71);
    reload();
    // Initialize has moved the hero away from the start and made the checkpoint its respawn point
    // again, so a further death leads there too.
    EXPECT_EQ(hero->transform->localPosition, glm::vec3(10.0f, 2.0f, 0.25f));
    EXPECT_EQ(life->respawnPosition, glm::vec3(10.0f, 2.0f, 0.25f));
    reload();
    EXPECT_EQ(hero->transform->localPosition, start) << "taken once";

    auto* fresh = dynamic_cast<checkpoint_logic_comp*>(flag->FindComponent("checkpoint_logic_comp"));
    ASSERT_NE(fresh, nullptr);
    // The flag was used up above; cleared, it counts once more and there is something to remember
    // again.
    fresh->activated = false;
    Collide(flag, hero);
    life->dead = true;
    Step(71);
    // The death happened in state 8 but the load happens in state 7. The remembered checkpoint
    // belongs to its level and must not be applied here.
    GameStateManager::currentState = 7;
    reload();
    EXPECT_EQ(hero->transform->localPosition, start) << "another level starts at its own start";
    Application::restartRequest = false;
}

TEST_F(HeroLife, WaterKillsWithASplashThatIsNeverSaved)
{
    Engine::TextureLoader::LoadAnimations();
    hero->transform->localPosition = glm::vec3(3.0f, -4.0f, 0.5f);
    life->Initialize();
    Engine::GameObject* water = Thing("lake", "kill");
    Collide(water, hero);
    EXPECT_TRUE(life->dead);
    Step();
    Engine::GameObject* splash = GameStateManager::FindObjectByName("splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->transform->localPosition, glm::vec3(3.0f, 3.0f, 0.5f));
    EXPECT_EQ(splash->transform->localScale, glm::vec3(4.0f, 4.0f, 0.0f));
    EXPECT_EQ(splash->tag, "splash");
    EXPECT_TRUE(splash->transient);
    const auto listed = EditorTools::FilterObjects(GameStateManager::objects, "", "splash");
    EXPECT_EQ(listed, std::vector<Engine::GameObject*>{splash}) << "the editor lists it by its tag";
    EXPECT_TRUE(EditorTools::IsPickable(splash));

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hero_splash_level.json";
    ASSERT_TRUE(GameStateManager::SaveLevel(file.string()));
    Json::Value saved;
    ASSERT_TRUE(Engine::ParseJsonFile(file.string(), saved));
    EXPECT_FALSE(saved.isMember("splash"));
    EXPECT_TRUE(saved.isMember("player"));
    std::filesystem::remove(file);

    auto* sprite = dynamic_cast<Engine::Sprite*>(splash->FindComponent("Sprite"));
    const bool animated = sprite && sprite->animation && sprite->animation->record;
    ASSERT_TRUE(animated) << "the splash plays \"splash_anim\" of the animation list";
    for (int frame = 0; frame < 400 && IsLive(splash); ++frame)
    {
        EXPECT_LT(sprite->animation->frame, 15);
        Step();
    }
    EXPECT_FALSE(IsLive(splash)) << "the splash ends with its sheet";
    EXPECT_EQ(life->splashState, 0);
    EXPECT_EQ(CountLive("splash"), 0);
}

// The keyboard stance lasts as long as the key is held, while a press on the pad gives it for a
// single frame. Locked input suppresses it even with the key down.
TEST_F(HeroLife, RechargeHoldsWhileSIsDownAndOnePadFramePerPress)
{
    Hold(SDL_SCANCODE_S);
    Step(3);
    EXPECT_TRUE(recharge->activateRecharge);
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), "PlimRecharge"), 1);
    Hold(SDL_SCANCODE_S, false);
    Step();
    EXPECT_FALSE(recharge->activateRecharge);

    PlugController();
    InputManager::padPressed[SDL_CONTROLLER_BUTTON_B] = true;
    Step();
    EXPECT_TRUE(recharge->activateRecharge);
    Step();
    EXPECT_FALSE(recharge->activateRecharge);

    InputManager::inputLocked = true;
    Hold(SDL_SCANCODE_S);
    Step();
    EXPECT_FALSE(recharge->activateRecharge);
}

TEST_F(HeroLife, RechargeTakesAJellyOffEveryThirtyFirstFrameUntilTheRecount)
{
    Hold(SDL_SCANCODE_S);
    Step(30);
    // Set after the 30 frames and followed by a direct Update instead of a Step: in a whole frame
    // the shooter would count the live jellies and overwrite the number. That call is the 31st,
    // which takes one off and sets the counter back to 0.
    shoot->amout_of_sticky_bullets = 4;
    recharge->Update();
    EXPECT_EQ(recharge->counterToRecharge, 0);
    EXPECT_EQ(shoot->amout_of_sticky_bullets, 3);
    Step();
    EXPECT_EQ(shoot->amout_of_sticky_bullets, 0) << "the shooter counts the live jellies again";
}

// Both components write into the same JSON value, each under its own name, and are read back from
// their own section into a new object.
TEST_F(HeroLife, TableAndLifeRoundTripInKeyOrder)
{
    Json::Value json;
    handler->WriteJson(json);
    const Json::Value& table = json["playervsEnemiesEventHandler"];
    ASSERT_EQ(table.size(), 8u);
    playervsEnemiesEventHandler read;
    Engine::JsonCursor cursor(table);
    read.ReadJson(cursor);
    EXPECT_EQ(read.damageArmagedon, 16);
    EXPECT_EQ(read.damagePlimClone, 17);
    EXPECT_EQ(read.mushroomJumpForce, 22);

    life->respawnPosition = glm::vec3(1, 2, 3);
    life->WriteJson(json);
    player_life_system_comp lifeRead;
    Engine::JsonCursor lifeCursor(json["player_life_system_comp"]);
    lifeRead.ReadJson(lifeCursor);
    EXPECT_EQ(lifeRead.respawnPosition, glm::vec3(1, 2, 3));
    // The maximum of 100 comes back with the respawn position.
    EXPECT_EQ(lifeRead.maxLife, 100);
}
