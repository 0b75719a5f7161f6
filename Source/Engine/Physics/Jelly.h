#pragma once
#include "Engine/Core/Component.h"

namespace Engine
{
    // Turns its object into a soft-body jelly when it is initialised: the sprite goes,
    // a Blob, a dynamic RigidBody, a BoxCollider and the blob's textured outline
    // come. Nothing is saved or read; it stays on the object with no further effect.
    class Jelly : public Component
    {
    public:
        void Initialize() override;
    };

    // As Jelly but without the outline and without resetting the blob's gravity: the
    // hero's jelly shot adds its own renderable.
    class JellyNoRenderable : public Component
    {
    public:
        void Initialize() override;
    };
}
