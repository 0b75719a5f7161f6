#pragma once
#include "Engine/Core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Engine
{
    // Something that receives events from the dispatcher.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void HandleEvent(Event* event) = 0;
    };

    class HandlerFunction
    {
    public:
        virtual ~HandlerFunction() = default;
        virtual void Call(Event* event) = 0;
    };

    template <typename T, typename E>
    class MemberFunctionHandler : public HandlerFunction
    {
    public:
        using Method = void (T::*)(E*);
        MemberFunctionHandler(T* target, Method method) : object(target), function(method) {}
        void Call(Event* event) override { (object->*function)(static_cast<E*>(event)); }

    private:
        T* object;
        Method function;
    };

    // Routes each event type to the member function registered for it.
    class EventHandler
    {
    public:
        virtual ~EventHandler() = default;

        // The first registration for an event type wins.
        template <typename T, typename E>
        void RegisterHandler(T* object, void (T::*method)(E*))
        {
            const std::string key = typeid(E).name();
            if (handlers.find(key) == handlers.end())
                handlers[key] = std::make_unique<MemberFunctionHandler<T, E>>(object, method);
        }

        void HandleEvent(Event* event);

    private:
        std::map<std::string, std::unique_ptr<HandlerFunction>> handlers;
    };

    // Hands every raised event to the listeners subscribed to its dynamic type.
    class EventDispatcher
    {
    public:
        static void Subscribe(Listener* listener, const std::type_info& eventType);
        // Removes exactly this listener (once) from the type's list.
        static void Unsubscribe(Listener* listener, const std::type_info& eventType);
        static void TriggerEvent(Event* event);
        // True when `listener` is the only one subscribed to the type.
        static bool OnlyListener(const std::type_info& eventType, const Listener* listener);

        template <typename E>
        static void Subscribe(Listener* listener) { Subscribe(listener, typeid(E)); }
        template <typename E>
        static void Unsubscribe(Listener* listener) { Unsubscribe(listener, typeid(E)); }

    private:
        static std::map<std::type_index, std::vector<Listener*>>& Subscribers();
    };

    // Turns each CollisionEvent into OnEvent calls on both objects' logic components:
    // the second object's first, then the first's; a destroyed object stops delivery.
    class CollisionListener : public Listener, public EventHandler
    {
    public:
        CollisionListener();
        ~CollisionListener() override;
        void HandleEvent(Event* event) override { EventHandler::HandleEvent(event); }
        void OnCollision(CollisionEvent* event);

        static CollisionListener& Instance();
        // Counts the OnEvent calls made, so the collision pass knows when game code ran.
        static unsigned long deliveries;
    };
}
