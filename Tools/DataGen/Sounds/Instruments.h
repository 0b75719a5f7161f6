#pragma once
// The instruments of the game's music, each rendering one note into a stereo bus, and
// the two shared effects (echo and room) that the mix sends them through.
#include "Sounds/Synth.h"

namespace DataGen::Sounds
{
    struct Bus
    {
        std::vector<float> left, right;
        explicit Bus(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
        size_t Frames() const { return left.size(); }
    };

    enum class Voice
    {
        PulseLead,  // hollow square lead with vibrato: playful
        BellLead,   // frequency-modulated bell: dreamy or eerie
        SawLead,    // two detuned saws: bold
        Pluck,      // short bright pluck for arpeggios
        Pad,        // slow detuned strings
        RoundBass,  // soft sine-and-saw bass
        PulseBass,  // bouncy square bass
        SawBass,    // growling filtered saw bass
        Kick,
        Snare,
        ClosedHat,
        OpenHat,
        Tom,
        Crash,
    };

    struct Note
    {
        Voice voice;
        double start;   // seconds
        double length;  // seconds held
        float midi;     // pitch (drums: ignored except toms)
        float velocity; // 0..1
        float pan;      // -1 left .. 1 right
    };

    // Adds one note, its release included, into the bus.
    void Play(Bus& bus, const Note& note);

    // A ping-pong echo of the given delay; returns only the echoes.
    Bus Echo(const Bus& dry, double delaySeconds, float feedback);
    // A small room; returns only the reverberation.
    Bus Room(const Bus& dry, float size);
}
