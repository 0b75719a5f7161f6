/*
 * Mixes the playing slots into one stereo float buffer, on SDL's audio thread through Callback or
 * on the caller's thread when System calls Render. Render passes over slots that are idle, armed
 * or held, works out one gain for each of the rest and lets RenderSlot pick between block mixing
 * and interpolation. Both ways call Settle before they read a frame, so the position lies inside
 * the sound whenever samples are indexed. Nothing here takes a lock: the callers hold the device
 * lock, because slots, groups and sounds are shared between threads.
 */
#include "Platform/Audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace FMOD::detail
{
    namespace
    {
        // Maps 16-bit samples into [-1, 1): -32768 becomes -1.0 and 32767 lands just below 1.0.
        constexpr float SampleScale = 1.0f / 32768.0f;

        // Negative volumes (the menus' volume steps can go just below zero) are silence,
        // never a flipped phase.
        float Audible(float volume, bool mute) { return mute ? 0.0f : std::max(0.0f, volume); }
    }

    // Multiplies the volumes from the slot up through its parent groups, so one mute or zero
    // anywhere silences it. A slot at 0.5 in a group at 0.5 under a master at 1.0 gives 0.25.
    float Mixer::Gain(const Slot& slot)
    {
        float gain = Audible(slot.volume, slot.mute);
        for (const ChannelGroup* g = slot.group; g; g = g->parent)
            gain *= Audible(g->volume, g->mute);
        return gain;
    }

    // A pause on the slot or on a group above it freezes the position, whereas a mute lets the
    // sound run on unheard.
    bool Mixer::Held(const Slot& slot)
    {
        if (slot.paused)
            return true;
        for (const ChannelGroup* g = slot.group; g; g = g->parent)
            if (g->paused)
                return true;
        return false;
    }

    // Leaves the sound pointer and the decoder in place, since this can run on the audio thread;
    // System::update frees the decoder later.
    void Mixer::End(Slot& slot)
    {
        slot.active = false;
        slot.armed = false;
        ++slot.generation;
    }

    // Needs at least one slot, which System::init ensures. The slot returned may still hold an
    // earlier stream's decoder, which playSound swaps out.
    Slot& Mixer::TakeSlot()
    {
        Slot* chosen = nullptr;
        for (Slot& s : slots)
            if (!s.active)
                return s;
        // Looping sounds are passed over here, so a short effect does not cut off a loop while
        // another one-shot can give way.
        for (Slot& s : slots)
            if (s.loopCount == 0 && (!chosen || s.started < chosen->started))
                chosen = &s;
        if (!chosen)
            for (Slot& s : slots)
                if (!chosen || s.started < chosen->started)
                    chosen = &s;
        End(*chosen);
        return *chosen;
    }

    // Leaves the position below the sound's length or ends the slot, even after a jump of several
    // lengths.
    bool Mixer::Settle(Slot& slot)
    {
        const double length = static_cast<double>(slot.sound->frames);
        if (slot.position < length)
            return true;
        // The length test also keeps a sound without frames away from the fmod and the loop below.
        if (length <= 0 || slot.loopCount == 0)
        {
            End(slot);
            return false;
        }
        // A negative count loops for ever. Position 250.5 in a sound of 100 frames becomes 50.5,
        // keeping the fraction.
        if (slot.loopCount < 0)
        {
            slot.position = std::fmod(slot.position, length);
            return true;
        }
        // Each wrap uses up one loop. With 100 frames and position 250, a count of 2 ends at 50
        // with none left, while a count of 1 stops at 150 and the slot ends.
        while (slot.position >= length && slot.loopCount > 0)
        {
            slot.position -= length;
            --slot.loopCount;
        }
        if (slot.position >= length)
        {
            End(slot);
            return false;
        }
        return true;
    }

    void Mixer::RenderSlot(Slot& slot, float gain, float* out, int frames)
    {
        const Sound& sound = *slot.sound;
        const bool streamed = !sound.encoded.empty();
        if (!streamed && sound.rate == FMOD_MIX_RATE)
            RenderBlocks(slot, gain, out, frames);
        else
            RenderInterpolated(slot, gain, out, frames);
    }

    void Mixer::RenderBlocks(Slot& slot, float gain, float* out, int frames)
    {
        const Sound& sound = *slot.sound;
        const int16_t* pcm = sound.pcm.data();
        int f = 0;
        while (f < frames)
        {
            if (!Settle(slot))
                return;
            // Whole frames up to the end or the loop point, then settle again.
            const int64_t index = static_cast<int64_t>(slot.position);
            // Settle has put index below sound.frames, so run is at least 1 and the loop advances.
            // With 512 frames wanted at index 900 of 1000, the first run is 100 and, if the sound
            // loops, the next is 412.
            const int run = static_cast<int>(std::min<int64_t>(frames - f, sound.frames - index));
            float* o = out + 2 * f;
            if (sound.channels == 2)
            {
                const int16_t* a = pcm + static_cast<size_t>(index) * 2;
                for (int i = 0; i < run; ++i)
                {
                    o[2 * i] += a[2 * i] * SampleScale * gain;
                    o[2 * i + 1] += a[2 * i + 1] * SampleScale * gain;
                }
            }
            else
            {
                const int16_t* a = pcm + index;
                for (int i = 0; i < run; ++i)
                {
                    const float v = a[i] * SampleScale * gain;
                    o[2 * i] += v;
                    o[2 * i + 1] += v;
                }
            }
            slot.position += run;
            f += run;
        }
        // Ends or wraps a sound that finished exactly with this buffer now, not at the next mix.
        Settle(slot);
    }

    void Mixer::RenderInterpolated(Slot& slot, float gain, float* out, int frames)
    {
        const Sound& sound = *slot.sound;
        const int ch = sound.channels;
        const double step = static_cast<double>(sound.rate) / FMOD_MIX_RATE;
        const bool streamed = !sound.encoded.empty();
        for (int f = 0; f < frames; ++f)
        {
            if (!Settle(slot))
                return;
            const int64_t index = static_cast<int64_t>(slot.position);
            const float t = static_cast<float>(slot.position - static_cast<double>(index));
            const int16_t* a = nullptr;
            bool hasNext = index + 1 < sound.frames;
            if (streamed)
            {
                a = SoundLoader::Frame(sound, slot.stream, index);
                // Checked after Frame, which may have moved the window: the next frame must lie in
                // the window as well as in the sound, or b would point past the decoded data.
                hasNext = hasNext && index + 1 < slot.stream.first + slot.stream.count;
            }
            else
                a = sound.pcm.data() + static_cast<size_t>(index) * ch;
            // Moves on before the null check, so a stream that gives no data still reaches its
            // end.
            slot.position += step;
            if (!a)
                continue;
            // Without a next frame the current one is held. Otherwise samples 100 and 200 at t
            // 0.25 blend to 125.
            const int16_t* b = hasNext ? a + ch : a;
            const float left = (a[0] + (b[0] - a[0]) * t) * SampleScale * gain;
            const float right = ch == 2 ? (a[1] + (b[1] - a[1]) * t) * SampleScale * gain : left;
            out[2 * f] += left;
            out[2 * f + 1] += right;
        }
        Settle(slot);
    }

    void Mixer::Render(float* out, int frames)
    {
        if (out)
            std::fill(out, out + 2 * frames, 0.0f);
        for (Slot& slot : slots)
        {
            // Armed slots wait for the next update, so the caller can set up a channel after
            // playSound before it is heard.
            if (!slot.active || slot.armed || Held(slot))
                continue;
            const float gain = Gain(slot);
            if (out && gain > 0.0f)
                RenderSlot(slot, gain, out, frames);
            else
            {
                // Unheard channels still move on, so they end on time.
                slot.position += frames * (static_cast<double>(slot.sound->rate) / FMOD_MIX_RATE);
                Settle(slot);
            }
        }
        // Clamped only after all slots are summed, as several loud sounds together can pass full
        // scale.
        if (out)
            for (int i = 0; i < 2 * frames; ++i)
                out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }

    uint32_t Mixer::Now() const { return clockMs ? clockMs() : SDL_GetTicks(); }

    // SDL gives the length in bytes, and a stereo float frame takes 8, so 8192 bytes are 1024
    // frames.
    void SDLCALL Mixer::Callback(void* mixer, Uint8* stream, int length)
    {
        // SDL holds the device lock while it calls us.
        const int frames = length / static_cast<int>(2 * sizeof(float));
        static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
    }
}
