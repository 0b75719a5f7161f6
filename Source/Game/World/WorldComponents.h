#pragma once

// The camera follow and camera effects, parallax and layer switching, lore pictures
// and checkpoints, registered with the ObjectFactory by type name.
void RegisterWorldComponents();
void UnregisterWorldComponents();
