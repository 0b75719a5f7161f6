// The game's sound effects, one short synthesis each, written as 16-bit mono WAV files
// into Resources/Sounds/ under the names the game asks for.
#include "Generator.h"
#include "Sounds/Synth.h"

#include <functional>

namespace DataGen::Sounds
{
    namespace
    {
        constexpr int R = EffectRate;
        // Effects are normalised to this peak after synthesis, so the gains inside the functions
        // set the balance between layers, not the final loudness.
        constexpr float EffectPeak = 0.89f;

        // Calls sample once for each output sample, in rising time. The callables depend on that,
        // because their phases, filters and noise move on by one step per call. Time is worked out
        // from the index instead of being summed up, so rounding errors do not pile up over a long
        // effect.
        template <class F>
        std::vector<float> Render(float seconds, F&& sample)
        {
            std::vector<float> out(static_cast<size_t>(seconds * R));
            for (size_t i = 0; i < out.size(); ++i)
                out[i] = sample(static_cast<float>(i) / R);
            return out;
        }

        // A short burst of band-passed noise: clicks, splats and steps are made of these.
        struct NoiseHit
        {
            Noise noise;
            Filter filter;
            explicit NoiseHit(uint32_t seed) : noise(seed) {}
            // The time t shapes only the envelope, while the noise and filter advance by one
            // sample on each call whatever t is. Callers can therefore pass a shifted or wrapped
            // time to delay the burst or strike it again without restarting the noise.
            float operator()(float t, float centreHz, float resonance, float decay)
            {
                filter.Run(noise.Next(), centreHz, resonance, R);
                return filter.band * Strike(t, 0.001f, decay);
            }
        };

        // A gentle two-note chime for anything that names no sound of its own.
        std::vector<float> DefaultSound()
        {
            // The second note, about a fifth higher, is delayed by 0.09 s through its envelope
            // alone; its sine has been running since time 0.
            return Render(0.6f, [](float t) {
                return 0.5f * Sine(880.0 * t) * Strike(t, 0.004f, 0.14f) +
                       0.4f * Sine(1318.5 * t) * Strike(t - 0.09f, 0.004f, 0.18f);
            });
        }

        // The hero spits a small blob: a quick wet "pew" falling in pitch.
        std::vector<float> PlimShot()
        {
            // Oscillators, filter and noise live outside the lambda and are captured by reference,
            // so their state carries over from one sample to the next.
            Phase p, sub;
            Filter lp;
            Noise n(11);
            return Render(0.22f, [&](float t) mutable {
                const float f = Glide(t, 1500, 260, 0.13f);
                // A moving pitch has to be accumulated step by step in a Phase. Computing Sine(f *
                // t) with a changing f would bend the pitch further than f says. The second
                // oscillator runs at half the frequency, an octave below.
                const float tone = 0.6f * Pulse(p.Step(f, R), 0.3f) + 0.5f * Sine(sub.Step(f * 0.5f, R));
                lp.Run(tone, Glide(t, 7000, 700, 0.12f), 0.5f, R);
                // The filtered tone carries the body of the sound, and a much shorter burst of
                // unfiltered noise gives it a hard front edge.
                return lp.low * Strike(t, 0.002f, 0.05f) + 0.4f * n.Next() * Strike(t, 0.0005f, 0.004f);
            });
        }

        // The sticky jelly leaves: a squelch sweeping down with a low "blup".
        std::vector<float> StickyJelly()
        {
            NoiseHit squelch(21);
            Phase blup, wobble;
            return Render(0.4f, [&](float t) mutable {
                // The wobble moves the level between 0.4 and 1.0, 31 times a second, so the
                // squelch flutters but does not drop out.
                const float gurgle = 0.7f + 0.3f * Sine(wobble.Step(31, R));
                const float wet = squelch(t, Glide(t, 2600, 380, 0.18f), 0.85f, 0.1f) * gurgle;
                // The low note enters 10 ms after the squelch, but its pitch glide is timed from
                // the start of the effect.
                const float low = Sine(blup.Step(Glide(t, 320, 105, 0.16f), R)) * Strike(t - 0.01f, 0.003f, 0.09f);
                return 1.6f * wet + 0.8f * low;
            });
        }

