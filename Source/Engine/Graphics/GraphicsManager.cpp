#include "Engine/Graphics/GraphicsManager.h"

#include "Engine/Core/Window.h"
#include "Engine/Graphics/DebugRenderer.h"

#include <GL/glew.h>

#include <cstdio>

Engine::Camera* GraphicsManager::worldCamera = nullptr;
Engine::Camera* GraphicsManager::hudCamera = nullptr;
Engine::Camera* GraphicsManager::currentCamera = nullptr;
Engine::DebugRenderer* GraphicsManager::debugRenderer = nullptr;
bool GraphicsManager::vsync = false;
bool GraphicsManager::glReady = false;

bool GraphicsManager::Initialize()
{
    if (!Window::Create())
        return false;
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // GLEW on a core context may report an error while still loading everything.
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY)
    {
        std::printf("GLEW could not load OpenGL: %s\n", reinterpret_cast<const char*>(glewGetErrorString(status)));
        return false;
    }
    glGetError(); // glewInit leaves GL_INVALID_ENUM behind on core profiles
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    debugRenderer = new Engine::DebugRenderer();
    glReady = true;
    return true;
}

void GraphicsManager::RenderCamera(Engine::Camera* camera)
{
}

void GraphicsManager::Shutdown()
{
    delete debugRenderer;
    debugRenderer = nullptr;
    worldCamera = hudCamera = currentCamera = nullptr;
    glReady = false;
    Window::Destroy();
}
