// Parallax scrolling of world-camera layers, the facing-driven parallax, and the two
// triggers that move sprites between layers and switch layers on and off.
#include "WorldFixture.h"

#include "Engine/Core/JsonReaders.h"
#include "Game/Cameras/player_facing.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/World/ChangeLayer.h"
#include "Game/World/OptimizationLayers.h"
#include "Game/World/ParallaxByLayers.h"
#include "Game/World/parallax_comp.h"
#include "Support/HeadlessGui.h"

#include <imgui.h>
#include <json/json.h>

namespace
{
    // A world camera with one object drawn in each of the layers 1..layerCount-1
    // (every new object is drawn in layer 0 as well), and a walking hero.
    class LayeredLevel : public WorldFixture
    {
    protected:
        // The objects go into drawn in ascending layer order from layer 1, so the object of layer
        // n sits at drawn[n - 1]; XOf, ObjectActive and Off index it that way. With layerCount 8
        // the objects take layers 1 to 7 and the camera has to end up with 8 layers, layer 0
        // included. The toggle tests depend on that exact count.
        void MakeLayers(int layerCount)
        {
            camera = WorldCamera();
            for (int layer = 1; layer < layerCount; ++layer)
                drawn.push_back(Drawn("Layer" + std::to_string(layer), layer));
            ASSERT_EQ(int(camera->layers.size()), layerCount);
        }

        // x of the object drawn in `layer` (1..).
        float XOf(int layer) const { return drawn[layer - 1]->owner->transform->localPosition.x; }

        // Also fills in movement, so it has to run before Walking, which dereferences it. The hero
        // starts at x 5; the respawn test builds its checkpoint arithmetic on that.
        Engine::GameObject* Hero()
        {
            Engine::GameObject* hero = Player({5, 0});
            hero->AddComponent("player_movement_comp");
            movement = Find<player_movement_comp>(hero, "player_movement_comp");
            return hero;
        }

        // The hero walked since its last position sample.
        void Walking(float facing)
        {
            movement->moving = true;
            movement->facing = facing;
            // Places the last sample one unit behind the hero: at x 5 facing right it becomes 4,
            // facing left 6. Position and sample have to differ, because a hero that is flagged as
            // moving but still stands on its sample scrolls nothing.
            movement->lastSampleX = movement->transform->localPosition.x - facing;
        }

        // Null until MakeLayers has run.
        Engine::Camera* camera = nullptr;
        // Index is layer - 1, since layer 0 gets no entry here.
        std::vector<Engine::Sprite*> drawn;
        // Null until Hero has run; a test may leave it so when it needs no walking hero.
        player_movement_comp* movement = nullptr;
    };
}

// What counts is the first three slots of LayerWorking, not the first three usable values: a
// negative slot is skipped and no later one takes its place.
TEST_F(LayeredLevel, ParallaxScrollsOnlyItsFirstThreeNonNegativeLayers)
{
    MakeLayers(8);
    Hero();
    Engine::GameObject* parallax = Thing("Parallax", "dummy");
    parallax->AddComponent("ParallaxByLayers");
    auto* layers = Find<ParallaxByLayers>(parallax, "ParallaxByLayers");
    // Slots 0 to 2 hold 2, -1 and 4, so layers 2 and 4 scroll. Layer 7 is named in slots 3 and 4
    // and has to stay at 0, which shows that those slots are not used for scrolling.
    const int working[5] = {2, -1, 4, 7, 7};
    std::copy(working, working + 5, layers->LayerWorking);
    layers->Speed = 0.5f;

    Walking(1.0f);
    layers->Update();
    for (int layer = 1; layer < 8; ++layer)
        EXPECT_FLOAT_EQ(XOf(layer), layer == 2 || layer == 4 ? 0.5f : 0.0f) << "layer " << layer;
    // The layers stand at 0.5 from the walk to the right; two updates of -0.5 bring them to -0.5.
    // The sample is not renewed in between, so the second update scrolls just like the first.
    Walking(-1.0f);
    layers->Update();
    layers->Update();
    EXPECT_FLOAT_EQ(XOf(2), -0.5f) << "walking left scrolls the other way";
    EXPECT_FLOAT_EQ(XOf(4), -0.5f);
}

