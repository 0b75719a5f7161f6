#include "Platform/Audio/AudioLibrary.h"

#include "Platform/Audio/Mixer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
    constexpr Uint16 DeviceBufferFrames = 1024;

    // Systems alive now, with a serial number each, so that a handle kept past its
    // system's release (or a new system at the same address) is refused.
    std::vector<FMOD::System*>& LiveSystems()
    {
        // Built on first use, so a system created during another file's static initialisation
        // still finds a ready list.
        static std::vector<FMOD::System*> live;
        return live;
    }
    // Counts up from 1 and is not set back when a system goes, so a later system at the same
    // address differs by its serial.
    uint32_t nextSerial = 1;

    // The match is exact, including case; another value leaves the device choice to init's flags.
    bool ForcedSilent()
    {
        const char* mode = std::getenv("PLIM_AUDIO");
        return mode && std::strcmp(mode, "silent") == 0;
    }
}

// The caller ends the system through release, which deletes it.
FMOD_RESULT FMOD_System_Create(FMOD::System** system)
{
    if (!system)
        return FMOD_ERR_INVALID_PARAM;
    *system = new FMOD::System();
    return FMOD_OK;
}

namespace FMOD
{
    System::System() : mixer(std::make_unique<detail::Mixer>()), serial(nextSerial++)
    {
        LiveSystems().push_back(this);
    }

    // Runs before the members are destroyed, so Alive already refuses this system when its sounds
    // and groups go.
    System::~System()
    {
        auto& live = LiveSystems();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }

    FMOD_RESULT System::getVersion(unsigned int* version) const
    {
        if (!version)
            return FMOD_ERR_INVALID_PARAM;
        *version = FMOD_VERSION;
        return FMOD_OK;
    }

