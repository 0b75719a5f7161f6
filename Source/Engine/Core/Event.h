#pragma once

namespace Engine
{
    class GameObject;

    // Base of everything sent through the EventDispatcher; dispatched by dynamic type.
    class Event
    {
    public:
        virtual ~Event() = default;
    };

    // Raised by the collision pass for each touching pair.
    class CollisionEvent : public Event
    {
    public:
        CollisionEvent(GameObject* a, GameObject* b) : first(a), second(b) {}
        GameObject* first = nullptr;
        GameObject* second = nullptr;
    };

    // What a logic component receives: the object it touched.
    class Collision : public Event
    {
    public:
        explicit Collision(GameObject* touched) : other(touched) {}
        GameObject* other = nullptr;
    };
}
