// Events by dynamic type, handlers per event type, and the collision listener.
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/ObjectFactory.h"

#include <gtest/gtest.h>

using Engine::EventDispatcher;
using Engine::GameObject;

namespace
{
    // Shared log of the listeners and logic components below. Entries stand in call order, so
    // comparing the whole vector checks who was called, how often and in what sequence.
    std::vector<std::string> heard;

    struct Ping : Engine::Event
    {
        int value = 0;
    };
    // Carries no data; a second event type is enough to show that subscriptions and handlers for
    // one type leave the other alone.
    struct Pong : Engine::Event
    {
    };

    // Ignores the event it is given, so one instance can be subscribed under any type; the label
    // tells instances of this class apart in the log.
    struct Recorder : Engine::Listener
    {
        explicit Recorder(std::string label) : name(std::move(label)) {}
        void HandleEvent(Engine::Event*) override { heard.push_back(name); }
        std::string name;
    };

    // A listener that routes through handlers, as game components do.
    struct Routed : Engine::Listener, Engine::EventHandler
    {
        // Both bases have a HandleEvent, so the call must be qualified: without the prefix this
        // override would call itself without end.
        void HandleEvent(Engine::Event* e) override { EventHandler::HandleEvent(e); }
        void First(Ping* p) { heard.push_back("first " + std::to_string(p->value)); }
        void Second(Ping* p) { heard.push_back("second " + std::to_string(p->value)); }
    };

    class Events : public ::testing::Test
    {
    protected:
        void SetUp() override { heard.clear(); }
    };
}

TEST_F(Events, DispatchGoesToTheSubscribersOfTheEventsOwnTypeInOrder)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<Recorder*, const std::type_info*>> subscriptions;
        std::vector<std::string> expected;
    };
    Recorder a("a"), b("b");
    // Matching is on the exact dynamic type: a listener under Engine::Event does not hear a Ping,
    // though Ping derives from it. Duplicates are kept, so subscribing a twice logs "a" twice.
    const Case cases[] = {
        {"no subscribers", {}, {}},
        {"one", {{&a, &typeid(Ping)}}, {"a"}},
        {"two in order", {{&b, &typeid(Ping)}, {&a, &typeid(Ping)}}, {"b", "a"}},
        {"subscribed twice", {{&a, &typeid(Ping)}, {&a, &typeid(Ping)}}, {"a", "a"}},
        {"other type only", {{&a, &typeid(Pong)}}, {}},
        {"base type only", {{&a, &typeid(Engine::Event)}}, {}},
    };
    for (const Case& c : cases)
    {
        heard.clear();
        for (const auto& s : c.subscriptions)
            EventDispatcher::Subscribe(s.first, *s.second);
        Ping ping;
        EventDispatcher::TriggerEvent(&ping);
        EXPECT_EQ(heard, c.expected) << c.what;
        // The dispatcher's subscriptions outlast a case. One left behind would add its label to
        // the next case's log and, after the test, point at a Recorder that no longer exists.
        for (const auto& s : c.subscriptions)
            EventDispatcher::Unsubscribe(s.first, *s.second);
    }
}

TEST_F(Events, UnsubscribeRemovesThatListenerNotAnotherOfItsClass)
{
    Recorder first("first"), second("second");
    EventDispatcher::Subscribe<Ping>(&first);
    EventDispatcher::Subscribe<Ping>(&second);
    // Takes out the later of two listeners of one class. Removal by class could drop the earlier
    // one and leave "second" in the log.
    EventDispatcher::Unsubscribe<Ping>(&second);
    EventDispatcher::Unsubscribe<Pong>(&first); // never subscribed there: nothing

    Ping ping;
    EventDispatcher::TriggerEvent(&ping);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});

    heard.clear();
    EventDispatcher::Unsubscribe<Ping>(&first);
    EventDispatcher::Unsubscribe<Ping>(&first); // a second time: nothing
    EventDispatcher::TriggerEvent(&ping);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Events, FirstRegisteredHandlerWinsAndSeesTheEventAsItsOwnType)
{
    Routed routed;
    routed.RegisterHandler(&routed, &Routed::First);
    // Takes a Ping as First does, so it competes for the same event type; the single entry
    // expected below shows that it is not called as well.
    routed.RegisterHandler(&routed, &Routed::Second);
    EventDispatcher::Subscribe<Ping>(&routed);
    EventDispatcher::Subscribe<Pong>(&routed);

    Ping ping;
    // A value other than the default 0 proves that the handler reads the event that was sent.
    ping.value = 42;
    EventDispatcher::TriggerEvent(&ping);
    Pong pong; // subscribed, but no handler for it: ignored
    EventDispatcher::TriggerEvent(&pong);
    EXPECT_EQ(heard, std::vector<std::string>{"first 42"});

    EventDispatcher::Unsubscribe<Ping>(&routed);
    EventDispatcher::Unsubscribe<Pong>(&routed);
}

