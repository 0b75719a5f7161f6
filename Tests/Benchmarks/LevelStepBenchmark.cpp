// CPU time of one game step (input, state, physics, objects, collisions, audio, the
// queued objects' shutdown; no drawing) in each playable level, with the hero standing
// at its start while the level lives around it, as the main thread spends it between
// draws.
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameTimer.h"
#include "Support/InputReplay.h"
#include "Support/LevelFixture.h"

#include <benchmark/benchmark.h>

namespace
{
    // The level fixture's set-up and tear-down, outside a test.
    class LevelDriver : public LevelFixture
    {
    public:
        void TestBody() override {}
        void Start(int state)
        {
            SetUp();
            Enter(state);
        }
        void Stop() { TearDown(); }
    };

    void BM_LevelStep(benchmark::State& state)
    {
        LevelDriver driver;
        driver.Start(int(state.range(0)));
        InputReplay replay(std::vector<ReplayRow>{{1 << 30, {}}});
        for (auto _ : state)
        {
            FrameTimer::lastFrameMs = 16.0f;
            Application::GameStep();
        }
        driver.Stop();
    }
}

// Tutorial, 1-1, 1-2, 2-1, 2-2.
BENCHMARK(BM_LevelStep)->DenseRange(4, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
