#pragma once
// Turns a written score (chords, a melody, bass and arpeggio patterns and drum steps,
// section by section) into a mixed stereo loop.
#include "Sounds/Instruments.h"

#include <string>
#include <vector>

namespace DataGen::Sounds
{
    // Score notation, four beats to the bar:
    // - chords: one per bar, repeated when the section is longer ("Am F C G"; m, 7, m7,
    //   maj7, sus2, sus4 and dim are understood);
    // - melody: eighth notes, bars split by '|': a note name ("C5", "F#4", "Bb3"), '.' to
    //   hold the note before, '-' for silence; empty for no melody;
    // - bass: eighth notes of one bar, repeated: 1, 3, 5 are the chord's first, second
    //   and third tones, 8 the root an octave up, '.' and '-' as above;
    // - arp: sixteenth notes of one bar: 1 to 4 are the chord's tones (4 is the seventh,
    //   or the root an octave up), 5 and 6 the second and third tones an octave up;
    // - kick, snare, hats: sixteenth steps of one bar: 'x' a hit, 'o' a soft hit (an open
    //   hat in the hats line), '.' nothing.
    struct Section
    {
        int bars = 4;
        std::string chords;
        std::string melody;
        std::string bass;
        std::string arp;
        std::string kick, snare, hats;
        bool pad = true;
        bool crash = false;     // a cymbal on the section's first beat
        bool tomFill = false;   // toms over the section's last two beats
    };

    struct Song
    {
        std::string name;
        float bpm = 120;
        float swing = 0;  // how late the off-beat eighths fall, in eighths
        Voice lead = Voice::PulseLead;
        Voice bass = Voice::RoundBass;
        float leadLevel = 1, bassLevel = 1, padLevel = 1, arpLevel = 1, drumLevel = 1;
        float echo = 0.25f;  // how much of the lead goes to the echo
        float room = 0.5f;   // size of the room
        std::vector<Section> sections;
    };

    // The song as interleaved stereo at MusicRate that loops without a seam: the echoes
    // and reverberation running past the end are laid over the start. False (with one
    // line naming the problem) when the score does not parse.
    bool RenderSong(const Song& song, std::vector<float>& stereo);
}
