// One frame of soft bodies with the most jellies a level may hold: 50 blobs of the
// default 10 points, stepped through UpdateBlobs and then coupled to their objects.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Physics/SoftBodies.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
    constexpr int MaxJellies = 50;
    // Falling blobs are put back at the start every so often so that the numbers stay
    // the size a level sees.
    constexpr int FramesPerDrop = 600;

    struct FiftyBlobs
    {
        FiftyBlobs(int segments)
        {
            ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
            RegisterBlobCreators();
            for (int i = 0; i < MaxJellies; ++i)
            {
                auto object = std::make_unique<Engine::GameObject>("jelly");
                object->AddComponent("ATransformComp");
                object->transform->localPosition = glm::vec3(i * 3.0f, 10.0f, 0.0f);
                auto* blob = dynamic_cast<Engine::Blob*>(ObjectFactory::Create("Blob"));
                blob->segments = segments;
                blob->owner = object.get();
                object->components.emplace_back("Blob", blob);
                blob->Initialize();
                blobs.push_back(blob);
                objects.push_back(std::move(object));
            }
        }

        void Drop()
        {
            for (int i = 0; i < MaxJellies; ++i)
            {
                blobs[i]->Shutdown();
                objects[i]->transform->localPosition = glm::vec3(i * 3.0f, 10.0f, 0.0f);
                blobs[i]->Create(blobs[i]->segments, glm::vec2(i * 3.0f, 10.0f), blobs[i]->mid);
                blobs[i]->rememberedPosition = objects[i]->transform->localPosition;
            }
        }

        std::vector<std::unique_ptr<Engine::GameObject>> objects;
        std::vector<Engine::Blob*> blobs;
    };

    void StepOnly(benchmark::State& state)
    {
        FiftyBlobs level(static_cast<int>(state.range(0)));
        int frame = 0;
        for (auto _ : state)
        {
            UpdateBlobs();
            if (++frame % FramesPerDrop == 0)
            {
                state.PauseTiming();
                level.Drop();
                state.ResumeTiming();
            }
        }
        state.SetItemsProcessed(state.iterations() * MaxJellies);
    }

    void StepAndUpdate(benchmark::State& state)
    {
        FiftyBlobs level(static_cast<int>(state.range(0)));
        int frame = 0;
        for (auto _ : state)
        {
            UpdateBlobs();
            for (Engine::Blob* blob : level.blobs)
                blob->Update();
            if (++frame % FramesPerDrop == 0)
            {
                state.PauseTiming();
                level.Drop();
                state.ResumeTiming();
            }
        }
        state.SetItemsProcessed(state.iterations() * MaxJellies);
    }
}

// The jellies use 10 points; 40 shows how the cost grows with a finer ring.
BENCHMARK(StepOnly)->Arg(10)->Arg(40);
BENCHMARK(StepAndUpdate)->Arg(10)->Arg(40);
BENCHMARK_MAIN();
