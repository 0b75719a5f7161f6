#pragma once
// Inside the audio library: the channel slots, the groups and sounds a system owns, and
// the mix that the device callback (or update, without a device) runs over them.
#include "Platform/Audio/AudioLibrary.h"
#include "Platform/Audio/Decoder.h"

#include <SDL.h>

namespace FMOD::detail
{
    // One channel's place. A handle names a slot and its generation; ending, stopping or
    // taking over the slot moves the generation on, which makes old handles stale.
    struct Slot
    {
        uint32_t generation = 1;
        bool active = false;
        bool armed = false;  // played since the last update: not heard yet
        bool paused = false;
        bool mute = false;
        float volume = 1.0f;
        int loopCount = 0;
        Sound* sound = nullptr;
        ChannelGroup* group = nullptr;
        double position = 0;  // in frames of the sound
        uint64_t started = 0; // play order, for taking over the oldest
        StreamCursor stream;
    };

    class Mixer
    {
    public:
        std::vector<Slot> slots;
        std::vector<std::unique_ptr<ChannelGroup>> groups;  // groups[0] is the master group
        std::vector<std::unique_ptr<Sound>> sounds;
        SDL_AudioDeviceID device = 0;
        bool startedSdlAudio = false;  // we initialised SDL's audio, so we quit it
        bool initialized = false;
        bool keepsTime = false;        // no device: update moves playback on by the clock
        uint32_t (*clockMs)() = nullptr;
        uint32_t lastTickMs = 0;
        uint64_t plays = 0;

        // Adds frames of interleaved stereo into out (cleared first) and moves every
        // audible channel on; with out null it only moves them on.
        void Render(float* out, int frames);
        // A free slot, else the oldest that would end by itself, else the oldest of all:
        // playing never fails for lack of channels.
        Slot& TakeSlot();
        // The slot stops sounding and every handle to it goes stale.
        static void End(Slot& slot);
        uint32_t Now() const;
        // Whether a handle's system still exists.
        static bool Alive(const System* system, uint32_t serial);

        static void SDLCALL Callback(void* mixer, Uint8* stream, int length);

    private:
        static float Gain(const Slot& slot);
        static bool Held(const Slot& slot);
        // Wraps a position past the end for a loop; false when the sound has ended.
        static bool Settle(Slot& slot);
        static void RenderSlot(Slot& slot, float gain, float* out, int frames);
        // A sound at the mixer's rate: runs of whole frames up to each end or loop point.
        static void RenderBlocks(Slot& slot, float gain, float* out, int frames);
        // Any other rate, or a stream: frame by frame, interpolating between samples.
        static void RenderInterpolated(Slot& slot, float gain, float* out, int frames);
    };

    // Holds the audio thread off the shared state for a scope.
    class DeviceLock
    {
    public:
        explicit DeviceLock(const Mixer& mixer) : device(mixer.device)
        {
            if (device)
                SDL_LockAudioDevice(device);
        }
        ~DeviceLock()
        {
            if (device)
                SDL_UnlockAudioDevice(device);
        }
        DeviceLock(const DeviceLock&) = delete;
        DeviceLock& operator=(const DeviceLock&) = delete;

    private:
        SDL_AudioDeviceID device;
    };
}
