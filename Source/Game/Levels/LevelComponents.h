#pragma once

// The factory creators of the level decorations (props, hint holograms) and the two
// cutscenes, under their type names.
void RegisterLevelComponents();
void UnregisterLevelComponents();
