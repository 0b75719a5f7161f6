/*
 * Brings the program up; components and states are registered between Initialize and Run.
 */
#include "Engine/Core/Application.h"
#include "Game/GameComponents.h"
#include "Game/GameStates.h"

int main(int, char**)
{
    Application::Initialize();
    RegisterGameComponents();
    RegisterGameStates();
    Application::Run();
    UnregisterGameComponents();
    return 0;
}
