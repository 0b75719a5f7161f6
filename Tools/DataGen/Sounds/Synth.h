#pragma once
// Small building blocks of the game's synthesised sounds: oscillators, envelopes, noise,
// filters and the WAV writer. Every sound is made sample by sample from these.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace DataGen::Sounds
{
    constexpr float Pi = 3.14159265f;
    constexpr float TwoPi = 2.0f * Pi;
    constexpr int EffectRate = 44100;
    constexpr int MusicRate = 44100;

    // Frequency of a MIDI note number (69 is A4 = 440 Hz).
    inline float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

    // Waveforms of a phase in cycles (only the fraction counts).
    inline float Frac(double p) { return static_cast<float>(p - std::floor(p)); }
    inline float Sine(double p) { return std::sin(TwoPi * Frac(p)); }
    inline float Saw(double p) { return 2.0f * Frac(p) - 1.0f; }
    inline float Pulse(double p, float duty) { return Frac(p) < duty ? 1.0f : -1.0f; }
    inline float Triangle(double p) { return 1.0f - 4.0f * std::fabs(Frac(p) - 0.5f); }

    // A phase that follows a changing frequency without clicks.
    struct Phase
    {
        double cycles = 0;
        double Step(float hz, int rate)
        {
            const double now = cycles;
            cycles += static_cast<double>(hz) / rate;
            return now;
        }
    };

    // Repeatable white noise in -1..1, so every build writes the same files.
    struct Noise
    {
        uint32_t state = 0x9E3779B9u;
        explicit Noise(uint32_t seed = 1) : state(seed * 2654435761u + 1u) {}
        float Next()
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<float>(state) / 2147483648.0f - 1.0f;
        }
    };

    // Attack, hold at one, then an exponential fall with the given time constant.
    inline float Strike(float t, float attack, float decay)
    {
        if (t < 0)
            return 0;
        if (t < attack)
            return t / attack;
        return std::exp(-(t - attack) / decay);
    }

    // Linear attack, decay to sustain while held, linear release after length.
    inline float Adsr(float t, float length, float a, float d, float s, float r)
    {
        if (t < 0)
            return 0;
        auto held = [&](float x) {
            if (x < a)
                return x / a;
            if (x < a + d)
                return 1.0f - (1.0f - s) * (x - a) / d;
            return s;
        };
        if (t < length)
            return held(t);
        const float end = held(length);
        return t < length + r ? end * (1.0f - (t - length) / r) : 0.0f;
    }

    // Exponential glide from one value to another over a time.
    inline float Glide(float t, float from, float to, float time)
    {
        const float x = std::fmin(std::fmax(t / time, 0.0f), 1.0f);
        return from * std::pow(to / from, x);
    }

    // tan(x) for 0 <= x < 1.45 within about 2%: filters retune every sample, and the
    // library tangent made the music take seconds to build.
    inline float TanApprox(float x)
    {
        const float x2 = x * x;
        return x * (15.0f - x2) / (15.0f - 6.0f * x2);
    }

    // State-variable filter (trapezoidal form): stable at any cutoff, one sample at a time.
    struct Filter
    {
        float ic1 = 0, ic2 = 0;
        float low = 0, band = 0, high = 0;
        void Run(float x, float cutoffHz, float resonance, int rate)
        {
            const float g = TanApprox(Pi * std::fmin(cutoffHz, 0.45f * rate) / rate);
            const float k = 2.0f - 2.0f * std::fmin(resonance, 0.98f);
            const float a1 = 1.0f / (1.0f + g * (g + k));
            const float v3 = x - ic2;
            const float v1 = a1 * ic1 + g * a1 * v3;
            const float v2 = ic2 + g * v1;
            ic1 = 2 * v1 - ic1;
            ic2 = 2 * v2 - ic2;
            low = v2;
            band = v1;
            high = x - k * v1 - v2;
        }
    };

    // Soft saturation that keeps peaks below one.
    inline float Soft(float x) { return std::tanh(x); }

    // Scales so that the loudest sample reaches the given peak.
    void Normalize(std::vector<float>& samples, float peak);

    // Writes 16-bit PCM; samples are interleaved and clipped to -1..1.
    bool WriteWav(const std::string& path, int rate, int channels, const std::vector<float>& samples);
}
