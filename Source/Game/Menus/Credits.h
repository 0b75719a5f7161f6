#pragma once
#include "Engine/Core/ILogic.h"

// A trigger: touched by an object tagged "GoMainMenu", it asks to go back to the menu.
class Credits : public Engine::ILogic
{
public:
    void OnEvent(Engine::Event* event) override;
    void WriteJson(Json::Value& json) override;
};
