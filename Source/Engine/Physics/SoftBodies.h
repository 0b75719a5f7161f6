#pragma once

// Registers "Blob", "Jelly" and "JellyNoRenderable".
void RegisterBlobCreators();
// Steps every live blob once.
void UpdateBlobs();
