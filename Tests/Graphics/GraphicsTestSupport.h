/*
 * Gives renderer tests their input files and a known engine state without a window. A test
 * typically makes a temporary folder, writes pictures, text or a level built as a JSON tree into
 * it, and passes those paths to the engine. The component creators are registered under the same
 * names that the object helper and the level sections use. The engine's object lists and cameras
 * are global and shared by all tests in the process, so they are reset between tests, while the
 * folder cleans up after itself when it goes out of scope.
 */
#pragma once
// Small images, list files and level files written into a temporary folder, and the
// engine pieces a renderer test needs without a window.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/Components/Shader.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace GraphicsTest
{
    // Channels run from 0 to 255. Which of them reach a file depends on the channel count given to
    // WritePng.
    struct Colour
    {
        uint8_t r, g, b, a;
    };

    // A fresh folder per test, removed afterwards.
    class TempFolder
    {
    public:
        TempFolder()
        {
            // Shared by all instances in the process, so each new folder gets the next number.
            static int counter = 0;
            // The process id keeps test programs running side by side apart, and the counter
            // separates folders within one process, as in plim_graphics_4321_0 and
            // plim_graphics_4321_1.
            path = std::filesystem::temp_directory_path() /
                   ("plim_graphics_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
            std::filesystem::create_directories(path);
        }
        ~TempFolder()
        {
            // With an error code remove_all reports failure through it instead of throwing, which
            // matters because an exception leaving a destructor ends the program.
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        // Only joins the name to the folder; nothing is created on disk.
        std::string File(const std::string& name) const { return (path / name).string(); }

        std::filesystem::path path;
    };

    inline void WriteText(const std::string& path, const std::string& text)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file can be read right after. Binary mode keeps line ends as given, and an existing
        // file is replaced.
        std::ofstream(path, std::ios::binary) << text;
    }

    // `pixel(x, y)` with y = 0 the top row of the picture.
    inline void WritePng(const std::string& path, int width, int height, int channels,
                         const std::function<Colour(int, int)>& pixel)
    {
        // Rows are packed without padding, matching the stride passed to the writer below. The
        // cast makes the multiplication run in size_t.
        std::vector<uint8_t> data(size_t(width) * height * channels);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const Colour c = pixel(x, y);
                const uint8_t all[4] = {c.r, c.g, c.b, c.a};
                uint8_t* out = &data[(size_t(y) * width + x) * channels];
                // One channel stores red as the grey value, and two store red and alpha. The loop
                // handles three, which drops alpha, and four; more than four would read past
                // `all`.
                if (channels == 1)
                    out[0] = c.r;
                else if (channels == 2)
                {
                    out[0] = c.r;
                    out[1] = c.a;
                }
                else
                    for (int k = 0; k < channels; ++k)
                        out[k] = all[k];
            }
        stbi_write_png(path.c_str(), width, height, channels, data.data(), width * channels);
    }

    inline void WriteSolidPng(const std::string& path, Colour colour, int width = 4, int height = 4)
    {
        // The colour is captured by value and the coordinates are ignored, so each pixel gets the
        // same four channels.
        WritePng(path, width, height, 4, [colour](int, int) { return colour; });
    }

    // The creators the renderer's components need, without opening a window.
    inline void RegisterHeadlessCreators()
    {
        ObjectFactory::Register<Engine::GameObject>("GameObject");
        ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
        ObjectFactory::Register<Engine::Texture>("Texture");
        ObjectFactory::Register<Engine::Mesh>("Mesh");
        ObjectFactory::Register<Engine::Shader>("Shader");
        ObjectFactory::Register<Engine::Sprite>("Sprite");
        ObjectFactory::Register<Engine::Animation>("Animation");
        ObjectFactory::Register<Engine::Viewport>("Viewport");
        ObjectFactory::Register<Engine::Camera>("Camera");
    }

    // Empties the global lists the renderer fills, so tests in one process stay apart.
    inline void ResetRendererState()
    {
        // The camera pointers are cleared together with the object lists, so a test does not start
        // with a camera left by the previous one.
        GraphicsManager::worldCamera = nullptr;
        GraphicsManager::hudCamera = nullptr;
        GraphicsManager::currentCamera = nullptr;
        GameStateManager::objects.clear();
        GameStateManager::pendingDestroy.clear();
        GameStateManager::loadingScreenObjects.clear();
        Engine::TextureLoader::Clear();
        // Replaces the size query with fixed screen constants, so camera code that asks through
        // this hook gets an answer with no window open.
        Engine::Camera::windowSize = [](int& w, int& h) {
            w = ScreenWidth;
            h = ScreenHeight;
        };
    }

    // An object with a transform and the named components, initialised in order.
    inline Engine::GameObject* MakeObject(const std::string& name, std::initializer_list<const char*> components)
    {
        Engine::GameObject* object = GameStateManager::NewObjectRecord();
        object->SetName(name);
        // The transform goes on ahead of the named components, which then follow in the order of
        // the list. Callers therefore leave it out of that list.
        object->AddComponent("ATransformComp");
        for (const char* type : components)
            object->AddComponent(type);
        return object;
    }
}

