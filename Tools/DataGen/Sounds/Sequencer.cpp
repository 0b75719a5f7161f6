/*
 * Turns a song written as text patterns into a seamless stereo loop. The arranger walks the
 * sections bar by bar, parses their chords, melody, bass, arpeggio and drums, and collects timed
 * notes in one list per part. RenderSong then plays each list into its own bus, so that every part
 * can have its own level and effect sends, mixes them, folds the ringing tail onto the start and
 * evens out the loudness. Arranging must succeed first: a malformed pattern leaves a message in
 * the arranger, and RenderSong prints it and returns false without rendering. Times are in seconds
 * until the buses are sized in frames.
 */
#include "Sounds/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace DataGen::Sounds
{
    namespace
    {
        constexpr int R = MusicRate;
        constexpr double LoopTailSeconds = 4.0;  // echoes and room carried over the loop point

        struct Chord
        {
            int root = 0;  // pitch class, C = 0
            // Semitones above the root, lowest first. ParseChord fills in at least three, and the
            // bass and arpeggio index the first three without checking.
            std::vector<int> intervals;
        };

        std::vector<std::string> Words(const std::string& text)
        {
            std::istringstream in(text);
            std::vector<std::string> words;
            for (std::string w; in >> w;)
                words.push_back(w);
            return words;
        }

        // Drops all whitespace, so spaces in a pattern only group the steps for the eye. The cast
        // is needed because isspace is undefined for negative char values.
        std::string Steps(const std::string& text)
        {
            std::string steps;
            for (char c : text)
                if (!std::isspace(static_cast<unsigned char>(c)))
                    steps += c;
            return steps;
        }

        // "C" .. "B" with an optional '#' or 'b'; returns the characters read, 0 on failure.
        size_t PitchClass(const std::string& text, int& pc)
        {
            static const int natural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            // Capitals only. This check also keeps the table index below within 0 to 6.
            if (text.empty() || text[0] < 'A' || text[0] > 'G')
                return 0;
            pc = natural[text[0] - 'A'];
            if (text.size() > 1 && (text[1] == '#' || text[1] == 'b'))
            {
                // A flat adds 11 rather than subtracting 1, so the value stays non-negative before
                // the modulo: Bb is (11 + 11) % 12 = 10.
                pc = (pc + (text[1] == '#' ? 1 : 11)) % 12;
                return 2;
            }
            return 1;
        }

        // Takes a pitch name and exactly one octave digit, with nothing after it. C#6 has pitch
        // class 1 and gives 12 * (6 + 1) + 1 = 85; A4 gives 69.
        bool ParseNote(const std::string& text, float& midi)
        {
            int pc = 0;
            const size_t used = PitchClass(text, pc);
            if (!used || used + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[used])))
                return false;
            midi = static_cast<float>(12 * (text[used] - '0' + 1) + pc);
            return true;
        }

        // Whatever follows the root must be one of the listed qualities, and an empty rest means
        // major. In "Bbm" the first b belongs to the root, leaving "m".
        bool ParseChord(const std::string& text, Chord& chord)
        {
            const size_t used = PitchClass(text, chord.root);
            if (!used)
                return false;
            const std::string quality = text.substr(used);
            static const std::pair<const char*, std::vector<int>> qualities[] = {
                {"", {0, 4, 7}},     {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
                {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}}, {"dim", {0, 3, 6}},
            };
            // Whole strings are compared, so "m" cannot match the start of "m7" or "maj7", and the
            // order of the table does not matter.
            for (const auto& q : qualities)
                if (quality == q.first)
                {
                    chord.intervals = q.second;
                    return true;
                }
            return false;
        }

        // The pitch of a pitch class in the octave that starts at the given note.
        float InOctave(int pc, int lowest) { return static_cast<float>(lowest + ((pc - lowest) % 12 + 12) % 12); }

        // Gathers the notes of one song. It keeps a reference, so the song must outlive it, and
        // its lists only grow, so a second arrangement needs a new object.
        struct Arranger
        {
            const Song& song;
            // Seconds per quarter note; the tempo must not be zero.
            double beat;
            std::vector<Note> lead, arp, pad, bass, drums;
            std::string problem;

            explicit Arranger(const Song& s) : song(s), beat(60.0 / s.bpm) {}

            // Swing delays the odd eighths by a fraction of an eighth and leaves the others on the
            // grid. At 118 bpm with swing 0.12, step 1 moves from 0.254 s to about 0.285 s.
            double Eighth(double barStart, int step) const
            {
                const double swing = step % 2 ? song.swing * beat * 0.5 : 0.0;
                return barStart + step * beat * 0.5 + swing;
            }
            double Sixteenth(double barStart, int step) const
            {
                // Step 2 of each group of four is the same moment as an odd eighth, so arpeggio
                // and drums stay in time with a swung melody. The sixteenths in between are not
                // moved.
                const double swing = step % 4 == 2 ? song.swing * beat * 0.5 : 0.0;
                return barStart + step * beat * 0.25 + swing;
            }

            // Returns false so that a caller can record the message and leave in one statement.
            bool Fail(const std::string& what)
            {
                problem = what;
                return false;
            }

            // Steps of a line: notes start, '.' holds, '-' stops; calls emit(step, steps held).
            template <class Emit>
            void Phrase(const std::vector<std::string>& steps, Emit&& emit)
            {
                // -1 means nothing is sounding, so dots before the first note are silent.
                int start = -1;
                // Runs one step past the end, which closes a note still held there.
                for (int i = 0; i <= static_cast<int>(steps.size()); ++i)
                {
                    const bool end = i == static_cast<int>(steps.size());
                    if (!end && steps[i] == ".")
                        continue;
                    // For "C5 . . D5 - -" this emits (0, 3) when D5 arrives and (3, 1) at the
                    // first '-'; the second finds nothing to close.
                    if (start >= 0)
                        emit(start, i - start);
                    start = !end && steps[i] != "-" ? i : -1;
                }
            }

            // Joins all bars into one run of steps before phrasing, so a '.' at the start of a bar
            // holds the note across the bar line. The bass is phrased bar by bar and ends there.
            bool Melody(const Section& sec, double sectionStart)
            {
                if (sec.melody.empty())
                    return true;
                std::vector<std::string> steps;
                std::istringstream bars(sec.melody);
                int barCount = 0;
                for (std::string bar; std::getline(bars, bar, '|'); ++barCount)
                {
                    const std::vector<std::string> words = Words(bar);
                    if (words.size() != 8)
                        return Fail("melody bar " + std::to_string(barCount + 1) + " has " +
                                    std::to_string(words.size()) + " eighths, not 8");
                    steps.insert(steps.end(), words.begin(), words.end());
                }
                if (barCount != sec.bars)
                    return Fail("melody has " + std::to_string(barCount) + " bars, the section " +
                                std::to_string(sec.bars));
                bool ok = true;
                // Phrase cannot be stopped midway, so a bad note is remembered in ok and the walk
                // goes on; with several, the message names the last.
                Phrase(steps, [&](int step, int held) {
                    float midi = 0;
                    if (!ParseNote(steps[step], midi))
                    {
                        ok = Fail("not a note: " + steps[step]);
                        return;
                    }
                    // The integer division finds the bar: step 19 is eighth 3 of bar 2, so it
                    // starts 8 + 1.5 beats into the section, plus swing.
                    const double start = Eighth(sectionStart + (step / 8) * 4 * beat, step % 8);
                    const float accent = step % 2 ? 0.82f : 0.92f;
                    // Held for 92% of the written length, leaving a small gap so that repeated
                    // notes are heard apart.
                    lead.push_back({song.lead, start, held * beat * 0.5 * 0.92, midi, accent, 0.05f});
                });
                return ok;
            }

            bool Bass(const Section& sec, double barStart, const Chord& chord)
            {
                const std::vector<std::string> steps = Words(sec.bass);
                if (steps.empty())
                    return true;
                if (steps.size() != 8)
                    return Fail("bass pattern has " + std::to_string(steps.size()) + " eighths, not 8");
                // Puts the root between 36 and 47 whatever the chord: D gives 38, and degree 8
                // then gives 50.
                const float root = InOctave(chord.root, 36);
                bool ok = true;
                Phrase(steps, [&](int step, int held) {
                    const std::string& d = steps[step];
                    float midi = root;
                    // Taken from the chord, so degree 3 follows its quality: three semitones up on
                    // a minor chord, four on a major one.
                    if (d == "3")
                        midi += chord.intervals[1];
                    else if (d == "5")
                        midi += chord.intervals[2];
                    else if (d == "8")
                        midi += 12;
                    else if (d != "1")
                        ok = Fail("not a bass degree: " + d);
                    bass.push_back({song.bass, Eighth(barStart, step), held * beat * 0.5 * 0.85, midi, 0.9f, 0});
                });
                return ok;
            }

            bool Arp(const Section& sec, double barStart, const Chord& chord)
            {
                const std::string steps = Steps(sec.arp);
                if (steps.empty())
                    return true;
                if (steps.size() != 16)
                    return Fail("arp pattern has " + std::to_string(steps.size()) + " sixteenths, not 16");
                const float root = InOctave(chord.root, 60);
                const std::vector<int>& iv = chord.intervals;
                for (int i = 0; i < 16; ++i)
                {
                    const char c = steps[static_cast<size_t>(i)];
                    // Both signs are plain rests here. A pluck lasts one sixteenth, so there is
                    // nothing to hold.
                    if (c == '.' || c == '-')
                        continue;
                    if (c < '1' || c > '6')
                        return Fail(std::string("not an arp tone: ") + c);
                    const int tone = c - '1';
                    // Digits 1 to 3 are the chord tones, 4 is the seventh or, on a triad, the
                    // octave, and 5 and 6 are the second and third tones an octave up. On Dm, with
                    // root 62, the six digits give 62, 65, 69, 74, 77 and 81.
                    const int offset = tone < 3 ? iv[static_cast<size_t>(tone)]
                                       : tone == 3 ? (iv.size() > 3 ? iv[3] : 12)
                                                   : iv[static_cast<size_t>(tone - 3)] + 12;
                    arp.push_back({Voice::Pluck, Sixteenth(barStart, i), beat * 0.25, root + offset,
                                   i % 4 == 0 ? 0.85f : 0.65f, i % 2 ? 0.35f : -0.35f});
                }
                return true;
            }

            // A low root between 43 and 54, then each chord tone folded into 55 to 66, so voices
            // move little between chords. Am gives 57, 60, 64 and F gives 65, 57, 60, sharing two
            // notes.
            void Pad(double start, double length, const Chord& chord)
            {
                pad.push_back({Voice::Pad, start, length, InOctave(chord.root, 43), 0.6f, 0});
                float pan = -0.5f;
                for (int interval : chord.intervals)
                {
                    pad.push_back({Voice::Pad, start, length, InOctave((chord.root + interval) % 12, 55), 0.8f, pan});
                    // Spreads the tones evenly from -0.5 to 0.5: a triad sits at -0.5, 0 and 0.5.
                    // The max avoids dividing by zero for a single tone.
                    pan += 1.0f / std::max<size_t>(1, chord.intervals.size() - 1);
                }
            }

            bool Drums(const Section& sec, double barStart, bool lastBar)
            {
                struct Lane
                {
                    const std::string* steps;
                    Voice hit, soft;
                    float pan;
                };
                const Lane lanes[] = {
                    {&sec.kick, Voice::Kick, Voice::Kick, 0},
                    {&sec.snare, Voice::Snare, Voice::Snare, -0.05f},
                    {&sec.hats, Voice::ClosedHat, Voice::OpenHat, 0.25f},
                };
                const bool fill = lastBar && sec.tomFill;
                for (const Lane& lane : lanes)
                {
                    const std::string steps = Steps(*lane.steps);
                    if (steps.empty())
                        continue;
                    if (steps.size() != 16)
                        return Fail("drum line has " + std::to_string(steps.size()) + " sixteenths, not 16");
                    for (int i = 0; i < 16; ++i)
                    {
                        const char c = steps[static_cast<size_t>(i)];
                        // During a fill the kick plays on, while snare and hats stay silent from
                        // step 8 to make room for the toms.
                        if (c == '.' || (fill && i >= 8 && lane.hit != Voice::Kick))
                            continue;
                        if (c != 'x' && c != 'o')
                            return Fail(std::string("not a drum step: ") + c);
                        const bool soft = c == 'o';
                        const Voice v = soft ? lane.soft : lane.hit;
                        // An 'o' on the hats changes the voice but keeps the usual accent, 1.0 on
                        // the beat and 0.8 off it. On the other lanes it only lowers the velocity
                        // to 0.45.
                        const float velocity = soft && lane.hit != Voice::ClosedHat ? 0.45f : (i % 4 ? 0.8f : 1.0f);
                        drums.push_back({v, Sixteenth(barStart, i), 0, 0, velocity, lane.pan});
                    }
                }
                if (fill)
                {
                    // The toms fall in pitch while the velocity climbs from 0.75 to 0.96 and the
                    // pan moves from 0.4 right to 0.3 left.
                    const float toms[] = {52, 52, 49, 49, 47, 45, 43, 40};
                    for (int i = 0; i < 8; ++i)
                        drums.push_back({Voice::Tom, Sixteenth(barStart, 8 + i), 0, toms[i], 0.75f + 0.03f * i,
                                         0.4f - 0.1f * i});
                }
                return true;
            }

            // Sets end, the song's length in seconds, only on success. The melody is laid out once
            // per section, the other parts once per bar, because they depend on that bar's chord.
            bool Arrange(double& end)
            {
                double at = 0;
                for (const Section& sec : song.sections)
                {
                    const std::vector<std::string> names = Words(sec.chords);
                    if (names.empty())
                        return Fail("a section without chords");
                    if (!Melody(sec, at))
                        return false;
                    if (sec.crash)
                        drums.push_back({Voice::Crash, at, 0, 0, 0.8f, 0.3f});
                    std::string held;
                    // Start of the pad chord not yet written; it stays put while the same chord
                    // name repeats.
                    double heldFrom = at;
                    Chord chord;
                    for (int bar = 0; bar < sec.bars; ++bar)
                    {
                        const double barStart = at + bar * 4 * beat;
                        // A chord list shorter than the section starts over: with two names, bar 2
                        // uses the first again.
                        const std::string& name = names[static_cast<size_t>(bar) % names.size()];
                        if (!ParseChord(name, chord))
                            return Fail("not a chord: " + name);
                        if (!Bass(sec, barStart, chord) || !Arp(sec, barStart, chord) ||
                            !Drums(sec, barStart, bar == sec.bars - 1))
                            return false;
                        // The pad holds a chord over bars that repeat it.
                        const bool last = bar == sec.bars - 1;
                        const std::string& next = names[static_cast<size_t>(bar + 1) % names.size()];
                        // The last bar closes the chord even if the wrapped-around next name is
                        // the same, so no pad crosses into the next section. For "F F" the first
                        // bar writes nothing and the second writes one chord of eight beats.
                        if (sec.pad && (last || next != name))
                        {
                            Pad(heldFrom, barStart + 4 * beat - heldFrom, chord);
                            heldFrom = barStart + 4 * beat;
                        }
                        else if (!sec.pad)
                            heldFrom = barStart + 4 * beat;
                    }
                    at += sec.bars * 4 * beat;
                }
                end = at;
                return true;
            }
        };

        Bus RenderAll(const std::vector<Note>& notes, size_t frames)
        {
            Bus bus(frames);
            for (const Note& n : notes)
                Play(bus, n);
            return bus;
        }

        // Runs over the frames of the target, so the source must have at least as many.
        void AddInto(Bus& to, const Bus& from, float gain)
        {
            for (size_t i = 0; i < to.Frames(); ++i)
            {
                to.left[i] += gain * from.left[i];
                to.right[i] += gain * from.right[i];
            }
        }
    }

    bool RenderSong(const Song& song, std::vector<float>& stereo)
    {
        Arranger arranger(song);
        double seconds = 0;
        if (!arranger.Arrange(seconds))
        {
            std::printf("Song \"%s\": %s\n", song.name.c_str(), arranger.problem.c_str());
            return false;
        }
        const size_t loopFrames = static_cast<size_t>(seconds * R);
        // The extra frames give releases, echoes and reverberation somewhere to ring before they
        // are folded back.
        const size_t frames = loopFrames + static_cast<size_t>(LoopTailSeconds * R);

        const Bus lead = RenderAll(arranger.lead, frames);
        const Bus arp = RenderAll(arranger.arp, frames);
        const Bus pad = RenderAll(arranger.pad, frames);
        const Bus bass = RenderAll(arranger.bass, frames);
        const Bus drums = RenderAll(arranger.drums, frames);

        Bus mix(frames);
        AddInto(mix, lead, song.leadLevel);
        AddInto(mix, arp, song.arpLevel);
        AddInto(mix, pad, song.padLevel);
        AddInto(mix, bass, song.bassLevel);
        AddInto(mix, drums, song.drumLevel);

        // The lead echoes a dotted eighth behind; everything but the bass shares one room.
        Bus echoSend(frames), roomSend(frames);
        // Sends include the part's level, so the effects follow the mix. The arpeggio goes in at
        // half the lead's share.
        AddInto(echoSend, lead, song.leadLevel * song.echo);
        AddInto(echoSend, arp, song.arpLevel * song.echo * 0.5f);
        // Only echoes come back, so adding them at full gain does not double the dry lead. They go
        // to the mix and not to the room send. At 118 bpm the delay is about 0.381 s.
        AddInto(mix, Echo(echoSend, 60.0 / song.bpm * 0.75, 0.35f), 1.0f);
        AddInto(roomSend, lead, song.leadLevel * 0.3f);
        AddInto(roomSend, arp, song.arpLevel * 0.3f);
        AddInto(roomSend, pad, song.padLevel * 0.6f);
        AddInto(roomSend, drums, song.drumLevel * 0.12f);
        AddInto(mix, Room(roomSend, song.room), 1.0f);

        // What rings past the end is heard again over the start, so the loop has no seam.
        for (size_t i = loopFrames; i < frames; ++i)
        {
            // Expects a loop at least as long as the tail; frames that land at loopFrames or later
            // are not copied out below. Folding comes before the level steps because it raises the
            // sum at the start.
            mix.left[i - loopFrames] += mix.left[i];
            mix.right[i - loopFrames] += mix.right[i];
        }
        stereo.resize(loopFrames * 2);
        for (size_t i = 0; i < loopFrames; ++i)
        {
            // Left and right samples alternate, the layout of a two-channel WAV.
            stereo[2 * i] = mix.left[i];
            stereo[2 * i + 1] = mix.right[i];
        }
        // A gentle squash of the loudest peaks, then the level every track shares.
        constexpr float Drive = 1.3f;
        // Brings each song to the same level before the curve, so Drive bends them equally however
        // loud their parts add up.
        Normalize(stereo, 1.0f);
        // Dividing by Soft(Drive) maps a full-scale sample of 1 back to 1, so the curve changes
        // the shape of the signal and not its top.
        for (float& s : stereo)
            s = Soft(Drive * s) / Soft(Drive);
        Normalize(stereo, 0.9f);
        return true;
    }
}
