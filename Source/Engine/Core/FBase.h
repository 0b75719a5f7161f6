#pragma once
#include <string>

namespace Json { class Value; }

namespace Engine
{
    class JsonCursor;

    // Root of every engine object. The virtual destructor lets owners delete
    // components through base pointers.
    class FBase
    {
    public:
        virtual ~FBase() = default;

        // The same name for every class; identity comes from factory type names.
        virtual std::string GetName() const { return typeName; }
        virtual void Initialize() {}
        virtual void Update() {}
        virtual void Draw() {}
        virtual void Shutdown() {}
        virtual void ReadJson(JsonCursor& member) {}
        virtual void WriteJson(Json::Value& json) {}

        static const std::string typeName;
    };
}
