/*
 * Carries out the calls on channel handles and channel groups by changing the state the mixer
 * works from. A channel call first resolves its handle through ChannelAccess, which also holds the
 * device lock until the method returns. A group call works on the group object directly: its
 * setters take the lock themselves and its getters read without it.
 */
#include "Platform/Audio/AudioLibrary.h"
#include "Platform/Audio/Mixer.h"

#include <cmath>
#include <optional>

namespace FMOD
{
    namespace detail
    {
        // Finds a handle's slot with the audio thread held off; slot is null when the
        // handle is none, stale or outlived its system.
        struct ChannelAccess
        {
            // The order matters: Alive must pass before the system pointer is followed, because a
            // handle may outlive its system, and the lock must be held before the slots are read.
            explicit ChannelAccess(const Channel& channel)
            {
                if (!channel.system || !Mixer::Alive(channel.system, channel.serial))
                    return;
                mixer = channel.system->mixer.get();
                lock.emplace(*mixer);
                if (channel.slot < 0 || channel.slot >= static_cast<int>(mixer->slots.size()))
                    return;
                Slot& s = mixer->slots[static_cast<size_t>(channel.slot)];
                // A slot is reused, so its index alone proves nothing: a handle with slot 3 and
                // generation 7 finds no slot once slot 3 carries generation 8.
                if (s.active && s.generation == channel.generation)
                    slot = &s;
            }

            Mixer* mixer = nullptr;
            Slot* slot = nullptr;
            // Empty when the system is gone, since there is then no mixer to lock. The slot
            // pointer may be used only while this object lives.
            std::optional<DeviceLock> lock;
        };
    }

    using detail::ChannelAccess;

    FMOD_RESULT Channel::setChannelGroup(ChannelGroup* group)
    {
        ChannelAccess a(*this);
        if (!a.slot)
            return FMOD_ERR_INVALID_HANDLE;
        // Compares system pointers, so a group of another system is refused. The group itself must
        // still exist, as it is read here.
        if (group && group->system != system)
            return FMOD_ERR_INVALID_PARAM;
        a.slot->group = group ? group : a.mixer->groups[0].get();
        return FMOD_OK;
    }

    FMOD_RESULT Channel::getChannelGroup(ChannelGroup** group) const
    {
        if (!group)
            return FMOD_ERR_INVALID_PARAM;
        // Like the other channel getters, this writes a neutral value (null, 0 or false) even when
        // the handle is refused.
        ChannelAccess a(*this);
        *group = a.slot ? a.slot->group : nullptr;
        return a.slot ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
    }

    FMOD_RESULT Channel::setLoopCount(int loopCount)
    {
        // Checked before the handle, so -2 on a stale handle reports the bad parameter.
        if (loopCount < -1)
            return FMOD_ERR_INVALID_PARAM;
        ChannelAccess a(*this);
        if (!a.slot)
            return FMOD_ERR_INVALID_HANDLE;
        a.slot->loopCount = loopCount;
        return FMOD_OK;
    }

    FMOD_RESULT Channel::getLoopCount(int* loopCount) const
    {
        if (!loopCount)
            return FMOD_ERR_INVALID_PARAM;
        ChannelAccess a(*this);
        *loopCount = a.slot ? a.slot->loopCount : 0;
        return a.slot ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
    }

    FMOD_RESULT Channel::setMode(FMOD_MODE mode)
    {
        if ((mode & FMOD_LOOP_OFF) && (mode & FMOD_LOOP_NORMAL))
            return FMOD_ERR_INVALID_PARAM;
        ChannelAccess a(*this);
        if (!a.slot)
            return FMOD_ERR_INVALID_HANDLE;
        // With neither flag, as in FMOD_DEFAULT, the loop count stays: after setLoopCount(3) it is
        // still 3, and the call succeeds.
        if (mode & FMOD_LOOP_OFF)
            a.slot->loopCount = 0;
        else if (mode & FMOD_LOOP_NORMAL)
            a.slot->loopCount = -1;
        return FMOD_OK;
    }

    FMOD_RESULT Channel::isPlaying(bool* isplaying) const
    {
        if (!isplaying)
            return FMOD_ERR_INVALID_PARAM;
        // Finding the slot is the whole test; the paused flag is not looked at.
        ChannelAccess a(*this);
        *isplaying = a.slot != nullptr;
        return a.slot ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
    }