        // Landing on a jelly: a rubbery "boing" that wobbles as it settles.
        std::vector<float> JumpOnJelly()
        {
            Phase p;
            NoiseHit squish(31);
            return Render(0.5f, [&](float t) mutable {
                // The pitch climbs from 170 Hz towards 500 Hz, quickly at first: after 0.05 s it
                // has covered about 63 percent of the way and stands near 379 Hz.
                const float rise = 170 + 330 * (1 - std::exp(-t / 0.05f));
                // The wobble begins at 9 percent of the pitch and dies away with its own 0.16 s
                // time constant, which gives the settling feel.
                const float f = rise * (1 + 0.09f * Sine(22.0 * t) * std::exp(-t / 0.16f));
                const double ph = p.Step(f, R);
                // The triangle is driven by twice the same phase, so it stays locked an octave
                // above the sine.
                const float tone = (Sine(ph) + 0.3f * Triangle(ph * 2)) * Strike(t, 0.004f, 0.15f);
                return 0.8f * tone + 1.2f * squish(t, 900, 0.6f, 0.03f);
            });
        }

        // The first boss wakes: an impact, then a rising, growling roar.
        std::vector<float> BossSpawn()
        {
            Phase a, b, c, boom;
            Filter lp, rumble;
            Noise n(41);
            const float length = 2.9f;
            return Render(length, [&](float t) mutable {
                // The two glides meet at 1900 Hz when t reaches 1.2 s. Changing one of those
                // values means changing the other, or the filter will jump audibly.
                const float sweep = t < 1.2f ? Glide(t, 180, 1900, 1.2f) : Glide(t - 1.2f, 1900, 350, 1.5f);
                const float growl = 0.6f + 0.4f * Sine(Glide(t, 7, 19, 2.0f) * t);
                // The first two saws lie 0.8 Hz apart and beat slowly against each other; the
                // third is roughly a fifth above them.
                const float saws = Saw(a.Step(55.0f, R)) + Saw(b.Step(55.8f, R)) + 0.7f * Saw(c.Step(82.6f, R));
                lp.Run(saws * growl, sweep, 0.55f, R);
                rumble.Run(n.Next(), 260, 0.3f, R);
                // The hold of 1.9 s plus the release of 1.0 s adds up to the 2.9 s length, so the
                // roar fades out right at the end of the buffer.
                const float roar = (lp.low + 1.5f * rumble.low) * Adsr(t, length - 1.0f, 0.35f, 0.4f, 0.8f, 1.0f);
                const float impact = Sine(boom.Step(Glide(t, 70, 28, 0.6f), R)) * Strike(t, 0.002f, 0.35f);
                return Soft(1.4f * roar + 1.2f * impact);
            });
        }

        // The charged shot is let go: a deep thump under a bright falling zap.
        std::vector<float> PowerfulShot()
        {
            Phase thump, zap;
            Filter lp;
            NoiseHit whoosh(51);
            return Render(0.75f, [&](float t) mutable {
                const float low = Sine(thump.Step(Glide(t, 170, 42, 0.16f), R)) * Strike(t, 0.002f, 0.13f);
                // Pitch and filter cutoff fall together, so the zap darkens as it drops instead of
                // staying equally bright.
                lp.Run(Saw(zap.Step(Glide(t, 2300, 110, 0.38f), R)), Glide(t, 9000, 500, 0.45f), 0.6f, R);
                const float bright = lp.low * Strike(t, 0.003f, 0.18f);
                // The noise has the longest decay of the three layers, 0.25 s, and is what remains
                // once the thump and the zap have faded.
                return Soft(1.3f * low + 0.9f * bright + 1.4f * whoosh(t, 1300, 0.4f, 0.25f));
            });
        }

        // The hero dies: a sad wobbling slide down that ends in a splat.
        std::vector<float> PlimDie()
        {
            Phase p, blup;
            Filter lp;
            NoiseHit splat(61);
            return Render(1.5f, [&](float t) mutable {
                const float f = Glide(t, 640, 85, 1.1f) * (1 + 0.05f * Sine(6.0 * t));
                lp.Run(Pulse(p.Step(f, R), 0.4f), Glide(t, 2600, 500, 1.1f), 0.3f, R);
                // The voice is held for 1.05 s, the moment the splat begins, so its 0.2 s release
                // is covered by the splat.
                const float voice = lp.low * Adsr(t, 1.05f, 0.01f, 0.3f, 0.75f, 0.2f);
                // Time since the splat, negative until then.
                const float end = t - 1.05f;
                // The splat is run from the first sample and muted by the gate until its time
                // comes, so its noise and filter are already in motion when it is heard.
                const float wet = splat(end, 750, 0.7f, 0.09f) * (end > 0 ? 1.0f : 0.0f);
                const float drop = Sine(blup.Step(Glide(end, 260, 80, 0.12f), R)) * Strike(end, 0.002f, 0.08f);
                return 0.8f * voice + 1.8f * wet + 0.7f * drop;
            });
        }

