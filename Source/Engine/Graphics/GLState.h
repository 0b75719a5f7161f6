#pragma once
#include <GL/glew.h>

// The program and texture the GL context has bound, so a layer of sprites with one
// shader and one texture sets each once. Anything that binds behind our back (the
// editor GUI) is followed by Forget.
namespace Engine::GLState
{
    void UseProgram(GLuint program);
    void BindTexture(GLuint texture);
    // The next calls bind whatever the context holds now.
    void Forget();
}