    FMOD_RESULT Channel::stop()
    {
        ChannelAccess a(*this);
        if (!a.slot)
            return FMOD_ERR_INVALID_HANDLE;
        detail::Mixer::End(*a.slot);
        return FMOD_OK;
    }

    FMOD_RESULT Channel::setVolume(float volume)
    {
        // Only NaN is refused, because any product with it is NaN again.
        if (std::isnan(volume))
            return FMOD_ERR_INVALID_PARAM;
        ChannelAccess a(*this);
        if (!a.slot)
            return FMOD_ERR_INVALID_HANDLE;
        a.slot->volume = volume;
        return FMOD_OK;
    }

    FMOD_RESULT Channel::getVolume(float* volume) const
    {
        if (!volume)
            return FMOD_ERR_INVALID_PARAM;
        ChannelAccess a(*this);
        *volume = a.slot ? a.slot->volume : 0.0f;
        return a.slot ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
    }

    FMOD_RESULT Channel::setPaused(bool paused)
    {
        ChannelAccess a(*this);
        if (!a.slot)
            return FMOD_ERR_INVALID_HANDLE;
        a.slot->paused = paused;
        return FMOD_OK;
    }

    FMOD_RESULT Channel::getPaused(bool* paused) const
    {
        if (!paused)
            return FMOD_ERR_INVALID_PARAM;
        // Reports the channel's own flag; a pause set on its group does not show here.
        ChannelAccess a(*this);
        *paused = a.slot && a.slot->paused;
        return a.slot ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
    }

    FMOD_RESULT Channel::setMute(bool mute)
    {
        ChannelAccess a(*this);
        if (!a.slot)
            return FMOD_ERR_INVALID_HANDLE;
        a.slot->mute = mute;
        return FMOD_OK;
    }

    FMOD_RESULT Channel::getMute(bool* mute) const
    {
        if (!mute)
            return FMOD_ERR_INVALID_PARAM;
        ChannelAccess a(*this);
        *mute = a.slot && a.slot->mute;
        return a.slot ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
    }

    // Unlike a channel handle, a group pointer is not checked for staleness, so its system must
    // still be alive.
    FMOD_RESULT ChannelGroup::setVolume(float v)
    {
        if (std::isnan(v))
            return FMOD_ERR_INVALID_PARAM;
        detail::DeviceLock lock(*system->mixer);
        volume = v;
        return FMOD_OK;
    }

    FMOD_RESULT ChannelGroup::getVolume(float* v) const
    {
        if (!v)
            return FMOD_ERR_INVALID_PARAM;
        *v = volume;
        return FMOD_OK;
    }

    // Leaves the channels' own paused flags alone, so resuming the group does not clear a pause
    // set on a single channel.
    FMOD_RESULT ChannelGroup::setPaused(bool p)
    {
        detail::DeviceLock lock(*system->mixer);
        paused = p;
        return FMOD_OK;
    }

    FMOD_RESULT ChannelGroup::getPaused(bool* p) const
    {
        if (!p)
            return FMOD_ERR_INVALID_PARAM;
        *p = paused;
        return FMOD_OK;
    }

    FMOD_RESULT ChannelGroup::setMute(bool m)
    {
        detail::DeviceLock lock(*system->mixer);
        mute = m;
        return FMOD_OK;
    }

    FMOD_RESULT ChannelGroup::getMute(bool* m) const
    {
        if (!m)
            return FMOD_ERR_INVALID_PARAM;
        *m = mute;
        return FMOD_OK;
    }

    FMOD_RESULT ChannelGroup::addGroup(ChannelGroup* group)
    {
        // The master group stays the root, and no group may end up below itself.
        if (!group || group->system != system || !group->parent)
            return FMOD_ERR_INVALID_PARAM;
        // Walks from this group up to the master. If B is below A, B.addGroup(A) meets A on the
        // way and is refused; adding a group to itself fails at the first step.
        for (const ChannelGroup* g = this; g; g = g->parent)
            if (g == group)
                return FMOD_ERR_INVALID_PARAM;
        detail::DeviceLock lock(*system->mixer);
        // A group has one parent, so this also moves it out of its former one.
        group->parent = this;
        return FMOD_OK;
    }
}
