/*
 * Renders single notes into a stereo bus and derives echo and reverb from a finished one. Play
 * builds a Sounding for its note, draws samples from it in order and adds them, panned and scaled,
 * to what the bus already holds, so notes can overlap freely. Echo and Room read a bus and return
 * a new one of equal length with just the effect in it, which leaves the mixing to the caller.
 * They have to run after the notes they are meant to carry.
 */
#include "Sounds/Instruments.h"

#include <algorithm>
#include <array>

namespace DataGen::Sounds
{
    namespace
    {
        constexpr int R = MusicRate;

        // How long a voice sounds on after its note is let go.
        float TailOf(Voice v)
        {
            // A tail has to outlast the release used for the same voice in Sample, or Play cuts
            // the note off with a click: the pad releases for 0.8 s and gets 1.0 s. Drums ignore
            // the note length in their envelopes, so theirs must cover the whole decay. The
            // default serves the pulse lead and the basses, whose releases are 0.1 s or less.
            switch (v)
            {
            case Voice::BellLead: return 1.4f;
            case Voice::Pluck: return 0.5f;
            case Voice::Pad: return 1.0f;
            case Voice::Kick: return 0.5f;
            case Voice::Snare: return 0.4f;
            case Voice::ClosedHat: return 0.1f;
            case Voice::OpenHat: return 0.45f;
            case Voice::Tom: return 0.6f;
            case Voice::Crash: return 3.0f;
            case Voice::SawLead: return 0.25f;
            default: return 0.12f;
            }
        }

        // One sounding note: its oscillators, filters and noise, sample by sample.
        struct Sounding
        {
            Note note;
            float hz;
            Phase a, b, c;
            Filter f1, f2;
            Noise noise;

            // The noise seed comes from the start time and the pitch, so a tune renders the same
            // on each run while hits at different times differ. A start of 2.5 s with note 38
            // gives 2500 + 266 = 2766.
            explicit Sounding(const Note& n)
                : note(n), hz(NoteHz(n.midi)), noise(static_cast<uint32_t>(n.start * 1000 + n.midi * 7))
            {
                // Unrelated start phases keep stacked voices from sounding like one.
                b.cycles = 0.31;
                c.cycles = 0.67;
            }

            // Leads sing with a vibrato that sets in once a note has sounded a moment.
            static float Vibrato(float t) { return 1 + 0.006f * Sine(5.5 * t) * std::clamp((t - 0.12f) / 0.25f, 0.0f, 1.0f); }

