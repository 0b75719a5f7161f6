#pragma once

// The spawning mother and her children, the mushroom and the critters, registered with
// the ObjectFactory under their type names.
void RegisterSpawnerAndCritterComponents();
void UnregisterSpawnerAndCritterComponents();
