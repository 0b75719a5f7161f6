#pragma once

// The clone's component types, each under its class name (called by the game's
// component registry at start-up and exit).
void RegisterCloneComponents();
void UnregisterCloneComponents();
