/*
 * Remembers the bound program and texture and skips GL calls that would bind them again.
 */
#include "Engine/Graphics/GLState.h"

namespace Engine::GLState
{
    namespace
    {
        // Separate flags are needed because 0 is itself a valid binding, so no id can mean
        // "unknown".
        bool known = false;
        GLuint program = 0;
        GLuint texture = 0;
        bool textureKnown = false;
    }

    void UseProgram(GLuint wanted)
    {
        if (known && program == wanted)
            return;
        glUseProgram(wanted);
        program = wanted;
        known = true;
    }

    void BindTexture(GLuint wanted)
    {
        if (textureKnown && texture == wanted)
            return;
        glBindTexture(GL_TEXTURE_2D, wanted);
        texture = wanted;
        textureKnown = true;
    }

    void Forget()
    {
        known = textureKnown = false;
    }
}
