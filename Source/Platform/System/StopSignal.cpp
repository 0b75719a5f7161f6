#include "Platform/System/StopSignal.h"

#include <csignal>
#include <iterator>

#include <signal.h>

namespace
{
    volatile std::sig_atomic_t stopSignal = 0;

    const int Caught[] = {SIGTERM, SIGINT};
    struct sigaction previous[std::size(Caught)];
    bool installed = false;

    // Only async-signal-safe work here: a flag, or the default action again.
    extern "C" void OnStopSignal(int signal)
    {
        if (stopSignal == 0)
        {
            stopSignal = signal;
            return;
        }
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal); // delivered as the handler returns
    }
}

namespace System
{
    void CatchStopSignals()
    {
        if (installed)
            return;
        struct sigaction action = {};
        action.sa_handler = &OnStopSignal;
        sigemptyset(&action.sa_mask);
        // A read or a sleep cut short by the signal goes on.
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < std::size(Caught); ++i)
            sigaction(Caught[i], &action, &previous[i]);
        installed = true;
    }

    void ReleaseStopSignals()
    {
        if (!installed)
            return;
        for (size_t i = 0; i < std::size(Caught); ++i)
            sigaction(Caught[i], &previous[i], nullptr);
        installed = false;
    }

    bool StopSignalled()
    {
        return stopSignal != 0;
    }

    void ClearStopSignal()
    {
        stopSignal = 0;
    }
}