        // Recharging: a rising sparkle of chord notes over a soft swelling whoosh.
        std::vector<float> PlimRecharge()
        {
            // MIDI note numbers of a C major chord spread over two octaves, from the C at 72 to
            // the G at 91.
            const float notes[] = {72, 76, 79, 84, 88, 91};
            Filter bp;
            Noise n(71);
            return Render(0.95f, [&](float t) mutable {
                float sparkle = 0;
                for (int i = 0; i < 6; ++i)
                {
                    // Each note has its own clock, starting 0.1 s after the one before, so the
                    // sixth enters at 0.5 s. Using that clock in the sine as well makes a note
                    // begin at phase zero, without a click.
                    const float at = t - 0.1f * i;
                    const float hz = NoteHz(notes[i]);
                    sparkle += (Sine(hz * at) + 0.25f * Triangle(2.0 * hz * at)) * Strike(at, 0.005f, 0.17f);
                }
                bp.Run(n.Next(), Glide(t, 500, 5200, 0.8f), 0.6f, R);
                // Hold and release, 0.7 s and 0.25 s, fill the 0.95 s exactly. The tremolo moves
                // the level between 0.4 and 1.0.
                const float swell = bp.band * Adsr(t, 0.7f, 0.4f, 0.1f, 1.0f, 0.25f) * (0.7f + 0.3f * Sine(12.0 * t));
                return 0.35f * sparkle + 0.9f * swell;
            });
        }

        // The flying enemy hovers: a wing buzz with a throaty gurgle.
        std::vector<float> BlargIdle()
        {
            Phase buzz, throat;
            Filter bp;
            return Render(1.3f, [&](float t) mutable {
                // The wing beat swings the level between 0.1 and 1.0, 28 times a second, ahead of
                // the filter.
                const float wings = 0.55f + 0.45f * Sine(28.0 * t);
                bp.Run(Saw(buzz.Step(95, R)) * wings, 900, 0.6f, R);
                // Two slow sines at unrelated rates bend the pitch between 105 and 235 Hz, so the
                // gurgle does not sound like a regular vibrato.
                const float gurgle = Sine(throat.Step(170 + 40 * Sine(5.3 * t) + 25 * Sine(13.1 * t), R));
                return (1.1f * bp.band + 0.35f * gurgle) * Adsr(t, 1.1f, 0.08f, 0.1f, 0.85f, 0.2f);
            });
        }

        // The flying enemy dies: a screech falling away, then a pop.
        std::vector<float> BlargDie()
        {
            Phase p;
            Filter bp;
            NoiseHit pop(81);
            return Render(1.05f, [&](float t) mutable {
                const float f = Glide(t, 950, 140, 0.8f) * (1 + 0.06f * Sine(14.0 * t));
                bp.Run(Saw(p.Step(f, R)), 1500, 0.7f, R);
                const float screech = bp.band * Adsr(t, 0.7f, 0.005f, 0.2f, 0.7f, 0.2f);
                // The pop is gated at 0.75 s, shortly after the screech starts its release at 0.7
                // s, so the two overlap slightly.
                return 1.3f * screech + 1.6f * pop(t - 0.75f, 600, 0.3f, 0.05f) * (t > 0.75f ? 1.0f : 0.0f);
            });
        }

        // Metal struck once: two inharmonic partials, frequency-modulated, for clanks.
        float Clank(float t, float hz)
        {
            // Callers pass times such as t - 0.7, which are negative before the strike. Without
            // this return the exponential below would grow huge there: exp(0.7 / 0.05) is over a
            // million.
            if (t < 0)
                return 0;
            // The modulation starts strong and decays faster than the note itself, so the strike
            // is harsh and the ring that follows is purer.
            const float index = 2.5f * std::exp(-t / 0.05f);
            // The index is in radians while Sine counts in cycles, hence the division by TwoPi.
            // The ratio 1.41 is not a whole number, which puts the sidebands off the harmonic
            // series and makes the tone metallic.
            return Sine(hz * t + index * Sine(1.41 * hz * t) / TwoPi) * Strike(t, 0.001f, 0.12f);
        }