#include "Engine/Core/JsonFile.h"

namespace GraphicsTest
{
    // A level file built in code: a "CameraGO" and sprites with the sections the
    // engine reads.
    class LevelFile
    {
    public:
        // The object name is fixed, so a second call overwrites the first camera instead of adding
        // another.
        void Camera(glm::vec3 position, float scale)
        {
            Json::Value& object = Object("CameraGO", position, {1.0f, 1.0f}, 0.0f);
            Json::Value& camera = object["ZComponents"]["Camera"];
            camera["Name"] = "MainCamera";
            camera["RenderLayer"] = 0;
            camera["RotationModificator"] = 0.0;
            camera["ScaleModication"] = double(scale);
            camera["Space"] = 0;
        }

        // The defaults describe an opaque white sprite of unit scale at the origin with no texture
        // or animation, so a test sets just the fields it is about.
        struct SpriteSpec
        {
            glm::vec3 position{0.0f};
            glm::vec2 scale{1.0f};
            float rotation = 0.0f;
            std::string textureName;
            std::string texturePath;
            ColorRGBA color{1.0f, 1.0f, 1.0f, 1.0f};
            int layer = 0;
            int space = 0;
            std::string animation;
        };

        // The name is also the key in the file: two sprites with the same name end up as one,
        // holding the values of the later call.
        void Sprite(const std::string& name, const SpriteSpec& spec)
        {
            Json::Value& object = Object(name, spec.position, spec.scale, spec.rotation);
            Json::Value& sprite = object["ZComponents"]["Sprite"];
            sprite["AnimationName"] = spec.animation;
            // JsonCpp sorts members by key, and the leading letters A to D make that order red,
            // green, blue, alpha. Plain r, g, b, a would sort as a, b, g, r.
            sprite["Color"]["Ar"] = double(spec.color.r);
            sprite["Color"]["Bg"] = double(spec.color.g);
            sprite["Color"]["Cb"] = double(spec.color.b);
            sprite["Color"]["Da"] = double(spec.color.a);
            sprite["Layer"] = spec.layer;
            sprite["Space"] = spec.space;
            sprite["Texture"]["Name"] = spec.textureName;
            sprite["Texture"]["Path"] = spec.texturePath;
        }

        // Writes the tree as it stands and leaves it unchanged, so a test can add more objects and
        // save again.
        void Save(const std::string& path) const { Engine::WriteJsonFile(path, root); }

        // Public, so tests can edit sections directly. Starting as an object makes a level with no
        // entries an empty object instead of null.
        Json::Value root{Json::objectValue};

    private:
        // Fills the part common to cameras and sprites and returns a reference into root, through
        // which the caller adds its own component section.
        Json::Value& Object(const std::string& name, glm::vec3 position, glm::vec2 scale, float rotation)
        {
            Json::Value& object = root[name];
            object["EType"] = 0;
            object["Name"] = name;
            object["ObjectTag"] = "dummy";
            // The keys sort as EType, Name, ObjectTag, ZComponents, so components come last, and
            // ATransformComp sorts ahead of Camera and Sprite.
            Json::Value& t = object["ZComponents"]["ATransformComp"];
            t["Position"]["x"] = position.x;
            t["Position"]["y"] = position.y;
            t["Position"]["z"] = position.z;
            t["Rotation"]["x"] = 0.0;
            t["Rotation"]["y"] = 0.0;
            // Rotation is about z alone and the z scale stays 1, as the objects are flat; position
            // z is passed through.
            t["Rotation"]["z"] = rotation;
            t["Scale"]["x"] = scale.x;
            t["Scale"]["y"] = scale.y;
            t["Scale"]["z"] = 1.0;
            return object;
        }
    };
}