            // Has to be called once per sample with t rising from the start of the note, because
            // the oscillators, filters and noise advance on each call.
            float Sample(float t)
            {
                const float len = static_cast<float>(note.length);
                switch (note.voice)
                {
                case Voice::PulseLead:
                {
                    const float f = hz * Vibrato(t);
                    const float duty = 0.3f + 0.12f * Sine(0.7 * t);
                    // The second pulse is 0.3 percent sharp, so at 440 Hz the pair beats about 1.3
                    // times a second and sounds fuller.
                    const float osc = Pulse(a.Step(f, R), duty) + 0.5f * Pulse(b.Step(f * 1.003f, R), duty);
                    f1.Run(osc, 1300 + 3200 * Strike(t, 0.005f, 0.25f), 0.2f, R);
                    return 0.35f * f1.low * Adsr(t, len, 0.008f, 0.15f, 0.65f, 0.1f);
                }
                case Voice::BellLead:
                {
                    const float index = 1.6f * std::exp(-t / 0.35f) + 0.25f;
                    const double ph = a.Step(hz * Vibrato(t), R);
                    // The modulation index is in radians, so it is added to a phase already turned
                    // into radians. Frac keeps that argument small, which preserves precision on
                    // long notes.
                    const float s = std::sin(TwoPi * Frac(ph) + index * Sine(2.0 * ph)) +
                                    0.2f * Sine(b.Step(hz * 3.01f, R)) * std::exp(-t / 0.2f);
                    // The release starts at exactly 1 when t reaches len, so there is no step. The
                    // 1.4 s tail is four of its time constants, by which point it has dropped to
                    // about 2 percent.
                    const float release = t < len ? 1.0f : std::exp(-(t - len) / 0.35f);
                    return 0.45f * s * Strike(t, 0.004f, 1.0f) * release;
                }
                case Voice::SawLead:
                {
                    const float f = hz * Vibrato(t);
                    const float osc = Saw(a.Step(f * 0.9965f, R)) + Saw(b.Step(f * 1.0035f, R)) +
                                      0.4f * Pulse(c.Step(f * 0.5f, R), 0.5f);
                    f1.Run(osc, 900 + 3800 * Strike(t, 0.01f, 0.3f), 0.35f, R);
                    return 0.36f * Soft(1.4f * f1.low) * Adsr(t, len, 0.01f, 0.2f, 0.7f, 0.15f);
                }
                case Voice::Pluck:
                {
                    const float osc = Saw(a.Step(hz, R)) + 0.5f * Pulse(b.Step(hz, R), 0.25f);
                    f1.Run(osc, Glide(t, 6000, 700, 0.25f), 0.3f, R);
                    // The pluck dies away by itself; the note length affects just how long Play
                    // keeps asking for samples.
                    return 0.3f * f1.low * Strike(t, 0.002f, 0.16f);
                }
                case Voice::Pad:
                {
                    const float osc = Saw(a.Step(hz * 0.995f, R)) + Saw(b.Step(hz, R)) + Saw(c.Step(hz * 1.005f, R));
                    // The sweep follows the time in the song instead of the time in the note, so
                    // the notes of a chord, and chords after one another, move through the filter
                    // together.
                    f1.Run(osc, 1300 + 300 * Sine(0.3 * (note.start + t)), 0.2f, R);
                    return 0.12f * f1.low * Adsr(t, len, 0.4f, 0.6f, 0.8f, 0.8f);
                }
                case Voice::RoundBass:
                {
                    const double ph = a.Step(hz, R);
                    // Sine and saw share one phase, so they cannot drift apart and thin out the
                    // low end.
                    f1.Run(Sine(ph) + 0.35f * Saw(ph), 250 + 900 * Strike(t, 0.004f, 0.12f), 0.2f, R);
                    return 0.8f * f1.low * Adsr(t, len, 0.004f, 0.08f, 0.85f, 0.06f);
                }
                case Voice::PulseBass:
                {
                    f1.Run(Pulse(a.Step(hz, R), 0.5f), 300 + 2000 * Strike(t, 0.003f, 0.1f), 0.4f, R);
                    return 0.5f * f1.low * Adsr(t, len, 0.003f, 0.1f, 0.7f, 0.05f);
                }
                case Voice::SawBass:
                {
                    const float osc = Saw(a.Step(hz, R)) + Saw(b.Step(hz * 1.006f, R));
                    f1.Run(osc, 200 + 2500 * Strike(t, 0.003f, 0.15f), 0.6f, R);
                    return 0.45f * Soft(2.0f * f1.low) * Adsr(t, len, 0.003f, 0.1f, 0.8f, 0.05f);
                }
                case Voice::Kick:
                {
                    // The pitch drops from 155 to 45 Hz within a few hundredths of a second, which
                    // makes the punch. The note's own pitch is not used here.
                    const float f = 45 + 110 * std::exp(-t / 0.035f);
                    const float body = Sine(a.Step(f, R)) * Strike(t, 0.001f, 0.22f);
                    return Soft(1.4f * body) + 0.3f * noise.Next() * Strike(t, 0.0003f, 0.002f);
                }
                case Voice::Snare:
                {
                    const float n = noise.Next();
                    f1.Run(n, 1900, 0.3f, R);
                    f2.Run(n, 5000, 0.1f, R);
                    const float tone = Sine(a.Step(185, R)) * Strike(t, 0.001f, 0.05f);
                    return 0.9f * f1.band * Strike(t, 0.001f, 0.13f) + 0.35f * f2.high * Strike(t, 0.001f, 0.06f) +
                           0.5f * tone;
                }
                case Voice::ClosedHat:
                case Voice::OpenHat:
                {
                    f1.Run(noise.Next(), 7500, 0.2f, R);
                    const float decay = note.voice == Voice::OpenHat ? 0.16f : 0.028f;
                    return 0.35f * f1.high * Strike(t, 0.0005f, decay);
                }
                case Voice::Tom:
                {
                    // The drum starts at 1.6 times its pitch and settles quickly onto it.
                    const float f = hz * (1 + 0.6f * std::exp(-t / 0.03f));
                    return (Sine(a.Step(f, R)) + 0.1f * noise.Next()) * Strike(t, 0.002f, 0.2f) * 0.7f;
                }
                case Voice::Crash:
                {
                    const float n = noise.Next();
                    f1.Run(n, 4000, 0.1f, R);
                    f2.Run(n, 6500, 0.25f, R);
                    return 0.3f * (f1.high + f2.band) * Strike(t, 0.002f, 1.1f);
                }
                }
                return 0;
            }
        };
    }

