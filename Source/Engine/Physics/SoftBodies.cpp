#include "Engine/Physics/SoftBodies.h"

#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Physics/Jelly.h"

void RegisterBlobCreators()
{
    ObjectFactory::Register<Engine::Blob>("Blob");
    ObjectFactory::Register<Engine::Jelly>("Jelly");
    ObjectFactory::Register<Engine::JellyNoRenderable>("JellyNoRenderable");
    BlobList::debugDraw = false;
}

void UpdateBlobs()
{
    const Uint8* held = InputManager::keyboardState;
    if (!InputManager::inputLocked && held && (held[SDL_SCANCODE_LCTRL] || held[SDL_SCANCODE_RCTRL]) &&
        InputManager::keyReleased[SDL_SCANCODE_J])
        BlobList::debugDraw = !BlobList::debugDraw;
    // By index: the list does not change while blobs step, but stay safe if it grows.
    for (size_t i = 0; i < BlobList::blobs.size(); ++i)
        BlobList::blobs[i]->Step();
}
