/*
 * Turns a collision with an object tagged "GoMainMenu" into a raised request flag; the level
 * change itself does not happen here.
 */
#include "Game/Menus/Credits.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"

#include <json/json.h>

namespace
{
    constexpr int GoToMenu = 0; // the first request: state 0, "MenuLevel"
}

void Credits::OnEvent(Engine::Event* event)
{
    // Other kinds of event give null here and are ignored.
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (collision && collision->other && collision->other->tag == "GoMainMenu")
        Application::goToRequests[GoToMenu] = true;
}

void Credits::WriteJson(Json::Value& json)
{
    json["Credits"] = 0;
}
