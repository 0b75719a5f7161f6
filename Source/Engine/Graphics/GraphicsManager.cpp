#include "Engine/Graphics/GraphicsManager.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/BlobRenderable.h"
#include "Engine/Graphics/Components/Light.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/Components/MiniParticle.h"
#include "Engine/Graphics/Components/ParticlesGraphics.h"
#include "Engine/Graphics/Components/Shader.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/DebugRenderer.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>

Engine::Camera* GraphicsManager::worldCamera = nullptr;
Engine::Camera* GraphicsManager::hudCamera = nullptr;
Engine::Camera* GraphicsManager::currentCamera = nullptr;
Engine::DebugRenderer* GraphicsManager::debugRenderer = nullptr;
Engine::Mesh* GraphicsManager::defaultMesh = nullptr;
bool GraphicsManager::vsync = false;
bool GraphicsManager::glReady = false;

namespace
{
    constexpr float NearPlane = 0.1f;
    constexpr float FarPlane = 1000.0f;

    // Registered in this order by Initialize and removed by Shutdown.
    const char* const GraphicsTypes[] = {"Texture", "Mesh", "Shader", "Sprite", "Light", "Animation",
                                         "Viewport", "DebugRenderer", "Camera", "SkeletonRenderable",
                                         "ParticlesGraphics", "MiniParticle", "BlobRenderable"};

    // The textures every level may use without loading them (file, name).
    const char* const DefaultTextures[][2] = {
        {".\\Resources\\Textures\\Default.png", "Default"},
        {".\\Resources\\Textures\\DefaultParticle.png", "DefaultParticle"},
        {".\\Resources\\Textures\\jelly.png", "jelly"},
        {".\\Resources\\Textures\\Menu\\Cursor.png", "cursor"},
        {".\\Resources\\Textures\\mira.png", "mira"},
    };

    const char* GLErrorName(GLenum error)
    {
        switch (error)
        {
        case GL_INVALID_ENUM: return "INVALID_ENUM";
        case GL_INVALID_VALUE: return "INVALID_VALUE";
        case GL_INVALID_OPERATION: return "INVALID_OPERATION";
        case GL_OUT_OF_MEMORY: return "OUT_OF_MEMORY";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "INVALID_FRAMEBUFFER_OPERATION";
        default: return "";
        }
    }

    // The repository's root as this file's own name shows it, so that other files'
    // names are reported from there on whatever folder the build ran in.
    std::string RootPrefix()
    {
        const std::string self = __FILE__;
        const std::string tail = "Source/Engine/Graphics/GraphicsManager.cpp";
        if (self.size() >= tail.size() && self.compare(self.size() - tail.size(), tail.size(), tail) == 0)
            return self.substr(0, self.size() - tail.size());
        return "";
    }

    std::string ShortFileName(const char* file)
    {
        static const std::string root = RootPrefix();
        const std::string name = file ? file : "";
        return !root.empty() && name.compare(0, root.size(), root) == 0 ? name.substr(root.size()) : name;
    }

    // Errors met so far, by place and kind.
    std::map<std::tuple<std::string, int, GLenum>, long>& GLErrorsSeen()
    {
        static std::map<std::tuple<std::string, int, GLenum>, long> seen;
        return seen;
    }

    bool IsPowerOfTen(long n)
    {
        while (n >= 10 && n % 10 == 0)
            n /= 10;
        return n == 1;
    }
}

void CheckGLError(const char* file, int line)
{
    if (!GraphicsManager::glReady)
        return;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
    {
        const std::string name = ShortFileName(file);
        const long count = ++GLErrorsSeen()[std::make_tuple(name, line, error)];
        if (count == 1)
            std::printf("GL_%s - %s:%d\n", GLErrorName(error), name.c_str(), line);
        else if (count >= 100 && IsPowerOfTen(count))
            std::printf("GL_%s - %s:%d (%ld times so far)\n", GLErrorName(error), name.c_str(), line, count);
    }
}

long GLErrorCount(const char* file, int line)
{
    const std::string name = ShortFileName(file);
    long total = 0;
    for (const auto& [place, count] : GLErrorsSeen())
        if (std::get<0>(place) == name && std::get<1>(place) == line)
            total += count;
    return total;
}