        // The rolling enemy idles: a pumping mechanical grumble and two clicks.
        std::vector<float> ArmagedonIdle()
        {
            Filter lp;
            Noise n(91);
            return Render(1.0f, [&](float t) mutable {
                lp.Run(n.Next(), 380, 0.5f, R);
                // Nine pulses a second, each going from silence to full level.
                const float pistons = 0.5f + 0.5f * Sine(9.0 * t);
                const float grumble = 2.4f * lp.low * pistons * Adsr(t, 0.8f, 0.05f, 0.1f, 0.9f, 0.2f);
                return grumble + 0.4f * Clank(t - 0.12f, 1800) + 0.3f * Clank(t - 0.47f, 1500);
            });
        }

        // The rolling enemy rolls: a rumble with a thump on every bump of the ground.
        std::vector<float> DozorRolling()
        {
            Filter lp;
            Noise n(101);
            Phase hum;
            return Render(1.6f, [&](float t) mutable {
                lp.Run(n.Next(), 240, 0.4f, R);
                // The wrapped time starts again every 0.2 s, which gives eight bumps in the 1.6 s.
                const float bump = std::fmod(t, 0.2f);
                // Pitch, phase and envelope all use the wrapped time, so the thumps are alike and
                // start at phase zero.
                const float thump = Sine(Glide(bump, 95, 50, 0.05f) * bump) * Strike(bump, 0.002f, 0.04f);
                const float body = 2.0f * lp.low + 0.4f * Sine(hum.Step(48, R)) + 0.8f * thump;
                return body * Adsr(t, 1.4f, 0.05f, 0.1f, 1.0f, 0.2f);
            });
        }

        // The rolling enemy breaks down: a crunch, a boom and clanks of falling parts.
        std::vector<float> ArmagedonDie()
        {
            Filter lp;
            Noise n(111);
            Phase boom;
            return Render(1.6f, [&](float t) mutable {
                lp.Run(n.Next(), Glide(t, 6000, 250, 0.9f), 0.3f, R);
                const float crunch = lp.low * Strike(t, 0.002f, 0.3f);
                const float low = Sine(boom.Step(Glide(t, 75, 30, 0.5f), R)) * Strike(t, 0.002f, 0.3f);
                // The clanks come later, lower and quieter one after another, from 1400 Hz at 0.15
                // s down to 900 Hz at 0.7 s, as if the pieces were settling.
                const float parts = Clank(t - 0.15f, 1400) + 0.8f * Clank(t - 0.42f, 1100) + 0.6f * Clank(t - 0.7f, 900);
                return Soft(1.5f * crunch + 1.2f * low + 0.35f * parts);
            });
        }

        // The termite mother idles: insect chitter over a low swelling drone.
        std::vector<float> AmbrosiaIdle()
        {
            NoiseHit chitter(121);
            Phase drone;
            Filter lp;
            return Render(1.6f, [&](float t) mutable {
                const float bursts[] = {0.1f, 0.55f, 1.0f};
                float clicks = 0;
                // The windows 0.1 to 0.4, 0.55 to 0.85 and 1.0 to 1.3 do not overlap, so plain
                // assignment is enough. Inside a window the wrapped time strikes the hit again 35
                // times a second, about eleven clicks per burst. Starts closer than 0.3 s would
                // need a sum and would advance the noise twice per sample.
                for (float start : bursts)
                    if (t > start && t < start + 0.3f)
                        clicks = chitter(std::fmod(t - start, 1.0f / 35), 3600, 0.7f, 0.004f);
                // The drone drifts slowly between 67 and 73 Hz, which keeps the long note from
                // sounding static.
                lp.Run(Saw(drone.Step(70 + 3 * Sine(0.7 * t), R)), 320, 0.4f, R);
                return 1.4f * clicks + 0.8f * lp.low * Adsr(t, 1.3f, 0.4f, 0.2f, 0.8f, 0.3f);
            });
        }

        // The mother is hit: a short squeal and a thud.
        std::vector<float> TermitaHit()
        {
            Phase squeal, thud;
            NoiseHit slap(131);
            return Render(0.35f, [&](float t) mutable {
                // At 40 Hz the small pitch change is too fast to hear as vibrato and roughens the
                // squeal instead.
                const float f = Glide(t, 1250, 680, 0.12f) * (1 + 0.03f * Sine(40.0 * t));
                const float cry = (Saw(squeal.Step(f, R)) * 0.4f + Sine(squeal.cycles)) * Strike(t, 0.003f, 0.08f);
                const float low = Sine(thud.Step(Glide(t, 130, 55, 0.08f), R)) * Strike(t, 0.002f, 0.06f);
                return 0.5f * cry + 0.8f * low + slap(t, 1500, 0.3f, 0.02f);
            });
        }

