/*
 * Routes raised events to listeners by exact dynamic type, and turns collision events into calls
 * on game logic. TriggerEvent looks up the type's listeners; the collision listener passes the
 * event through its own handler table to OnCollision, which walks both objects' components. The
 * subscriber table is shared by the whole program, and the collision listener joins it during
 * static initialisation.
 */
#include "Engine/Core/EventDispatcher.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentSnapshot.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ILogic.h"

#include <algorithm>

namespace Engine
{
    void EventHandler::HandleEvent(Event* event)
    {
        if (!event)
            return;
        // The key is the one RegisterHandler builds from the handler's event type, so only an
        // exact match is found and the cast in MemberFunctionHandler holds. An event with no
        // handler is dropped.
        auto found = handlers.find(typeid(*event).name());
        if (found != handlers.end())
            found->second->Call(event);
    }

    std::map<std::type_index, std::vector<Listener*>>& EventDispatcher::Subscribers()
    {
        // Built on first use: the collision listener's constructor calls this, so the table is
        // finished before the listener is and outlives it at exit, when the listener unsubscribes.
        static std::map<std::type_index, std::vector<Listener*>> subscribers;
        return subscribers;
    }

    void EventDispatcher::Subscribe(Listener* listener, const std::type_info& eventType)
    {
        Subscribers()[std::type_index(eventType)].push_back(listener);
    }

    void EventDispatcher::Unsubscribe(Listener* listener, const std::type_info& eventType)
    {
        auto found = Subscribers().find(std::type_index(eventType));
        if (found == Subscribers().end())
            return;
        auto& list = found->second;
        auto it = std::find(list.begin(), list.end(), listener);
        if (it != list.end())
            list.erase(it);
    }

    void EventDispatcher::TriggerEvent(Event* event)
    {
        if (!event)
            return;
        auto found = Subscribers().find(std::type_index(typeid(*event)));
        if (found == Subscribers().end())
            return;
        // By index: a handler may subscribe or unsubscribe while it runs.
        auto& list = found->second;
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->HandleEvent(event);
    }

    bool EventDispatcher::OnlyListener(const std::type_info& eventType, const Listener* listener)
    {
        auto found = Subscribers().find(std::type_index(eventType));
        return found != Subscribers().end() && found->second.size() == 1 && found->second[0] == listener;
    }

    unsigned long CollisionListener::deliveries = 0;

    CollisionListener::CollisionListener()
    {
        EventDispatcher::Subscribe<CollisionEvent>(this);
        RegisterHandler(this, &CollisionListener::OnCollision);
    }

    CollisionListener::~CollisionListener()
    {
        EventDispatcher::Unsubscribe<CollisionEvent>(this);
    }

    CollisionListener& CollisionListener::Instance()
    {
        static CollisionListener listener;
        return listener;
    }

    namespace
    {
        // The listener is in place before main runs, after the dispatcher it subscribes to.
        [[maybe_unused]] CollisionListener& startupListener = CollisionListener::Instance();

        // False when a handler destroyed an object: the rest of this collision is dropped.
        bool Deliver(GameObject* to, GameObject* other)
        {
            // A missing receiver counts as delivered, so the other object still gets its call.
            if (!to)
                return true;
            const ComponentSnapshot present(to->components);
            for (size_t i = 0; i < present.Size(); ++i)
            {
                // A handler may have removed a sibling; it is not called once gone.
                auto* logic = to->StillHolds(i, present[i]) ? dynamic_cast<ILogic*>(present[i]) : nullptr;
                if (logic)
                {
                    Collision collision(other);
                    ++CollisionListener::deliveries;
                    logic->OnEvent(&collision);
                }
                // Checked before the next component is looked at, since `to` itself may be gone.
                if (GameStateManager::objectListChanged)
                    return false;
            }
            return true;
        }
    }

    void CollisionListener::OnCollision(CollisionEvent* event)
    {
        // For an event of A and B, B's logic hears of A first; A hears of B only if that left the
        // object list unchanged.
        if (Deliver(event->second, event->first))
            Deliver(event->first, event->second);
    }
}