// Follows one layer at speed 0.5 through deaths at the start, after a checkpoint and after a
// second visit to that checkpoint. The layer has to return to a remembered position, not to one
// computed from the hero's x, since scroll and distance walked need not match.
TEST_F(LayeredLevel, ARespawnPutsTheLayersBackWhereTheyStoodWhenTheHeroWasLastThere)
{
    MakeLayers(2);
    Engine::GameObject* hero = Hero();
    hero->AddComponent("player_life_system_comp");
    auto* life = Find<player_life_system_comp>(hero, "player_life_system_comp");
    // The same x at which Hero() places the hero, so the walk begins on the respawn point.
    life->respawnPosition = glm::vec3(5.0f, 0.0f, 0.0f);
    Engine::GameObject* parallax = Thing("Parallax", "dummy");
    parallax->AddComponent("ParallaxByLayers");
    auto* layers = Find<ParallaxByLayers>(parallax, "ParallaxByLayers");
    const int working[5] = {1, -1, -1, -1, -1};
    std::copy(working, working + 5, layers->LayerWorking);
    layers->Speed = 0.5f;

    // A reference, so that the lambdas below move the hero itself by assigning to it.
    float& heroX = hero->transform->localPosition.x;
    // Every step scrolls by the speed, however far the hero got in it.
    const auto walk = [&](float facing, int steps, float stepLength = 1.0f) {
        for (int i = 0; i < steps; ++i)
        {
            // The hero moves before Walking is called, because Walking derives the sample from the
            // new position. Each pass then scrolls by 0.5, whether the step was 1 or 0.5 long.
            heroX += facing * stepLength;
            Walking(facing);
            layers->Update();
        }
        movement->moving = false;
    };
    // What the life system does: the hero dies, and comes back at its respawn point.
    const auto dieAndComeBack = [&] {
        // The first update sees a dead hero away from the respawn point, the second a living hero
        // back on it. Both are needed for the component to notice the change from dead to alive.
        life->dead = true;
        heroX += 3.0f; // still sinking where it died
        layers->Update();
        heroX = life->respawnPosition.x;
        life->dead = false;
        // With the sample 3 units behind, this looks like a walk to the right and would scroll by
        // another 0.5. The exact values expected after each death show that the respawn update
        // restores without adding that step.
        movement->moving = true; // a key still held
        movement->lastSampleX = heroX - 3.0f;
        layers->Update();
        movement->moving = false;
    };

    // Lets the component see the hero standing on its respawn point while the layer is at 0, the
    // position the deaths before the checkpoint have to bring back.
    layers->Update();
    // Six steps take the hero from x 5 to 11 and the layer to 6 * 0.5 = 3.
    walk(1.0f, 6);
    ASSERT_FLOAT_EQ(XOf(1), 3.0f);
    dieAndComeBack();
    EXPECT_FLOAT_EQ(XOf(1), 0.0f) << "back at the start";
    // Repeated so that an error left by one respawn would add up and show in the check after the
    // loop.
    for (int death = 0; death < 3; ++death)
    {
        walk(1.0f, 6);
        dieAndComeBack();
    }
    EXPECT_FLOAT_EQ(XOf(1), 0.0f) << "however often it dies";

    // A checkpoint at x 9 touched: the layers stood at 2 there.
    walk(1.0f, 4);
    // Four steps from x 5 have brought the hero to 9 and the layer to 2. The respawn point moves
    // under the standing hero, and the next update sees it there.
    life->respawnPosition.x = 9.0f;
    layers->Update();
    // On to x 14 with the layer at 4.5; the death has to bring it back to 2.
    walk(1.0f, 5);
    dieAndComeBack();
    EXPECT_FLOAT_EQ(XOf(1), 2.0f);

    // Walked back and slowly up to it again, then on: where they last stood at x 9 counts.
    walk(-1.0f, 2);
    // Two steps back leave the hero at x 7 and the layer at 1. Four half steps then cover the 2
    // units to x 9 but scroll four times, so the layer is at 3 there instead of 2.
    walk(1.0f, 4, 0.5f);
    // Ends at x 13 with the layer at 5. The respawn has to give 3, the value of the latest visit
    // to x 9, and not the 2 of the first one.
    walk(1.0f, 4);
    ASSERT_FLOAT_EQ(XOf(1), 5.0f);
    dieAndComeBack();
    EXPECT_FLOAT_EQ(XOf(1), 3.0f);
}