        // The mother gives birth: gloopy bubbles popping over a stretching squelch.
        std::vector<float> TermitaSpawn()
        {
            const float pops[] = {0.05f, 0.22f, 0.31f, 0.5f, 0.66f, 0.83f};
            NoiseHit stretch(141);
            return Render(1.2f, [&](float t) mutable {
                float bubbles = 0;
                for (int i = 0; i < 6; ++i)
                {
                    const float at = t - pops[i];
                    // A bubble lasts at most 0.12 s. Neighbours may overlap, as those at 0.22 and
                    // 0.31 do, so they are summed.
                    if (at > 0 && at < 0.12f)
                    {
                        // Later bubbles are pitched higher: the first rises from 180 to 620 Hz,
                        // the sixth from 380 to 920 Hz.
                        const float hz = Glide(at, 180 + 40.0f * i, 620 + 60.0f * i, 0.05f);
                        bubbles += Sine(hz * at) * Strike(at, 0.002f, 0.035f);
                    }
                }
                // The centre of the band sways between 400 and 1200 Hz three times a second, which
                // gives the stretching movement.
                const float squelch = stretch(t, 800 + 400 * Sine(3.0 * t), 0.8f, 0.5f);
                return 0.8f * bubbles + 1.2f * squelch * Adsr(t, 0.9f, 0.1f, 0.1f, 1.0f, 0.25f);
            });
        }

        // The mother dies: a long falling screech ending in a wet splat.
        std::vector<float> TermitaDie()
        {
            Phase p;
            Filter bp;
            NoiseHit splat(151);
            return Render(1.45f, [&](float t) mutable {
                // The vibrato deepens from 2 to 10 percent over the first second; the cap keeps it
                // from growing further during the release.
                const float depth = 0.02f + 0.08f * std::fmin(t, 1.0f);
                bp.Run(Saw(p.Step(Glide(t, 1100, 120, 1.1f) * (1 + depth * Sine(9.0 * t)), R)), 1300, 0.65f, R);
                const float screech = bp.band * Adsr(t, 1.0f, 0.01f, 0.3f, 0.7f, 0.2f);
                const float end = t - 1.0f;
                return 1.3f * screech + 1.8f * splat(end, 700, 0.7f, 0.1f) * (end > 0 ? 1.0f : 0.0f);
            });
        }

        // A little termite scurries: light uneven clicks of many feet.
        std::vector<float> MiniTermitaWalk()
        {
            // Start times in seconds. The gaps vary from 0.07 to 0.09 s, since even spacing would
            // sound like a machine.
            const float steps[] = {0.0f, 0.07f, 0.16f, 0.23f, 0.31f, 0.39f, 0.46f, 0.54f};
            NoiseHit feet(161);
            return Render(0.62f, [&](float t) mutable {
                float s = 0;
                for (int i = 0; i < 8; ++i)
                {
                    const float at = t - steps[i];
                    // The 0.03 s window is shorter than the smallest gap, so one step at most
                    // sounds at a time and the shared noise hit advances once per sample.
                    if (at > 0 && at < 0.03f)
                        s += (i % 2 ? 0.7f : 1.0f) * (feet(at, 4000, 0.6f, 0.005f) + 0.3f * Sine(2500.0 * at) *
                                                                                        Strike(at, 0.0005f, 0.003f));
                }
                return 2.0f * s;
            });
        }

        // A little termite bursts: a blast, a falling boom and crackling debris.
        std::vector<float> MiniTermitaExplosion()
        {
            Filter lp;
            Noise n(171), sparks(172);
            Phase boom;
            return Render(1.3f, [&](float t) mutable {
                lp.Run(n.Next(), Glide(t, 8000, 200, 1.0f), 0.2f, R);
                const float blast = lp.low * Strike(t, 0.002f, 0.3f);
                const float low = Sine(boom.Step(Glide(t, 90, 30, 0.5f), R)) * Strike(t, 0.002f, 0.35f);
                // A rare high value from the noise opens the gate, and a second draw then sets the
                // height, so the crackles differ in strength. The envelope makes the debris die
                // away.
                const float crackle = (sparks.Next() > 0.995f ? sparks.Next() : 0.0f) * Strike(t, 0.01f, 0.4f);
                return Soft(1.6f * blast + 1.3f * low + 1.5f * crackle);
            });
        }

