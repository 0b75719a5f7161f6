#pragma once
#include "Engine/Core/FBase.h"

namespace Engine
{
    // Makes one concrete type for the ObjectFactory.
    class ICreator
    {
    public:
        virtual ~ICreator() = default;
        virtual FBase* Create() = 0;
    };

    template <typename T>
    class TCreator : public ICreator
    {
    public:
        FBase* Create() override { return new T(); }
    };
}