namespace
{
    // Logic components that write down each collision they receive.
    struct Feeler : Engine::ILogic
    {
        void OnEvent(Engine::Event* e) override
        {
            // Gives null for an event that is not a Collision; the log then shows "?" instead of
            // reading through a null pointer.
            auto* hit = dynamic_cast<Engine::Collision*>(e);
            heard.push_back(owner->name + "." + Label() + " touched " + (hit && hit->other ? hit->other->name : "?"));
            // Comes after the logging because a reaction may destroy an object or remove a
            // component, while the entry needs the names of both objects.
            React();
        }
        virtual std::string Label() const { return "feeler"; }
        virtual void React() {}
    };
    struct Sensor : Feeler
    {
        std::string Label() const override { return "sensor"; }
    };
    // Destroys the object it touched, as a bullet handler does.
    struct Killer : Feeler
    {
        std::string Label() const override { return "killer"; }
        // Looks its target up by name, not through the event, so a test using it needs a live
        // object called "A".
        void React() override { GameStateManager::DestroyObject(GameStateManager::FindObjectByName("A")); }
    };
    // Takes its "Sensor" sibling off the object.
    struct Remover : Feeler
    {
        std::string Label() const override { return "remover"; }
        void React() override { owner->RemoveComponent("Sensor"); }
    };
    // Not an ILogic, so it has no OnEvent to call; delivery has to pass over it.
    struct Plain : Engine::Component
    {
    };

    class Collisions : public Events
    {
    protected:
        void SetUp() override
        {
            // This override replaces the base one, so the log is emptied only through this call.
            Events::SetUp();
            ObjectFactory::Register<GameObject>("GameObject");
            ObjectFactory::Register<Feeler>("Feeler");
            ObjectFactory::Register<Sensor>("Sensor");
            ObjectFactory::Register<Killer>("Killer");
            ObjectFactory::Register<Remover>("Remover");
            ObjectFactory::Register<Plain>("Plain");
            // A mark left over from an earlier test would cut deliveries short after the first
            // component.
            GameStateManager::objectListChanged = false;
        }
        void TearDown() override
        {
            GameStateManager::objects.clear();
            GameStateManager::pendingDestroy.clear();
            GameStateManager::objectListChanged = false;
            // Runs last, once neither list refers to an object any more.
            Engine::ReleaseDeferred();
        }

        // A live object with the given components, in that order.
        GameObject* Make(const std::string& name, const std::vector<std::string>& components)
        {
            GameObject* o = GameStateManager::NewObjectRecord();
            o->name = name;
            // Components are created by registered class name, and the order given here is the
            // order in which the tests expect them to be called.
            for (const std::string& c : components)
                o->AddComponentClone(c);
            GameStateManager::objects.push_back(o);
            return o;
        }

        void Collide(GameObject* first, GameObject* second)
        {
            // The event is a local, so delivery has to be complete when TriggerEvent returns.
            Engine::CollisionEvent event(first, second);
            EventDispatcher::TriggerEvent(&event);
        }
    };
}

TEST_F(Collisions, SecondObjectHearsFirstThenTheFirstAndPlainOrInactiveDoNotMatter)
{
    GameObject* a = Make("A", {"Feeler"});
    // Plain sits between two logic components to show that delivery skips it and goes on, rather
    // than stopping there.
    GameObject* b = Make("B", {"Sensor", "Plain", "Feeler"});
    b->FindComponent("Feeler")->SetActive(false); // inactive logic still hears collisions

    Collide(a, b);
    EXPECT_EQ(heard, (std::vector<std::string>{"B.sensor touched A", "B.feeler touched A", "A.feeler touched B"}));
}

TEST_F(Collisions, DestroyingAnObjectStopsTheRestOfTheDelivery)
{
    GameObject* a = Make("A", {"Feeler"});
    GameObject* b = Make("B", {"Killer", "Feeler"});

    // B is the second object, so its Killer hears first and destroys A. Of three possible entries
    // only one is logged: B's own Feeler is cut off as well as A's.
    Collide(a, b);
    EXPECT_EQ(heard, std::vector<std::string>{"B.killer touched A"});
    EXPECT_TRUE(GameStateManager::objectListChanged);

    // While the mark stands (until the collision pass clears it), each collision
    // reaches only the first component of the second object.
    heard.clear();
    GameObject* c = Make("C", {"Feeler", "Sensor"});
    // C is now the second object: its Feeler is called, then the mark silences its Sensor and both
    // components of B, so Killer does not run again.
    Collide(b, c);
    EXPECT_EQ(heard, std::vector<std::string>{"C.feeler touched B"});
}

TEST_F(Collisions, ComponentRemovedDuringTheDeliveryIsNotCalled)
{
    GameObject* a = Make("A", {"Feeler"});
    GameObject* b = Make("B", {"Remover", "Sensor"});

    // Removing a component, unlike destroying an object, does not end the delivery: the Sensor
    // drops out, but A's Feeler still gets its turn.
    Collide(a, b);
    EXPECT_EQ(heard, (std::vector<std::string>{"B.remover touched A", "A.feeler touched B"}));
}