// Two ways of standing still: the moving flag is off, or it is on while the position equals the
// last sample, as when a key is held without getting anywhere.
TEST_F(LayeredLevel, AHeroThatStandsStillScrollsNothing)
{
    MakeLayers(3);
    Hero();
    Engine::GameObject* parallax = Thing("Parallax", "dummy");
    parallax->AddComponent("ParallaxByLayers");
    auto* layers = Find<ParallaxByLayers>(parallax, "ParallaxByLayers");
    layers->LayerWorking[0] = 1;
    // The first three slots are the ones that scroll, so setting these two to -1 leaves layer 1 as
    // the sole one at work.
    layers->LayerWorking[1] = layers->LayerWorking[2] = -1;
    layers->Speed = 1.0f;

    movement->moving = false;
    layers->Update();
    Walking(1.0f);
    // Overrides the sample that Walking has just put one unit behind the hero.
    movement->lastSampleX = movement->transform->localPosition.x; // the last sample is here
    layers->Update();
    EXPECT_FLOAT_EQ(XOf(1), 0.0f);
}

// The update without a hero has to be harmless and must not settle the search for good. The final
// 0.25 is one step of the speed, so the earlier update added nothing.
TEST_F(LayeredLevel, ParallaxStartedBeforeTheHeroFindsItLater)
{
    MakeLayers(2);
    Engine::GameObject* parallax = Thing("Parallax", "dummy");
    parallax->AddComponent("ParallaxByLayers");
    auto* layers = Find<ParallaxByLayers>(parallax, "ParallaxByLayers");
    layers->LayerWorking[0] = 1;
    layers->LayerWorking[1] = layers->LayerWorking[2] = -1;
    layers->Speed = 0.25f;
    layers->Update(); // no hero yet: nothing happens
    Hero();
    Walking(1.0f);
    layers->Update();
    EXPECT_FLOAT_EQ(XOf(1), 0.25f);
}

// Raises the facing event directly, with no hero and no call to Update, so whatever moves here was
// moved by the two listeners. The layer shifts by speed times facing, 2 * -1 = -2 per event, and
// the drifting object by factor times facing.
TEST_F(LayeredLevel, FacingEventsScrollAndMoveUntilTheirListenersShutDown)
{
    MakeLayers(2);
    Engine::GameObject* parallax = Thing("Parallax", "dummy");
    parallax->AddComponent("ParallaxByLayers");
    auto* layers = Find<ParallaxByLayers>(parallax, "ParallaxByLayers");
    layers->LayerWorking[0] = 1;
    layers->LayerWorking[1] = layers->LayerWorking[2] = -1;
    layers->Speed = 2.0f;
    Engine::GameObject* drifting = Thing("Drift", "dummy", {10, 0});
    drifting->AddComponent("parallax_comp");
    auto* drift = Find<parallax_comp>(drifting, "parallax_comp");

    player_facing left(-1.0f);
    Engine::EventDispatcher::TriggerEvent(&left);
    EXPECT_FLOAT_EQ(XOf(1), -2.0f);
    EXPECT_FLOAT_EQ(drifting->transform->localPosition.x, 10.0f) << "a factor of 0 moves nothing";

    // 10 + 3 * -1 gives the 7 expected below, while the same event takes the layer from -2 to -4.
    drift->factor = 3.0f;
    Engine::EventDispatcher::TriggerEvent(&left);
    EXPECT_FLOAT_EQ(drifting->transform->localPosition.x, 7.0f);

    // After the level both are out of the dispatcher.
    GameStateManager::DestroyObject(parallax);
    GameStateManager::DestroyObject(drifting);
    // The frame after the destruction comes before the last event. The layer's own object is still
    // there, so its x can show that the event no longer scrolls: it stays at the -4 of the first
    // two events.
    Step();
    Engine::EventDispatcher::TriggerEvent(&left);
    EXPECT_FLOAT_EQ(XOf(1), -4.0f);
}

// All five slots survive the file, including the two that take no part in scrolling. The list is
// stored as an object keyed by the slot number, hence the string "4" in the lookup.
TEST(ParallaxFile, LayersAndSpeedRoundTrip)
{
    ParallaxByLayers written;
    const int working[5] = {3, -1, 6, 0, 9};
    std::copy(working, working + 5, written.LayerWorking);
    written.Speed = 0.015f;
    Json::Value sections;
    written.WriteJson(sections);
    const Json::Value& me = sections["ParallaxByLayers"];
    EXPECT_EQ(me["LayerWorking"]["4"].asInt(), 9);
    EXPECT_TRUE(me["Speed"].isDouble());

    ParallaxByLayers read;
    Engine::JsonCursor it(me);
    read.ReadJson(it);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(read.LayerWorking[i], working[i]) << i;
    EXPECT_FLOAT_EQ(read.Speed, 0.015f);
}

