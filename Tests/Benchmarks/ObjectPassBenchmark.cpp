// The object pass of one game step over a level's worth of objects, each with a
// handful of components that compare tags as gameplay does. Besides the time it
// reports the allocations per pass, which should be none once the pass has run.
#include "Engine/Core/Application.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
    std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
    constexpr int ComponentsPerObject = 6;

    // Looks at its own tag the way collision handlers and enemies do.
    struct TagReader : Engine::Component
    {
        int hits = 0;
        void Update() override { hits += owner->GetTag() == "player" ? 1 : 0; }
    };

    const char* const ComponentNames[ComponentsPerObject] = {"TagReader0", "TagReader1", "TagReader2",
                                                             "TagReader3", "TagReader4", "TagReader5"};

    void ObjectPass(benchmark::State& state)
    {
        for (const char* name : ComponentNames)
            ObjectFactory::Register<TagReader>(name);
        ObjectFactory::Register<Engine::GameObject>("GameObject");
        Application::editorMode = false;
        const int count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i)
        {
            Engine::GameObject* object = GameStateManager::NewObjectRecord();
            object->SetTag(i == 0 ? "player" : "ground");
            for (const char* name : ComponentNames)
                object->AddComponent(name);
            GameStateManager::objects.push_back(object);
        }

        Application::UpdateStep(); // the reused buffers reach their size
        const long before = allocations;
        long passes = 0;
        for (auto _ : state)
        {
            Application::UpdateStep();
            ++passes;
        }
        state.counters["allocs/pass"] = double(allocations - before) / double(passes);
        state.SetItemsProcessed(passes * count);

        GameStateManager::Shutdown();
        for (const char* name : ComponentNames)
            ObjectFactory::RemoveCreator(name);
        ObjectFactory::RemoveCreator("GameObject");
    }
}

BENCHMARK(ObjectPass)->Arg(100)->Arg(500)->Arg(2000);

BENCHMARK_MAIN();
