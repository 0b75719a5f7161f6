// Components by type name: adding, updating, shutting down, the factory behind them.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"

#include <gtest/gtest.h>

namespace
{
    struct Log
    {
        static std::vector<std::string> lines;
    };
    std::vector<std::string> Log::lines;

    struct Probe : Engine::Component
    {
        // One counter per callback lets a test tell which of them ran and how often, for example
        // that a paused update went to PausedUpdate and not to Update.
        int initializes = 0, updates = 0, pausedUpdates = 0;
        void Initialize() override { ++initializes; }
        void Update() override { ++updates; }
        void PausedUpdate() override { ++pausedUpdates; }
    };

    // Adds nothing but a type of its own, so a dynamic_cast to Derived tells it from a plain Probe
    // while a cast to Probe accepts both.
    struct Derived : Probe
    {
    };

    // Adds siblings while it initialises, as the hero's assembly component does.
    struct Assembler : Engine::Component
    {
        void Initialize() override
        {
            // These adds grow the owner's component list while the owner may still be walking it
            // in its own Initialize.
            for (const char* type : {"Probe", "Derived"})
                owner->AddComponent(type);
        }
    };

    // Shuts its own object down from its update, as a level load started by a button does.
    struct LevelLoader : Engine::Component
    {
        // Empties the owner's component list in the middle of the owner's Update loop, so that
        // loop must notice and stop.
        void Update() override { owner->Shutdown(); }
    };

    // A creator that is registered but yields no object. This is a different failure from a type
    // name with no creator at all, and AddComponent has to survive both.
    struct NullCreator : Engine::ICreator
    {
        Engine::FBase* Create() override { return nullptr; }
    };

    class Objects : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Registered again before each test because TearDown removes the names, and some tests
            // replace or remove creators themselves.
            ObjectFactory::Register<Probe>("Probe");
            ObjectFactory::Register<Derived>("Derived");
            ObjectFactory::Register<Assembler>("Assembler");
            ObjectFactory::Register<LevelLoader>("LevelLoader");
            ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
            ObjectFactory::RegisterCreator("Broken", new NullCreator());
            // The flag is static and outlives a test, so each one starts from the unpaused state.
            GameStateManager::paused = false;
        }
        void TearDown() override
        {
            for (const char* type : {"Probe", "Derived", "Assembler", "LevelLoader", "ATransformComp", "Broken"})
                ObjectFactory::RemoveCreator(type);
            // Components that were shut down stay allocated until this call, so it comes last,
            // after the test body has finished with its pointers.
            Engine::ReleaseDeferred();
        }
        // Looks up by the exact name "Probe" and gives null when there is none, so callers that
        // dereference the result must have added one first.
        Probe* ProbeOf(Engine::GameObject& o) { return dynamic_cast<Probe*>(o.FindComponent("Probe")); }
    };
}

TEST_F(Objects, AddComponentInitialisesOnceAndIgnoresADuplicate)
{
    Engine::GameObject o("o");
    o.AddComponent("Probe");
    Probe* first = ProbeOf(o);
    ASSERT_NE(first, nullptr);
    o.AddComponent("Probe");
    // The same pointer shows that the second add kept the existing component instead of replacing
    // it with a fresh one.
    EXPECT_EQ(ProbeOf(o), first);
    EXPECT_EQ(first->initializes, 1);
    EXPECT_EQ(o.components.size(), 1u);
    EXPECT_EQ(first->owner, &o);
}

TEST_F(Objects, UnknownOrFailingCreatorPrintsBothLinesAndChangesNothing)
{
    for (const char* type : {"NoSuchType", "Broken"})
    {
        Engine::GameObject o("o");
        testing::internal::CaptureStdout();
        o.AddComponent(type);
        const std::string out = testing::internal::GetCapturedStdout();
        // Compares the whole output, so both lines, their order and their line ends are fixed, and
        // nothing else may be printed.
        EXPECT_EQ(out, std::string("Error adding component: ") + type + "\nGameObject Function AddComponent\n");
        EXPECT_TRUE(o.components.empty());
    }
}

TEST_F(Objects, AfterRemoveCreatorTheTypeCanNoLongerBeAdded)
{
    ObjectFactory::Register<Probe>("Probe");
    ObjectFactory::Register<Derived>("Probe"); // replaces the first
    Engine::GameObject o("o");
    o.AddComponent("Probe");
    EXPECT_NE(dynamic_cast<Derived*>(o.FindComponent("Probe")), nullptr);

    ObjectFactory::RemoveCreator("Probe");
    EXPECT_EQ(ObjectFactory::FindCreator("Probe"), nullptr);
    ObjectFactory::RemoveCreator("Probe"); // a second removal does nothing
    Engine::GameObject other("other");
    testing::internal::CaptureStdout();
    other.AddComponent("Probe");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Error adding component: Probe"), std::string::npos);
}

