#pragma once
// Our own audio library: a software mixer on one SDL2 audio device that plays WAV and
// Ogg Vorbis sounds on channels inside channel groups. It keeps the vendor library's
// names (FMOD_RESULT, FMOD::System, FMOD::Channel, ...) so the engine's audio code reads
// as it would there. Call it from one thread only; the mixer runs in SDL's audio thread.
//
// Without an audio device (no sound card, CI) it plays silently but keeps time in
// update(), so sounds still end, loops still wrap and channels still free up on time.
//
//   FMOD::System* system = nullptr;
//   FMOD_System_Create(&system);
//   system->init(200, FMOD_INIT_NORMAL, nullptr);
//   FMOD::ChannelGroup* music = nullptr;
//   system->createChannelGroup("Music Channel", &music);
//   FMOD::Sound* sound = nullptr;
//   system->createStream("Resources/Music/Jelly.wav", FMOD_DEFAULT, nullptr, &sound);
//   FMOD::Channel channel;  // none until played
//   system->playSound(sound, nullptr, false, &channel);
//   channel.setLoopCount(-1);
//   channel.setChannelGroup(music);
//   system->update();  // once a frame
//   bool playing = false;
//   channel.isPlaying(&playing);
//   system->release();
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum FMOD_RESULT : int
{
    FMOD_OK = 0,
    FMOD_ERR_INVALID_PARAM,
    FMOD_ERR_INVALID_HANDLE,
    FMOD_ERR_UNINITIALIZED,
    FMOD_ERR_INITIALIZED,
    FMOD_ERR_FILE_NOTFOUND,
    FMOD_ERR_FILE_BAD,
    FMOD_ERR_FORMAT,
};

// One line of text for a result code, for error reports.
const char* FMOD_ErrorString(FMOD_RESULT result);

using FMOD_MODE = unsigned int;
constexpr FMOD_MODE FMOD_DEFAULT = 0x0;      // plays once
constexpr FMOD_MODE FMOD_LOOP_OFF = 0x1;     // plays once
constexpr FMOD_MODE FMOD_LOOP_NORMAL = 0x2;  // repeats until stopped

using FMOD_INITFLAGS = unsigned int;
constexpr FMOD_INITFLAGS FMOD_INIT_NORMAL = 0x0;
// Ours, for tests and machines without sound: never open a device, keep time by the clock.
// Setting the environment variable PLIM_AUDIO=silent has the same effect on any init.
constexpr FMOD_INITFLAGS FMOD_INIT_SILENT = 0x10000;
// Ours, for tests: no device, and time moves only through System::mixForTest.
constexpr FMOD_INITFLAGS FMOD_INIT_MIX_MANUAL = 0x20000;

constexpr unsigned int FMOD_VERSION = 0x00010000;
constexpr int FMOD_MIX_RATE = 48000;  // frames per second of the output, always stereo float

// Extra creation information is not supported: pass null.
struct FMOD_CREATESOUNDEXINFO;

namespace FMOD
{
    class System;
}
FMOD_RESULT FMOD_System_Create(FMOD::System** system);

namespace FMOD
{
    class ChannelGroup;
    namespace detail
    {
        class Mixer;
        struct ChannelAccess;
    }

    // A sound loaded into memory (createSound) or decoded while it plays (createStream).
    // Owned by its system: release() frees it, System::release frees all that remain.
    class Sound
    {
    public:
        // Stops every channel that plays this sound, then frees it.
        FMOD_RESULT release();

    private:
        friend class System;
        friend class detail::Mixer;
        friend struct SoundLoader;
        Sound() = default;

        System* system = nullptr;
        FMOD_MODE mode = FMOD_DEFAULT;
        int channels = 1;  // 1 or 2; files with more are mixed down to 2
        int rate = FMOD_MIX_RATE;
        int64_t frames = 0;
        std::vector<int16_t> pcm;            // interleaved, whole sound (not for Ogg streams)
        std::vector<unsigned char> encoded;  // the Ogg file of a stream, decoded per channel
    };

    // A handle to one playing sound. It is a value: copy it freely. Once the sound ends,
    // is stopped or its channel is taken over, every call on the handle returns
    // FMOD_ERR_INVALID_HANDLE and changes nothing. A default handle is "none".
    class Channel
    {
    public:
        Channel() = default;
        Channel(std::nullptr_t) {}
        // True once playSound wrote a handle; says nothing about whether it still plays.
        explicit operator bool() const { return system != nullptr; }
        bool operator==(const Channel& o) const
        {
            return system == o.system && serial == o.serial && slot == o.slot && generation == o.generation;
        }
        bool operator!=(const Channel& o) const { return !(*this == o); }

