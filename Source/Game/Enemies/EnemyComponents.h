#pragma once

// The enemies' component types, each under its class name (called by the game's
// component registry at start-up and exit).
void RegisterEnemyComponents();
void UnregisterEnemyComponents();
