#pragma once

namespace System
{
    // SIGTERM and SIGINT only raise a flag, which the game's loops read so that it
    // closes the normal way (the shutdown runs). A second one that arrives before the
    // first was answered ends the process as the signal would have, so a game stuck in
    // a long call can still be stopped.
    void CatchStopSignals();
    // The handlers that were there before CatchStopSignals.
    void ReleaseStopSignals();
    bool StopSignalled();
    // Forgets a signal already seen (tests that raise one).
    void ClearStopSignal();
}