namespace
{
    // The hero drawn in layer 3 at depth 0.5, and a layer switch beside it.
    class LayerSwitch : public LayeredLevel
    {
    protected:
        // The starting layer 3 and depth 0.5 differ from the trigger's 1 and 2, so a switch and
        // its undoing can be told apart. MakeLayers comes first, so that both layers exist. The
        // trigger's target is left at its default, "player".
        void SetUp() override
        {
            LayeredLevel::SetUp();
            MakeLayers(4);
            hero = Player();
            hero->transform->localPosition.z = 0.5f;
            sprite = Find<Engine::Sprite>(hero, "Sprite");
            GraphicsManager::SetRenderLayer(3, 0, sprite);
            trigger = Area("Bridge", "dummy", {0, 0}, {4, 4});
            trigger->AddComponent("ChangeLayer");
            change = Find<ChangeLayer>(trigger, "ChangeLayer");
            change->layer = 1;
            change->z = 2.0f;
        }

        // Looks in the camera's own list for this sprite. The tests check it along with
        // sprite->Layer, because the number and the list have to change together.
        bool InLayer(int layer) const
        {
            const auto& list = camera->layers[layer];
            return std::find(list.begin(), list.end(), sprite) != list.end();
        }

        Engine::GameObject* hero = nullptr;
        Engine::Sprite* sprite = nullptr;
        Engine::GameObject* trigger = nullptr;
        ChangeLayer* change = nullptr;
    };
}

TEST_F(LayerSwitch, UntouchedItChangesNothing)
{
    // 100 frames of 16 ms are 1600 ms, well past the second after which a touched trigger restores
    // its values.
    Step(100);
    EXPECT_EQ(sprite->Layer, 3);
    EXPECT_TRUE(InLayer(3));
    EXPECT_FLOAT_EQ(hero->transform->localPosition.z, 0.5f);
}

TEST_F(LayerSwitch, AOneFrameContactIsUndoneASecondLater)
{
    Collide(hero, trigger);
    EXPECT_EQ(sprite->Layer, 1);
    EXPECT_TRUE(InLayer(1));
    EXPECT_FALSE(InLayer(3));
    EXPECT_FLOAT_EQ(hero->transform->localPosition.z, 2.0f);
    // 62 frames are 992 ms; the first update after 1000 ms puts the old values back.
    Step(62);
    EXPECT_EQ(sprite->Layer, 1);
    // The 63rd frame brings the time to 1008 ms.
    Step();
    EXPECT_EQ(sprite->Layer, 3);
    EXPECT_TRUE(InLayer(3));
    EXPECT_FALSE(InLayer(1));
    EXPECT_FLOAT_EQ(hero->transform->localPosition.z, 0.5f);
}

// A contact saves what it finds before it writes its own values. The second contact finds the
// values of the first, so what gets restored a second later is layer 1 and depth 2, and the
// original 3 and 0.5 are gone.
TEST_F(LayerSwitch, ALongerContactMakesItsOwnValuesStick)
{
    Collide(hero, trigger);
    Step();
    Collide(hero, trigger); // finds layer 1 and z 2 and saves them
    EXPECT_EQ(change->savedLayer, 1);
    EXPECT_FLOAT_EQ(change->savedZ, 2.0f);
    Step(100);
    EXPECT_EQ(sprite->Layer, 1);
    EXPECT_FLOAT_EQ(hero->transform->localPosition.z, 2.0f);
}

TEST_F(LayerSwitch, OnlyTheTargetTagTriggersIt)
{
    Engine::GameObject* enemy = Thing("Blarg", "enemy");
    Collide(enemy, trigger);
    EXPECT_EQ(sprite->Layer, 3);
    // A contact that does not count must not start the clock either, or a restore would follow
    // later with values that were never saved.
    EXPECT_FALSE(change->restoreClock.IsStarted());
}

namespace
{
    // A trigger that switches world-camera layers; each layer's object carries one
    // more component whose active flag shows what the trigger did.
    class LayerToggle : public LayeredLevel
    {
    protected:
        // The added RigidBody is a witness: its active flag shows whether the trigger reached the
        // objects of a layer and not just the layer's own flag.
        void Build(int layerCount)
        {
            MakeLayers(layerCount);
            for (Engine::Sprite* s : drawn)
                s->owner->AddComponent("RigidBody");
            hero = Player();
            trigger = Area("Gate", "dummy", {0, 0}, {4, 4});
            trigger->AddComponent("OptimizationLayers");
            toggle = Find<OptimizationLayers>(trigger, "OptimizationLayers");
        }

