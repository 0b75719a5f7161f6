#pragma once

// Every game component type, registered with the ObjectFactory under its type name.
void RegisterGameComponents();
void UnregisterGameComponents();
