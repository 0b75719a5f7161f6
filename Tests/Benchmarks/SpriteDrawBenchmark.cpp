// Drawing a crowded level: 2,000 sprites in four layers of the world camera, some of
// them cut from a sprite sheet. CPU time per frame, for comparison between versions.
#include "Graphics/GraphicsTestSupport.h"

#include "Engine/Core/Application.h"
#include "Support/GameHarness.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    constexpr int SpriteCount = 2000;
    constexpr int Layers = 4;
    constexpr int AnimatedEvery = 5;

    // The level is built once: a window per benchmark run is enough.
    struct CrowdedLevel
    {
        CrowdedLevel()
        {
            game = std::make_unique<GameHarness>("", false);
            Application::afterDraw = nullptr; // no frame read-back: it would swamp the draw
            Engine::TextureLoader::LoadShaders();
            using GraphicsTest::Colour;
            const std::string sheet = folder.File("sheet.png");
            GraphicsTest::WritePng(sheet, 64, 32, 4,
                                   [](int x, int y) { return Colour{uint8_t(x * 4), uint8_t(y * 8), 128, 255}; });
            Engine::TextureLoader::animationListPath = folder.File("animations.json");
            GraphicsTest::WriteText(Engine::TextureLoader::animationListPath,
                                    R"({"Crowd": {"1": 0, "2": 4, "3": 7, "4": 0, "5": "crowd", "6": ")" + sheet +
                                        R"(", "7": 2}})");
            Engine::TextureLoader::LoadAnimations();

            GraphicsTest::LevelFile level;
            level.Camera({0, 0, 10}, 64.0f);
            const Colour tints[] = {{255, 80, 80, 255}, {80, 255, 80, 255}, {80, 80, 255, 255}};
            for (int i = 0; i < 3; ++i)
                GraphicsTest::WriteSolidPng(folder.File("t" + std::to_string(i) + ".png"), tints[i], 16, 16);
            for (int i = 0; i < SpriteCount; ++i)
            {
                GraphicsTest::LevelFile::SpriteSpec spec;
                spec.position = {float(i % 50) * 1.3f - 32.0f, float(i / 50) * 0.9f - 18.0f, float(i % 7)};
                spec.scale = {1.2f, 1.2f};
                spec.rotation = float(i % 13) * 0.1f;
                spec.layer = i % Layers;
                if (i % AnimatedEvery == 0)
                {
                    spec.textureName = "crowd";
                    spec.animation = "crowd";
                }
                else
                {
                    const std::string t = "t" + std::to_string(i % 3);
                    spec.textureName = t;
                    spec.texturePath = folder.File(t + ".png");
                }
                level.Sprite("Sprite" + std::to_string(i), spec);
            }
            level.Save(folder.File("level.json"));
            GameStateManager::LoadLevel(folder.File("level.json"));
        }

        GraphicsTest::TempFolder folder;
        std::unique_ptr<GameHarness> game;
    };

    CrowdedLevel& Level()
    {
        static CrowdedLevel level;
        return level;
    }

    // The whole frame loop: input, updates (animations step), transforms, the draw and the swap.
    void WholeFrame(benchmark::State& state)
    {
        CrowdedLevel& level = Level();
        for (auto _ : state)
            level.game->RunFrames(1);
        state.SetItemsProcessed(state.iterations() * SpriteCount);
    }
    BENCHMARK(WholeFrame)->Unit(benchmark::kMillisecond);

    // Only the world camera's pass: sorting the layers and issuing every sprite's draw.
    void WorldCameraPass(benchmark::State& state)
    {
        Level();
        for (auto _ : state)
        {
            GraphicsManager::RenderCamera(GraphicsManager::worldCamera);
            glFlush();
        }
        state.SetItemsProcessed(state.iterations() * SpriteCount);
    }
    BENCHMARK(WorldCameraPass)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