        // Null means the master group.
        FMOD_RESULT setChannelGroup(ChannelGroup* group);
        FMOD_RESULT getChannelGroup(ChannelGroup** group) const;
        // -1 repeats until stopped, 0 plays once, n plays n more times after the first.
        FMOD_RESULT setLoopCount(int loopCount);
        FMOD_RESULT getLoopCount(int* loopCount) const;
        // FMOD_LOOP_OFF sets the loop count to 0, FMOD_LOOP_NORMAL to -1.
        FMOD_RESULT setMode(FMOD_MODE mode);
        // A paused channel counts as playing. Writes false on any error.
        FMOD_RESULT isPlaying(bool* isplaying) const;
        FMOD_RESULT stop();
        // Linear gain, stored as given; a negative volume is silence.
        FMOD_RESULT setVolume(float volume);
        FMOD_RESULT getVolume(float* volume) const;
        // A paused channel holds its place.
        FMOD_RESULT setPaused(bool paused);
        FMOD_RESULT getPaused(bool* paused) const;
        FMOD_RESULT setMute(bool mute);
        FMOD_RESULT getMute(bool* mute) const;

    private:
        friend class System;
        friend struct detail::ChannelAccess;
        System* system = nullptr;
        uint32_t serial = 0;  // which system object, so a handle outliving its system is refused
        int slot = -1;
        uint32_t generation = 0;
    };

    // A group mixes its channels and child groups with one volume, pause and mute. Created
    // groups are children of the master group; owned by the system.
    class ChannelGroup
    {
    public:
        // Linear gain, stored as given (getVolume returns exactly the value last set);
        // a negative volume is silence.
        FMOD_RESULT setVolume(float volume);
        FMOD_RESULT getVolume(float* volume) const;
        // Pausing holds the place of every channel below the group.
        FMOD_RESULT setPaused(bool paused);
        FMOD_RESULT getPaused(bool* paused) const;
        // A muted group is silent and keeps its volume.
        FMOD_RESULT setMute(bool mute);
        FMOD_RESULT getMute(bool* mute) const;
        // Makes the given group a child of this one.
        FMOD_RESULT addGroup(ChannelGroup* group);

    private:
        friend class System;
        friend class Channel;
        friend class detail::Mixer;
        ChannelGroup() = default;

        System* system = nullptr;
        ChannelGroup* parent = nullptr;  // null only for the master group
        std::string name;
        float volume = 1.0f;
        bool paused = false;
        bool mute = false;
    };

    class System
    {
    public:
        FMOD_RESULT getVersion(unsigned int* version) const;
        // maxChannels sounds can play at once; a further playSound takes over the oldest
        // channel that does not loop (or the oldest of all). extraDriverData must be null.
        FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData);
        FMOD_RESULT createChannelGroup(const char* name, ChannelGroup** group);
        FMOD_RESULT getMasterChannelGroup(ChannelGroup** group);
        // Paths may use '\' or '/'. WAV and Ogg Vorbis, told apart by their contents.
        FMOD_RESULT createSound(const char* path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
        FMOD_RESULT createStream(const char* path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
        // Null group means the master group. Always writes *channel (none on failure).
        // The new channel is heard from the next update() on, so that settings made
        // right after this call apply from its first sample.
        FMOD_RESULT playSound(Sound* sound, ChannelGroup* group, bool paused, Channel* channel);
        // Once per frame: starts the channels played since the last call, and without a
        // device moves playback on by the time passed.
        FMOD_RESULT update();
        // Stops everything, closes the device, frees every sound and group and this system.
        FMOD_RESULT release();

        // Not part of the game's interface: for tests and diagnostics.
        bool hasDevice() const;
        // Renders frames of interleaved stereo into out exactly as the device would hear them.
        void mixForTest(float* out, int frames);
        // The millisecond clock that silent mode keeps time by (null: SDL's ticks).
        void setClockForTest(uint32_t (*clockMs)());
        // Why the last createSound or createStream failed, when there is more to say than
        // its result code does (a rate or a length, naming the number); else empty.
        const std::string& getLoadFailure() const { return loadFailure; }

    private:
        friend FMOD_RESULT(::FMOD_System_Create)(System** system);
        friend class Sound;
        friend class Channel;
        friend class ChannelGroup;
        friend class detail::Mixer;
        friend struct detail::ChannelAccess;
        System();
        ~System();

        FMOD_RESULT createSoundOf(const char* path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, bool stream,
                                  Sound** sound);
        bool owns(const ChannelGroup* group) const;

        std::unique_ptr<detail::Mixer> mixer;
        uint32_t serial = 0;
        std::string loadFailure;
    };
}