    FMOD_RESULT System::init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData)
    {
        detail::Mixer& m = *mixer;
        if (m.initialized)
            return FMOD_ERR_INITIALIZED;
        // A mixer without slots would leave TakeSlot nothing to choose.
        if (maxChannels <= 0 || extraDriverData)
            return FMOD_ERR_INVALID_PARAM;

        // The slot array is sized once here; playSound works out a channel's index from the slot's
        // place in it.
        m.slots.assign(static_cast<size_t>(maxChannels), detail::Slot());
        auto master = std::unique_ptr<ChannelGroup>(new ChannelGroup());
        master->system = this;
        master->name = "Master";
        // The master must be the first group, as groups[0] is the default parent and the default
        // group for playing. It is in place before the device can start calling back.
        m.groups.push_back(std::move(master));
        m.initialized = true;

        const bool manual = (flags & FMOD_INIT_MIX_MANUAL) != 0;
        if (!manual && !(flags & FMOD_INIT_SILENT) && !ForcedSilent())
        {
            // Remembered only if this system started SDL's audio, so release leaves it running for
            // a program that had started it itself.
            if (!SDL_WasInit(SDL_INIT_AUDIO))
                m.startedSdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            if (SDL_WasInit(SDL_INIT_AUDIO))
            {
                SDL_AudioSpec want;
                SDL_zero(want);
                want.freq = FMOD_MIX_RATE;
                want.format = AUDIO_F32SYS;
                want.channels = 2;
                want.samples = DeviceBufferFrames;
                want.callback = &detail::Mixer::Callback;
                want.userdata = &m;
                SDL_AudioSpec have;
                // With no changes allowed, SDL converts to the hardware's format itself, so
                // Callback can count on float stereo at the mixer's rate and have needs no check.
                // The device opens paused and starts below.
                m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            }
            if (m.device)
                SDL_PauseAudioDevice(m.device, 0);
            else
                std::printf("No audio device (%s): the game plays without sound\n", SDL_GetError());
        }
        // A missing device is not a failure: update then moves playback on by the clock. In manual
        // mode neither does, and the caller drives the mix.
        m.keepsTime = !manual && !m.device;
        m.lastTickMs = m.Now();
        return FMOD_OK;
    }

    // Compares addresses without reading through the pointer, so a group that is not ours can be
    // asked about.
    bool System::owns(const ChannelGroup* group) const
    {
        for (const auto& g : mixer->groups)
            if (g.get() == group)
                return true;
        return false;
    }

    FMOD_RESULT System::createChannelGroup(const char* name, ChannelGroup** group)
    {
        if (!group)
            return FMOD_ERR_INVALID_PARAM;
        *group = nullptr;
        if (!mixer->initialized)
            return FMOD_ERR_UNINITIALIZED;
        auto created = std::unique_ptr<ChannelGroup>(new ChannelGroup());
        created->system = this;
        created->name = name ? name : "";
        created->parent = mixer->groups[0].get();
        *group = created.get();
        // The group is built first, and the lock covers only the change to the list. Growing the
        // list moves the owning pointers, not the groups, so pointers already handed out stay
        // good.
        detail::DeviceLock lock(*mixer);
        mixer->groups.push_back(std::move(created));
        return FMOD_OK;
    }

    FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** group)
    {
        if (!group)
            return FMOD_ERR_INVALID_PARAM;
        *group = nullptr;
        if (!mixer->initialized)
            return FMOD_ERR_UNINITIALIZED;
        *group = mixer->groups[0].get();
        return FMOD_OK;
    }

    FMOD_RESULT System::createSound(const char* path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound)
    {
        return createSoundOf(path, mode, exinfo, false, sound);
    }

    FMOD_RESULT System::createStream(const char* path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound)
    {
        return createSoundOf(path, mode, exinfo, true, sound);
    }

    FMOD_RESULT System::createSoundOf(const char* path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, bool stream,
                                      Sound** sound)
    {
        loadFailure.clear();
        if (!sound)
            return FMOD_ERR_INVALID_PARAM;
        *sound = nullptr;
        if (!mixer->initialized)
            return FMOD_ERR_UNINITIALIZED;
        if (!path || exinfo)
            return FMOD_ERR_INVALID_PARAM;
        auto created = std::unique_ptr<Sound>(new Sound());
        created->system = this;
        created->mode = mode;
        const FMOD_RESULT result = SoundLoader::Load(path, stream, *created, loadFailure);
        if (result != FMOD_OK)
            return result;
        *sound = created.get();
        mixer->sounds.push_back(std::move(created));
        return FMOD_OK;
    }

    // Clears the caller's channel first, so a failed call does not leave an older handle in it.
    // Passing no channel is allowed for sounds that need no control later.
    FMOD_RESULT System::playSound(Sound* sound, ChannelGroup* group, bool paused, Channel* channel)
    {
        if (channel)
            *channel = Channel();
        detail::Mixer& m = *mixer;
        if (!m.initialized)
            return FMOD_ERR_UNINITIALIZED;
        if (!sound || sound->system != this || (group && !owns(group)))
            return FMOD_ERR_INVALID_PARAM;

        // Opening a stream's decoder allocates: do it before holding the audio thread off.
        detail::StreamCursor cursor;
        if (!sound->encoded.empty() && !SoundLoader::Open(*sound, cursor))
        {
            SoundLoader::Close(cursor);
            return FMOD_ERR_FILE_BAD;
        }

        {
            detail::DeviceLock lock(m);
            detail::Slot& slot = m.TakeSlot();
            std::swap(slot.stream, cursor);  // the slot's old decoder is closed below, unlocked
            slot.active = true;
            slot.armed = true;
            slot.paused = paused;
            slot.mute = false;
            slot.volume = 1.0f;
            // -1 loops for ever and 0 plays once, as Settle reads the count.
            slot.loopCount = (sound->mode & FMOD_LOOP_NORMAL) ? -1 : 0;
            slot.sound = sound;
            slot.group = group ? group : m.groups[0].get();
            slot.position = 0;
            slot.started = ++m.plays;
            // Filled in under the lock and after TakeSlot, which may have moved the generation on,
            // so the handle matches this play and not the one it replaced.
            if (channel)
            {
                channel->system = this;
                channel->serial = serial;
                channel->slot = static_cast<int>(&slot - m.slots.data());
                channel->generation = slot.generation;
            }
        }
        // After the swap this holds the slot's former decoder, if any; closing it outside the lock
        // keeps the audio thread from waiting.
        SoundLoader::Close(cursor);
        return FMOD_OK;
    }

    FMOD_RESULT System::update()
    {
        detail::Mixer& m = *mixer;
        if (!m.initialized)
            return FMOD_ERR_UNINITIALIZED;
        detail::DeviceLock lock(m);
        if (m.keepsTime)
        {
            const uint32_t now = m.Now();
            // Unsigned subtraction carries over the clock's wrap: from 4294967290 to 10 gives 16
            // ms.
            const uint32_t elapsed = now - m.lastTickMs;  // wraps safely
            m.lastTickMs = now;
            // The cap of 16777216 ms, about 4.6 hours, keeps the product within int for rates up
            // to 127 frames per millisecond.
            m.Render(nullptr, static_cast<int>(std::min<uint32_t>(elapsed, 1u << 24)) * (FMOD_MIX_RATE / 1000));
        }
        // Disarming comes after the clocked Render, so time that passed before a sound was played
        // is not taken off its start.
        for (detail::Slot& s : m.slots)
        {
            s.armed = false;
            // Decoders of ended streams are freed here, on the main thread.
            if (!s.active && s.stream.decoder)
                SoundLoader::Close(s.stream);
        }
        return FMOD_OK;
    }

    FMOD_RESULT System::release()
    {
        detail::Mixer& m = *mixer;
        // The device closes first, which stops the callback before the decoders and the mixer it
        // uses are freed. SDL may already have been shut down by the program, hence the check.
        if (m.device && SDL_WasInit(SDL_INIT_AUDIO))
            SDL_CloseAudioDevice(m.device);
        m.device = 0;
        if (m.startedSdlAudio && SDL_WasInit(SDL_INIT_AUDIO))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        for (detail::Slot& s : m.slots)
            SoundLoader::Close(s.stream);
        // Takes the mixer with its groups and sounds along, so neither the system nor pointers to
        // those may be used afterwards.
        delete this;
        return FMOD_OK;
    }

    // Looks for the address in the live list before reading the serial, so a pointer to a released
    // system is not followed.
    bool detail::Mixer::Alive(const System* system, uint32_t serial)
    {
        for (const System* s : LiveSystems())
            if (s == system)
                return s->serial == serial;
        return false;
    }

    bool System::hasDevice() const { return mixer->device != 0; }

    // The buffer must hold two floats for each frame.
    void System::mixForTest(float* out, int frames)
    {
        if (!out || frames <= 0)
            return;
        detail::DeviceLock lock(*mixer);
        mixer->Render(out, frames);
    }

    void System::setClockForTest(uint32_t (*clockMs)())
    {
        detail::DeviceLock lock(*mixer);
        mixer->clockMs = clockMs;
        // Restarts the count on the new clock, so the next update does not take the gap between
        // two clocks for elapsed time.
        mixer->lastTickMs = mixer->Now();
    }

    // Detaches the sound from its slots under the lock before freeing it, so the audio thread
    // cannot reach freed samples.
    FMOD_RESULT Sound::release()
    {
        detail::Mixer& m = *system->mixer;
        {
            detail::DeviceLock lock(m);
            // Ended slots are visited too, because End leaves their sound pointer set.
            for (detail::Slot& s : m.slots)
                if (s.sound == this)
                {
                    if (s.active)
                        detail::Mixer::End(s);
                    s.sound = nullptr;
                    SoundLoader::Close(s.stream);
                }
        }
        auto& sounds = m.sounds;
        // This destroys the sound itself, so the test compares addresses only and no member is
        // used from here on.
        sounds.erase(std::remove_if(sounds.begin(), sounds.end(), [this](const auto& s) { return s.get() == this; }),
                     sounds.end());
        return FMOD_OK;
    }
}
