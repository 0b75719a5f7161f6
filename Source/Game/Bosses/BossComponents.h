#pragma once

// The bosses' component types, each under its class name (called by the game's
// component registry at start-up and exit).
void RegisterBossComponents();
void UnregisterBossComponents();