void ForgetGLErrors()
{
    GLErrorsSeen().clear();
}

// The names must match GraphicsTypes, or Shutdown would leave a creator registered.
void GraphicsManager::RegisterCreators()
{
    ObjectFactory::Register<Engine::Texture>("Texture");
    ObjectFactory::Register<Engine::Mesh>("Mesh");
    ObjectFactory::Register<Engine::Shader>("Shader");
    ObjectFactory::Register<Engine::Sprite>("Sprite");
    ObjectFactory::Register<Engine::Light>("Light");
    ObjectFactory::Register<Engine::Animation>("Animation");
    ObjectFactory::Register<Engine::Viewport>("Viewport");
    ObjectFactory::Register<Engine::DebugRenderer>("DebugRenderer");
    ObjectFactory::Register<Engine::Camera>("Camera");
    ObjectFactory::Register<Engine::SkeletonRenderable>("SkeletonRenderable");
    ObjectFactory::Register<Engine::ParticlesGraphics>("ParticlesGraphics");
    ObjectFactory::Register<Engine::MiniParticle>("MiniParticle");
    ObjectFactory::Register<Engine::BlobRenderable>("BlobRenderable");
}

// The order matters: creators come first because the factory calls below need them, and the window
// brings the context InitOpenGL works on. On failure `glReady` stays false, and Shutdown can still
// remove the creators and destroy the window.
bool GraphicsManager::Initialize()
{
    RegisterCreators();
    if (!Window::Create())
        return false;
    if (!InitOpenGL())
        return false;
    // Set before the textures load, because Texture::Upload throws its pixels away while this is
    // false.
    glReady = true;

    debugRenderer = dynamic_cast<Engine::DebugRenderer*>(ObjectFactory::Create("DebugRenderer"));
    for (const auto& texture : DefaultTextures)
        Engine::TextureLoader::Load(texture[0], texture[1]);
    defaultMesh = dynamic_cast<Engine::Mesh*>(ObjectFactory::Create("Mesh"));
    // Has no effect while GL_CULL_FACE is disabled, as InitOpenGL leaves it. Enabling culling with
    // this mode would discard every triangle, though lines would still draw.
    glCullFace(GL_FRONT_AND_BACK);
    return true;
}

bool GraphicsManager::InitOpenGL()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (glGetError() != GL_NO_ERROR)
    {
        std::printf("Error initializing OpenGL! %%s\n\n");
        return false;
    }
    // Makes GLEW fetch entry points that a core profile context does not list as extensions.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // GLEW built for GLX reports no display under EGL although it loaded everything.
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY)
    {
        std::fprintf(stderr, "Error: %s\n", reinterpret_cast<const char*>(glewGetErrorString(status)));
        return false;
    }
    glGetError(); // glewInit leaves GL_INVALID_ENUM behind on core profiles
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Plain alpha blending: a source pixel with alpha 0.25 adds a quarter of its colour to three
    // quarters of what is already there. It depends on drawing from back to front.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // The depth test is switched off next, so later draws cover earlier ones and layer order
    // decides what is on top. With the test enabled, GL_NEVER would reject every fragment.
    glDepthFunc(GL_NEVER);
    glDisable(GL_DEPTH_TEST);
    // Cameras clear and draw only inside their own viewport.
    glEnable(GL_SCISSOR_TEST);
    return true;
}

// GL objects go first, while the context exists, then the loader's lists, and the window last. The
// pointers are cleared so later calls see no camera, mesh or debug renderer.
void GraphicsManager::Shutdown()
{
    Engine::TextureLoader::Unload("Default");
    // The debug renderer and default mesh are created only after `glReady` is set, so there is
    // nothing to delete when it is false.
    if (glReady)
    {
        Engine::TextureLoader::ReleaseGL();
        delete debugRenderer;
        delete defaultMesh;
    }
    // Textures and shaders are of no use without the context they lived in.
    Engine::TextureLoader::Clear();
    debugRenderer = nullptr;
    defaultMesh = nullptr;
    worldCamera = hudCamera = currentCamera = nullptr;
    glReady = false;
    Window::Destroy();
    for (const char* type : GraphicsTypes)
        ObjectFactory::RemoveCreator(type);
}

