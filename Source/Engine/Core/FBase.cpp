/*
 * Defines the one name string that the base GetName returns.
 */
#include "Engine/Core/FBase.h"

namespace Engine
{
    const std::string FBase::typeName = "Engine::FBase";
}
