#pragma once
// The soft-body entry points of the frame loop and start-up.
#include "Engine/Physics/Blob/Blob.h"

// Registers "Blob", "Jelly" and "JellyNoRenderable" and clears the debug drawing.
void RegisterBlobCreators();
// Per play frame, after the rigid bodies: Ctrl+J flips the blob debug drawing, then
// every blob of BlobList takes one step.
void UpdateBlobs();
