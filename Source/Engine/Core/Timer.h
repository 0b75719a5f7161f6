#pragma once
#include <cstdint>

// A millisecond stopwatch on the game clock, which moves 16 ms per game step, so an
// interval lasts as many steps on a slow machine as on a fast one. Users compare
// ElapsedMs (or Ticks() - startTicks) with their own intervals.
class Timer
{
public:
    // Restarts a running or paused timer too.
    void Start();
    // Keeps the current tick as the paused ticks and clears the started flag.
    void Stop();
    // Milliseconds since Start, as unsigned ticks: right across the 32-bit wrap.
    uint32_t ElapsedMs() const { return Ticks() - startTicks; }
    bool IsStarted() const { return started; }

    uint32_t startTicks = 0;
    uint32_t pausedTicks = 0;
    bool started = false;
    bool paused = false;

    // The game clock unless a test puts its own here.
    static uint32_t Ticks();
    static uint32_t (*ticksSource)();
};