    void Play(Bus& bus, const Note& note)
    {
        const size_t first = static_cast<size_t>(note.start * R);
        // A note that starts past the end is dropped. This check also keeps the subtraction below
        // from wrapping around, and the minimum then keeps the writes inside the bus.
        if (first >= bus.Frames())
            return;
        const size_t count =
            std::min(static_cast<size_t>((note.length + TailOf(note.voice)) * R), bus.Frames() - first);
        // Equal-power pan.
        const float angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1) * Pi * 0.25f;
        const float gainL = std::cos(angle) * note.velocity;
        const float gainR = std::sin(angle) * note.velocity;
        Sounding s(note);
        const size_t held = static_cast<size_t>(note.length * R);
        constexpr size_t Block = 512;
        // About 90 dB below full scale, compared with the voice before velocity and pan are
        // applied.
        constexpr float Inaudible = 3e-5f;
        float blockPeak = 0;
        for (size_t i = 0; i < count; ++i)
        {
            const float v = s.Sample(static_cast<float>(i) / R);
            bus.left[first + i] += v * gainL;
            bus.right[first + i] += v * gainR;
            // A released note that has faded out is done: stop working on it.
            blockPeak = std::max(blockPeak, std::fabs(v));
            if (i % Block == Block - 1)
            {
                // Judged on the peak of a whole block, since a single sample can be near zero
                // while the wave is still loud. The test against held protects a quiet passage
                // inside the note.
                if (i > held && blockPeak < Inaudible)
                    break;
                blockPeak = 0;
            }
        }
    }

    Bus Echo(const Bus& dry, double delaySeconds, float feedback)
    {
        const size_t d = static_cast<size_t>(delaySeconds * R);
        Bus wet(dry.Frames());
        Filter dampL, dampR;  // each repeat a little darker, like tape
        // Starting at d keeps n - d from going below zero. A delay longer than the bus gives a
        // silent result.
        for (size_t n = d; n < dry.Frames(); ++n)
        {
            // The input is mixed to mono and enters on the left only; the right side is fed by the
            // left one's past and the left by the right's. A click is heard left after one delay,
            // right after two and left again after three, scaled by feedback at each crossing.
            const float in = 0.5f * (dry.left[n - d] + dry.right[n - d]);
            dampL.Run(feedback * wet.right[n - d], 3500, 0.1f, R);
            dampR.Run(feedback * wet.left[n - d], 3500, 0.1f, R);
            wet.left[n] = in + dampL.low;
            wet.right[n] = dampR.low;
        }
        return wet;
    }

    namespace
    {
        struct Comb
        {
            std::vector<float> buffer;
            size_t index = 0;
            float store = 0;
            explicit Comb(size_t n) : buffer(n, 0.0f) {}
            float Run(float in, float feedback, float damp)
            {
                const float out = buffer[index];
                // A low-pass inside the loop: with damp 0.25 the stored value is three quarters
                // new and one quarter old, so high tones fade sooner than low ones with each
                // round.
                store = out * (1 - damp) + store * damp;
                buffer[index] = in + store * feedback;
                if (++index == buffer.size())
                    index = 0;
                return out;
            }
        };

        struct Allpass
        {
            std::vector<float> buffer;
            size_t index = 0;
            explicit Allpass(size_t n) : buffer(n, 0.0f) {}
            float Run(float in)
            {
                const float delayed = buffer[index];
                buffer[index] = in + delayed * 0.5f;
                if (++index == buffer.size())
                    index = 0;
                // An input of 1 comes out first as -1, then as 1 after one buffer length, 0.5
                // after two and so on, which thickens the echoes from the combs.
                return delayed - in;
            }
        };

        // Eight parallel combs into four allpasses, with the right side's lines a little
        // longer so the room sounds wide.
        struct RoomSide
        {
            std::vector<Comb> combs;
            std::vector<Allpass> allpasses;
            explicit RoomSide(size_t spread)
            {
                // The lengths are counted in samples, so the character of the room depends on
                // MusicRate.
                for (size_t n : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
                    combs.emplace_back(n + spread);
                for (size_t n : {556, 441, 341, 225})
                    allpasses.emplace_back(n + spread);
            }
            float Run(float in, float feedback)
            {
                float out = 0;
                for (Comb& c : combs)
                    out += c.Run(in, feedback, 0.25f);
                for (Allpass& a : allpasses)
                    out = a.Run(out);
                return out;
            }
        };
    }

    Bus Room(const Bus& dry, float size)
    {
        // The result is as long as the input, so the reverb rings out only as far as the caller
        // left silence after the last note.
        Bus wet(dry.Frames());
        RoomSide left(0), right(23);
        // Maps size to a feedback of 0.7 to 0.98, with 0.5 giving 0.84. It has to stay below 1 or
        // the combs would grow without end.
        const float feedback = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
        for (size_t n = 0; n < dry.Frames(); ++n)
        {
            // Scaled down strongly because the combs build up: at a feedback of 0.98 a steady
            // input grows fifty times in each, and eight of them are summed.
            const float in = 0.015f * (dry.left[n] + dry.right[n]);
            wet.left[n] = 3.0f * left.Run(in, feedback);
            wet.right[n] = 3.0f * right.Run(in, feedback);
        }
        return wet;
    }
}
