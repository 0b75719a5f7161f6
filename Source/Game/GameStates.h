#pragma once

// Creates the game's screens and levels and registers them in state-index order.
void RegisterGameStates();