TEST_F(Objects, FactoryListsTypeNamesInByteOrder)
{
    std::vector<std::string> names;
    for (const auto& entry : ObjectFactory::Creators())
        names.push_back(entry.first);
    // std::string compares by byte value, so upper-case letters sort before lower-case ones.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_LT(std::find(names.begin(), names.end(), "ATransformComp"), std::find(names.begin(), names.end(), "Probe"));
}

TEST_F(Objects, ComponentsAddedDuringInitializeAreInitialisedExactlyOnce)
{
    Engine::GameObject o("hero");
    Engine::JsonCursor none;
    o.AddComponentSerialized("Assembler", none); // as a level file would
    o.Initialize();
    ASSERT_EQ(o.components.size(), 3u);
    // AddComponent initialises a part at once, so the object's walk over its list must not
    // initialise the two new siblings again when it reaches them.
    EXPECT_EQ(ProbeOf(o)->initializes, 1);
    EXPECT_EQ(dynamic_cast<Derived*>(o.FindComponent("Derived"))->initializes, 1);
}

TEST_F(Objects, UpdateRunsActiveComponentsAndPausedUpdateWhilePaused)
{
    struct Case
    {
        bool active, paused;
        int updates, pausedUpdates;
    };
    // Columns are active, paused, then the expected counts. Row two, {true, true, 0, 1}, is an
    // active part while paused: PausedUpdate runs once and Update not at all. Inactive parts get
    // neither.
    const Case cases[] = {{true, false, 1, 0}, {true, true, 0, 1}, {false, false, 0, 0}, {false, true, 0, 0}};
    for (const Case& c : cases)
    {
        Engine::GameObject o("o");
        o.AddComponent("Probe");
        ProbeOf(o)->SetActive(c.active);
        GameStateManager::paused = c.paused;
        o.Update();
        EXPECT_EQ(ProbeOf(o)->updates, c.updates) << c.active << c.paused;
        EXPECT_EQ(ProbeOf(o)->pausedUpdates, c.pausedUpdates) << c.active << c.paused;
    }
    GameStateManager::paused = false;
}

TEST_F(Objects, UpdateStopsWhenAComponentShutsItsObjectDown)
{
    Engine::GameObject o("o");
    o.AddComponent("LevelLoader");
    o.AddComponent("Probe");
    // Taken before the update, because afterwards the list is empty and a lookup would find
    // nothing.
    Probe* probe = ProbeOf(o);
    o.Update();
    EXPECT_TRUE(o.components.empty());
    EXPECT_EQ(probe->updates, 0); // shut down, still allocated until the frame ends
}

TEST_F(Objects, GetComponentFindsDerivedTypesAndFindComponentIsExact)
{
    Engine::GameObject o("o");
    o.AddComponent("Derived");
    // The typed lookup accepts a Derived as a Probe, while the lookups by name below match neither
    // the base type nor another letter case.
    EXPECT_NE(o.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(o.FindComponent("Probe"), nullptr);
    EXPECT_EQ(o.FindComponent("derived"), nullptr);
    EXPECT_NE(o.FindComponent("Derived"), nullptr);
}

TEST_F(Objects, ShutdownEmptiesComponentsAndTransformButKeepsTheObject)
{
    Engine::GameObject o("o");
    o.AddComponent("ATransformComp");
    o.AddComponent("Probe");
    EXPECT_NE(o.transform, nullptr);
    o.Shutdown();
    EXPECT_TRUE(o.components.empty());
    EXPECT_EQ(o.transform, nullptr);
    EXPECT_EQ(o.name, "o");
}

TEST(ObjectNames, DefaultNameTakesTheIdOnlyInTheConstructor)
{
    // The counter is static, so setting it makes the ids predictable: the first object takes 41
    // and the next one 42.
    Engine::GameObject::objectCount = 41;
    Engine::GameObject a;
    EXPECT_EQ(a.name, "GameObject41");
    EXPECT_EQ(a.id, 41);
    // The bare default name is kept as it is here; only the constructor appends the id.
    a.SetName("GameObject");
    EXPECT_EQ(a.GetName(), "GameObject");
    Engine::GameObject b("player");
    EXPECT_EQ(b.name, "player");
    EXPECT_EQ(b.id, 42);
    EXPECT_EQ(b.tag, "dummy");
    // The qualified call bypasses virtual dispatch and reaches the base class's own version, which
    // reports a type name and not "player".
    EXPECT_EQ(static_cast<Engine::FBase&>(b).FBase::GetName(), "Engine::FBase");
}