        bool ObjectActive(int layer) const
        {
            return drawn[layer - 1]->owner->FindComponent("RigidBody")->active;
        }

        // Clears the layer's flag as well as the components, because the trigger passes over a
        // layer whose flag is already on and would leave its objects asleep.
        void Off(int layer)
        {
            camera->layerActive[layer] = false;
            for (const auto& entry : drawn[layer - 1]->owner->components)
                entry.second->active = false;
        }

        Engine::GameObject* hero = nullptr;
        Engine::GameObject* trigger = nullptr;
        OptimizationLayers* toggle = nullptr;
    };
}

// The enable list is walked by position and the walk ends once the position exceeds the camera's
// layer count, here 8. A -1, the unknown layer 40 and the repeated 7 do no harm on the way.
TEST_F(LayerToggle, EnablePassStopsPastTheLayerCountAndSkipsUnknownLayers)
{
    Build(8);
    for (int layer = 1; layer < 8; ++layer)
        Off(layer);
    // Positions 0..8 are read; position 9 (layer 6) is past the 8 layers.
    const int enable[13] = {-1, 1, 2, 3, 40, 4, 5, 7, 7, 6, -1, -1, -1};
    std::copy(enable, enable + 13, toggle->EnableLayer);
    // Would switch layer 1 off again if the disable pass ran. Layer 1 is also in the enable list,
    // so finding it on at the end shows that the pass was not reached.
    toggle->DisableLayer[0] = 1;
    toggle->PlayerLayer = 2;
    Collide(hero, trigger);

    for (int layer : {1, 2, 3, 4, 5, 7})
    {
        EXPECT_TRUE(camera->layerActive[layer]) << "layer " << layer;
        EXPECT_TRUE(ObjectActive(layer)) << "layer " << layer;
    }
    EXPECT_FALSE(camera->layerActive[6]) << "its entry stands past the layer count";
    EXPECT_FALSE(ObjectActive(6));
    EXPECT_TRUE(camera->layerActive[1]) << "the disable pass was not reached";
    EXPECT_EQ(Find<Engine::Sprite>(hero, "Sprite")->Layer, 2) << "the hero moved to its layer";
}

TEST_F(LayerToggle, WithEnoughLayersTheDisablePassSwitchesLayersAndTheirObjectsOff)
{
    // The lists have 13 slots, so 13 layers let the enable walk run to its end and the disable
    // pass follows. With the 8 layers of the test before, it does not.
    Build(13);
    toggle->DisableLayer[0] = 5;
    toggle->DisableLayer[1] = 99; // names no layer
    toggle->DisableLayer[2] = 5;  // already off by then
    Collide(hero, trigger);
    EXPECT_FALSE(camera->layerActive[5]);
    EXPECT_FALSE(ObjectActive(5));
    // drawn[4] is the object of layer 5. Its sprite is checked beside the RigidBody to show that
    // the pass is not limited to one kind of component.
    EXPECT_FALSE(Find<Engine::Sprite>(drawn[4]->owner, "Sprite")->active) << "every component of the object";
    EXPECT_TRUE(ObjectActive(4));
    EXPECT_TRUE(camera->layerActive[4]);
}

// Being switched on is what wakes the objects: layer 2 goes from off to on and its RigidBody
// wakes, while layer 1 was on all along and its sleeping RigidBody stays asleep.
TEST_F(LayerToggle, EnablingALayerWakesComponentsSwitchedOffElsewhere)
{
    Build(4);
    Off(2);
    toggle->EnableLayer[0] = 2;
    // An already active layer is left alone, even if its objects sleep.
    drawn[0]->owner->FindComponent("RigidBody")->active = false;
    toggle->EnableLayer[1] = 1;
    Collide(hero, trigger);
    EXPECT_TRUE(camera->layerActive[2]);
    EXPECT_TRUE(ObjectActive(2));
    EXPECT_FALSE(ObjectActive(1));
}

