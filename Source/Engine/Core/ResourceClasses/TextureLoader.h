#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
    class Texture;
    class Shader;
}

// One sprite-sheet animation of the animation list.
struct AnimationData
{
    int firstFrame = 0;
    // Frames per row of the sheet.
    int columns = 1;
    // The frame after which the animation wraps or finishes.
    int lastFrame = 0;
    // Read and kept; nothing plays by it.
    float value = 0.0f;
    std::string name;
    // The sheet, registered in the loader under the animation's name.
    Engine::Texture* texture = nullptr;
    // Rows of the sheet; playback starts on the top one.
    int rows = 1;
};

namespace Engine
{
    // The one registry of named textures, sprite-sheet animation records and shaders.
    // Lookups are linear and exact; the first entry of a name wins. Owns everything
    // it lists; GL objects are released by the graphics manager's Shutdown while the
    // context exists, the records at exit.
    class TextureLoader
    {
    public:
        // Decodes and uploads the image unless a texture of that name exists (even
        // with another path). Failure prints one line naming the file and why, and
        // registers nothing.
        static void Load(const std::string& path, const std::string& name);
        // As Load, but gives back the texture (an existing one of that name, or none
        // when the image cannot be decoded).
        static Texture* LoadNamed(const std::string& path, const std::string& name);
        // Takes the first texture of that name out of the list, else the first shader.
        // The object stays alive (sprites may still point at it) until exit; its
        // decoded size no longer counts against the image memory budget.
        static void Unload(const std::string& name);
        static void Clear();

        static Texture* FindTexture(const std::string& name);
        static Shader* FindShader(const std::string& name);
        static AnimationData* FindAnimation(const std::string& name);

        static void LoadShaders();
        static void LoadAnimations();
        // Every entry of a texture list: LoadNamed(first member, second member).
        static void LoadTexturesFromFile(const std::string& listPath);
        // Writes "Texture1".."TextureN"; of several textures of one name only the last.
        static bool SaveTextureList();

        // Deletes every GL texture and program while the context still exists.
        static void ReleaseGL();

        static std::vector<std::unique_ptr<Texture>> textures;
        static std::vector<std::unique_ptr<AnimationData>> animations;
        static std::vector<std::unique_ptr<Shader>> shaders;

        // The resource list files (tests point them elsewhere).
        static std::string shaderListPath;
        static std::string animationListPath;
        static std::string textureListPath;
    };
}
