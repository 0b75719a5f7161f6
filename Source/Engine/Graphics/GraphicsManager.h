#pragma once
#include <glm/glm.hpp>
#include <string>

namespace Engine
{
    class ATransformComp;
    class Camera;
    class DebugRenderer;
    class Mesh;
    class Sprite;
}

// The renderer: one world camera (Space 0), one HUD camera (Space 1), the camera
// used for pointer picking and aiming, the debug lines and the shared unit quad.
// Renderables enter camera layers only through SetRenderLayer. Cameras are not
// owned; the debug renderer and the quad are, until Shutdown.
class GraphicsManager
{
public:
    // The highest render layer a renderable may ask for; larger (or negative)
    // indices from files or the editor are clamped into 0..MaxRenderLayer.
    static constexpr int MaxRenderLayer = 99;

    // Registers the graphics creators, makes the window and GL context, the debug
    // renderer, the default textures and the unit quad. False without a window.
    static bool Initialize();
    // The 13 graphics types (tests that load levels without a window use them too).
    static void RegisterCreators();
    // GL state and GLEW; false (with one line) on failure.
    static bool InitOpenGL();
    // Deletes every GL object while the context exists, then closes the window.
    static void Shutdown();

    static void RenderCamera(Engine::Camera* camera, bool drawDebug = true);
    static void SetRenderLayer(int layer, int space, Engine::Sprite* renderable);
    static void RegisterCamera(Engine::Camera* camera);
    // Makes the world or the HUD camera current by the name of its object.
    static void SetCurrentCamera(const std::string& objectName);

    // Orthographic: `scale` world units across, the height following the window's aspect.
    static glm::mat4 ProjectionMatrix(float scale, int windowWidth, int windowHeight);
    // Turn by minus the object's local z rotation after moving by minus its local position.
    static glm::mat4 ViewMatrix(const Engine::ATransformComp& transform);
    // A layer index in range; an index out of range prints one line and is clamped.
    static int CheckedLayer(int layer);

    static Engine::Camera* worldCamera;
    static Engine::Camera* hudCamera;
    static Engine::Camera* currentCamera;
    static Engine::DebugRenderer* debugRenderer;
    static Engine::Mesh* defaultMesh;
    static bool vsync;
    // True while a GL context exists and GL may be called.
    static bool glReady;
};

// Reports every pending GL error as "GL_<NAME> - file:line" on standard output. The
// same error from the same place is printed once, and again (with its count) each time
// the count reaches 100, 1000, 10000, ...: a fault in a draw call costs a line, not a
// line a frame. `file` is __FILE__, reported from the repository's root on
// ("Source/Engine/...").
void CheckGLError(const char* file, int line);
// How often CheckGLError met errors at that place (as __FILE__ and __LINE__ give it).
long GLErrorCount(const char* file, int line);
// Forgets every count (tests start from none).
void ForgetGLErrors();
// Every check names the place it is made.
#define CHECK_GL_ERROR() CheckGLError(__FILE__, __LINE__)