TEST_F(LayerToggle, OnlyAHeroWithASpriteTriggersIt)
{
    Build(4);
    Off(2);
    toggle->EnableLayer[0] = 2;
    Engine::GameObject* enemy = Thing("Blarg", "enemy");
    Collide(enemy, trigger);
    EXPECT_FALSE(camera->layerActive[2]);
    // The same hero with the same tag, now lacking its sprite, has to leave layer 2 off just as
    // the enemy did.
    hero->RemoveComponent("Sprite");
    Collide(hero, trigger);
    EXPECT_FALSE(camera->layerActive[2]);
}

TEST(LayerToggleInspector, OffersEveryEntryOfBothLists)
{
    StartHeadlessGui(ImVec2(800, 4000));

    // The height the inspector takes with both lists folded or unfolded.
    OptimizationLayers toggle;
    const auto heightOf = [&](bool unfolded) {
        ImGui::NewFrame();
        ImGui::SetNextWindowSize(ImVec2(600, 3900));
        ImGui::Begin("Component Manager Window");
        for (const char* node : {"Enabled Layers", "Disable Layers"})
            ImGui::GetStateStorage()->SetInt(ImGui::GetID(node), unfolded ? 1 : 0);
        const float top = ImGui::GetCursorPosY();
        toggle.Inspect();
        const float height = ImGui::GetCursorPosY() - top;
        const float row = ImGui::GetFrameHeightWithSpacing();
        ImGui::End();
        ImGui::EndFrame();
        return height / row;
    };
    const float folded = heightOf(false);
    const float unfolded = heightOf(true);
    ImGui::DestroyContext();
    // One input row per entry, in each of the two lists.
    EXPECT_FLOAT_EQ(unfolded - folded, 2.0f * OptimizationLayers::Slots);
    EXPECT_EQ(OptimizationLayers::Slots, 13);
}

TEST(LayerToggleFile, TwelveEntriesAreSavedUnlessTheLastIsSetAndWhatIsSavedReadsBack)
{
    const struct
    {
        const char* what;
        int lastEnable, lastDisable;
        unsigned saved;
    } cases[] = {
        {"the last entry empty: a file of twelve", -1, -1, 12},
        {"the last enable entry set", 7, -1, 13},
        {"the last disable entry set", -1, 9, 13},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OptimizationLayers written;
        for (int i = 0; i < OptimizationLayers::Slots - 1; ++i)
        {
            written.EnableLayer[i] = i;
            written.DisableLayer[i] = 20 + i;
        }
        written.EnableLayer[12] = c.lastEnable;
        written.DisableLayer[12] = c.lastDisable;
        written.PlayerLayer = 4;
        Json::Value sections;
        written.WriteJson(sections);
        Json::Value& me = sections["OptimizationLayers"];
        ASSERT_EQ(me["EnableLayer"].size(), c.saved);
        ASSERT_EQ(me["DisableLayer"].size(), c.saved);

        OptimizationLayers read;
        Engine::JsonCursor it(me);
        read.ReadJson(it);
        for (int i = 0; i < OptimizationLayers::Slots; ++i)
        {
            EXPECT_EQ(read.EnableLayer[i], written.EnableLayer[i]) << i;
            EXPECT_EQ(read.DisableLayer[i], written.DisableLayer[i]) << i;
        }
        EXPECT_EQ(read.PlayerLayer, 4);
    }
}

TEST(LayerToggleFile, EntriesPastThirteenAreIgnored)
{
    Json::Value me;
    for (int i = 0; i < 20; ++i)
    {
        me["DisableLayer"].append(i);
        me["EnableLayer"].append(i);
    }
    me["PlayerLayer"] = 2;
    OptimizationLayers read;
    Engine::JsonCursor it(me);
    read.ReadJson(it);
    EXPECT_EQ(read.EnableLayer[12], 12);
    EXPECT_EQ(read.PlayerLayer, 2);
}

TEST(ChangeLayerFile, LayerAndDepthRoundTripAndTheTargetIsNotSaved)
{
    ChangeLayer written;
    written.layer = 6;
    written.z = -1.5f;
    // Differs from the default "player", so a target that slipped into the file would show up
    // after reading.
    written.target = "Blarg";
    Json::Value sections;
    written.WriteJson(sections);
    const Json::Value& me = sections["ChangeLayer"];
    EXPECT_FALSE(me.isMember("target"));
    ChangeLayer read;
    Engine::JsonCursor it(me);
    read.ReadJson(it);
    EXPECT_EQ(read.layer, 6);
    EXPECT_FLOAT_EQ(read.z, -1.5f);
    EXPECT_EQ(read.target, "player");
}