// `scale` is the visible width in world units, and the height follows the window's shape. Scale 20
// in a 1600 x 900 window shows x from -10 to 10 and y from -5.625 to 5.625. The width must not be
// 0.
glm::mat4 GraphicsManager::ProjectionMatrix(float scale, int windowWidth, int windowHeight)
{
    const float w = scale / 2.0f;
    const float h = scale / 2.0f * float(windowHeight) / float(windowWidth);
    return glm::ortho(-w, w, -h, h, NearPlane, FarPlane);
}

// The inverse of the camera's placement: points are first moved by the negated position, then
// turned by the negated angle. It reads the local position and rotation, so a parent's transform
// has no part in it.
glm::mat4 GraphicsManager::ViewMatrix(const Engine::ATransformComp& transform)
{
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), -transform.localRotation.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::translate(turn, -transform.localPosition);
}

void GraphicsManager::RenderCamera(Engine::Camera* camera, bool drawDebug)
{
    // A camera on an object without a transform has no place to look from.
    if (!camera || !camera->transform)
        return;
    const glm::mat4 view = ViewMatrix(*camera->transform);
    const glm::mat4 projection = ProjectionMatrix(camera->ScaleModication, ScreenWidth, ScreenHeight);
    camera->Render(projection, view, drawDebug);
    // The HUD pass leaves the lines alone; clearing them there could empty them before the world
    // camera has drawn.
    if (!camera->isHud && drawDebug && debugRenderer && debugRenderer->enabled)
        debugRenderer->Clear();
}

// Out-of-range layers are reported and moved to the nearest end: -3 becomes 0, and anything above
// MaxRenderLayer becomes MaxRenderLayer.
int GraphicsManager::CheckedLayer(int layer)
{
    if (layer >= 0 && layer <= MaxRenderLayer)
        return layer;
    const int clamped = layer < 0 ? 0 : MaxRenderLayer;
    std::printf("Render layer %d is out of range 0..%d; using %d\n", layer, MaxRenderLayer, clamped);
    return clamped;
}

// Moves a sprite from its current camera to the layer and space given. Sprite::Initialize uses it
// for the first placement and the inspector for later moves.
void GraphicsManager::SetRenderLayer(int layer, int space, Engine::Sprite* renderable)
{
    if (!renderable)
        return;
    layer = CheckedLayer(layer);
    // Must be read before Space is overwritten below, or the sprite would be removed from the
    // wrong camera.
    Engine::Camera* previous = renderable->Space == 0 ? worldCamera : hudCamera;
    if (previous)
        previous->RemoveFromLayer(renderable);
    renderable->Space = space;
    renderable->Layer = layer;
    // A space other than 0 or 1 is stored, but the sprite joins no camera's layer.
    Engine::Camera* target = space == 0 ? worldCamera : space == 1 ? hudCamera : nullptr;
    if (target)
    {
        target->AddToLayer(layer, renderable);
        target->SortLayers();
    }
}

void GraphicsManager::RegisterCamera(Engine::Camera* camera)
{
    if (!camera)
        return;
    // Only the named slot is filled; a camera that changes Space stays in its old slot
    // too until another camera takes it or it shuts down.
    if (camera->Space == 0)
        worldCamera = camera;
    else if (camera->Space == 1)
        hudCamera = camera;
    else
        return;
    // The latest registered camera that is not a HUD becomes current, replacing an earlier choice
    // by SetCurrentCamera.
    if (!camera->isHud)
        currentCamera = camera;
}

// Looks only at the two registered cameras, the world one first. If neither owner has the name,
// the current camera stays.
void GraphicsManager::SetCurrentCamera(const std::string& objectName)
{
    if (worldCamera && worldCamera->owner && worldCamera->owner->GetName() == objectName)
        currentCamera = worldCamera;
    else if (hudCamera && hudCamera->owner && hudCamera->owner->GetName() == objectName)
        currentCamera = hudCamera;
}