        // A jellied mushroom throws the hero up: a springy boing and a puff of spores.
        std::vector<float> MushroomBounce()
        {
            Phase p;
            Filter lp;
            Noise n(181);
            return Render(0.55f, [&](float t) mutable {
                // The pitch springs from 120 Hz towards 320 Hz, with a steady 7 percent wobble on
                // top.
                const float f = (120 + 200 * (1 - std::exp(-t / 0.06f))) * (1 + 0.07f * Sine(18.0 * t));
                const float spring = Sine(p.Step(f, R)) * Strike(t, 0.003f, 0.18f);
                lp.Run(n.Next(), 1500, 0.2f, R);
                // The puff has a slower attack than the spring, 0.02 s against 0.003 s, so it
                // follows the bounce instead of blurring its start.
                return 0.8f * spring + 1.5f * lp.low * Strike(t, 0.02f, 0.2f);
            });
        }

        // The flashing enemy flashes: an electric whine that climbs and crackles.
        std::vector<float> Flash()
        {
            Phase p;
            Filter hp;
            Noise n(191), gate(192);
            float crackleLevel = 0;
            return Render(0.8f, [&](float t) mutable {
                // The climb reaches 5000 Hz at 0.3 s and the pitch then holds there.
                const float f = t < 0.3f ? Glide(t, 1500, 5000, 0.3f) : 5000.0f;
                const double ph = p.Step(f, R);
                const float whine = (Sine(ph + 0.3f * Sine(ph * 0.5)) * 0.7f + 0.2f * Saw(ph)) *
                                    (0.75f + 0.25f * Sine(30.0 * t));
                hp.Run(n.Next(), 3000, 0.2f, R);
                // A rare high draw sets the crackle to full level, and the factor below lets it
                // fade by half in about 990 samples. The fade is counted in samples, so it would
                // change in length with the sample rate.
                if (gate.Next() > 0.998f)
                    crackleLevel = 1.0f;
                crackleLevel *= 0.9993f;
                return (0.5f * whine + 0.9f * hp.high * crackleLevel) * Adsr(t, 0.58f, 0.01f, 0.1f, 0.8f, 0.2f);
            });
        }

        struct Effect
        {
            // Becomes the file name as it stands, so the spelling has to match what the game asks
            // for.
            const char* name;
            std::function<std::vector<float>()> make;
        };

        bool GenerateEffects(const std::string& root)
        {
            const Effect effects[] = {
                {"Default Sound", DefaultSound},
                {"PlimShot2", PlimShot},
                {"StickyJelly1", StickyJelly},
                {"JumpOnJelly1", JumpOnJelly},
                {"BossSpawn", BossSpawn},
                {"PowerfullShot1", PowerfulShot},
                {"PlimDie2", PlimDie},
                {"PlimRecharge", PlimRecharge},
                {"BlargIdle3", BlargIdle},
                {"Blargdie", BlargDie},
                {"ArmagedonIdle1", ArmagedonIdle},
                {"DozorRolling", DozorRolling},
                {"ArmagedonDie2", ArmagedonDie},
                {"AmbrosiaIdle", AmbrosiaIdle},
                {"TermitaHit", TermitaHit},
                {"TermitaSpawn", TermitaSpawn},
                {"TermitaDie", TermitaDie},
                {"MiniTermitaWalk", MiniTermitaWalk},
                {"MiniTermitaExplosion", MiniTermitaExplosion},
                {"MushroomBounce", MushroomBounce},
                {"Flash", Flash},
            };
            bool ok = true;
            for (const Effect& e : effects)
            {
                std::vector<float> samples = e.make();
                // Normalising comes before the fade, so the fade works on the final level and does
                // not affect the measured peak.
                Normalize(samples, EffectPeak);
                // A few milliseconds of fade keep the end free of clicks.
                const size_t fade = std::min<size_t>(samples.size(), R / 200);
                // Counts back from the end: the last sample is multiplied by 0, the one before by
                // 1 / fade, and so on up to almost 1.
                for (size_t i = 0; i < fade; ++i)
                    samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
                // WriteWav stands before ok in the condition, so one failed file does not keep the
                // remaining ones from being written, yet the result still reports the failure.
                ok = WriteWav(root + "/Resources/Sounds/" + e.name + ".wav", R, 1, samples) && ok;
            }
            return ok;
        }

        Registration reg("sounds: effects", &GenerateEffects);
    }
}
