// The game's music: five looping tracks of 37 to 41 seconds, written as 16-bit stereo WAV
// files into Resources/Music/. "Jelly" is the track that plays wherever a level names none.
#include "Generator.h"
#include "Sounds/Sequencer.h"

#include <algorithm>
#include <thread>

namespace DataGen::Sounds
{
    namespace
    {
        // Front-end screens: calm and a little wistful, A minor, bell over strings.
        Song MenuTheme()
        {
            // Rests on A minor: the last bar's E major chord pulls back to the Am of the first
            // bar, which is what makes the loop point sound natural.
            Song s;
            s.name = "MenuTheme";
            s.bpm = 92;
            s.lead = Voice::BellLead;
            s.bass = Voice::RoundBass;
            // These levels scale the dry part and its echo and room sends alike, so raising one
            // keeps its wet and dry balance.
            s.leadLevel = 1.1f, s.padLevel = 0.9f, s.arpLevel = 0.5f, s.drumLevel = 0.6f, s.bassLevel = 0.65f;
            // Share of the lead sent to the echo: here 1.1 * 0.35 = 0.385. The arpeggio gets half
            // that share, 0.5 * 0.35 * 0.5 = 0.0875.
            s.echo = 0.35f;
            s.room = 0.8f;

            Section intro;
            intro.bars = 4;
            intro.chords = "Am F C G";
            // Eight eighths per bar, as chord degrees: the root for half a bar, then the fifth.
            // Over Am that is note 45, then 52.
            intro.bass = "1 . . . 5 . . .";
            // Sixteen steps per bar, spaces optional. On a triad, 4 is the root an octave up, so
            // Am runs 69, 72, 76, 81 for the digits 1 to 4.
            intro.arp = "1 2 3 2 4 3 2 3 1 2 3 2 4 3 2 3";
            intro.hats = "..x. ..x. ..x. ..x.";

            Section theme;
            theme.bars = 8;
            theme.chords = "Am F C G Am F G E";
            // Eight words per bar, and as many bars as the section has. In the first bar E5 holds
            // three eighths, then D5 enters. The '|' closing the first literal matters: without it
            // "-" and "E5" would join into one word, and that bar would count 15 words instead of
            // 8.
            theme.melody = "E5 . . D5 C5 . B4 C5 | A4 . . . C5 . F5 . | E5 . . D5 E5 . G5 . | D5 . . . . . - - |"
                           "E5 . . D5 C5 . B4 C5 | A4 . . C5 F5 . E5 F5 | G5 . F5 . E5 . D5 . | B4 . . . G#4 . - -";
            theme.bass = "1 . . 5 8 . 5 .";
            theme.arp = "1 . 3 . 5 . 3 . 1 . 3 . 5 . 3 .";
            theme.kick = "x... .... x.x. ....";
            theme.snare = ".... x... .... x...";
            theme.hats = "..x. ..x. ..x. ..x.";
            theme.crash = true;

            Section close;
            close.bars = 4;
            close.chords = "Am F G E";
            close.melody = "A5 . . . E5 . . . | F5 . . . C5 . . . | D5 . . . B4 . . . | E5 . . . . . - -";
            close.bass = "1 . . . 1 . . .";
            // Copied when this line runs, so a changed intro arpeggio carries over to the close as
            // well.
            close.arp = intro.arp;
            close.kick = "x... .... x... ....";
            close.snare = ".... .... .... x...";
            close.hats = theme.hats;

            // Played in this order, and the end of the last section runs straight into the start
            // of the first.
            s.sections = {intro, theme, close};
            return s;
        }

        // The hero's own tune: bouncy and playful, F major, square lead with a skip.
        Song Jelly()
        {
            Song s;
            s.name = "Jelly";
            s.bpm = 118;
            // Delays each offbeat eighth by 12% of an eighth: at 118 bpm an eighth lasts about
            // 0.254 s, so the delay is about 0.03 s.
            s.swing = 0.12f;
            s.lead = Voice::PulseLead;
            s.bass = Voice::PulseBass;
            s.leadLevel = 1.15f, s.padLevel = 0.6f, s.arpLevel = 0.55f, s.drumLevel = 0.6f, s.bassLevel = 0.65f;

            Section a;
            a.bars = 8;
            a.chords = "F Dm Bb C F Dm Gm C";
            // A '-' after a note cuts it to a single eighth, where '.' would let it ring for two;
            // this gives the tune its skip.
            a.melody = "C5 - F5 - A5 . G5 F5 | D5 - F5 - A5 . G5 F5 | D5 - F5 - Bb5 . A5 G5 | E5 . . . G5 . - - |"
                       "C5 - F5 - A5 . G5 F5 | D5 - F5 - A5 . C6 A5 | Bb5 . A5 . G5 . E5 . | G5 . . . E5 . C5 -";
            a.bass = "1 - 8 1 - 1 8 5";
            a.kick = "x... x... x... x...";
            // An 'o' on the snare is a quiet hit, here on the last sixteenth of the bar; on the
            // hats line it picks the open hat instead.
            a.snare = ".... x... .... x..o";
            a.hats = "x.x. x.x. x.x. x.o.";
            a.crash = true;

            // Copied once the first section is complete, so bass, drums and crash carry over, and
            // just the chords, melody and arpeggio differ.
            Section b = a;
            b.chords = "Bb C Am Dm Gm C F F";
            b.melody = "F5 . D5 . F5 . G5 . | E5 . C5 . E5 . G5 . | A5 . . G5 E5 . C5 . | D5 . . . F5 . A5 . |"
                       "Bb5 . A5 G5 D5 . G5 . | E5 . G5 . C6 . Bb5 . | A5 . . . F5 . C5 . | F5 . . . - - - -";
            // The digit 5 is the chord's second tone an octave up. Over Bb the steps give 70, 74,
            // 77 and then a leap to 86.
            b.arp = "1 . 2 . 3 . 5 . 1 . 2 . 3 . 5 .";

            Section bridge;
            bridge.bars = 4;
            // The repeated C makes one pad chord of two bars, not two chords struck in turn.
            bridge.chords = "Dm Bb C C";
            bridge.bass = "1 . . . 1 . . .";
            bridge.arp = "1 2 3 5 1 2 3 5 1 2 3 5 1 2 3 5";
            bridge.kick = "x... .... x... ....";
            bridge.hats = "..x. ..x. ..x. ..x.";
            // In the fourth bar the snare and hats give way to eight falling toms from the ninth
            // sixteenth on, leading back into the first section.
            bridge.tomFill = true;

            s.sections = {a, b, bridge};
            return s;
        }

        // The first world: adventurous, D minor, bold saw lead over running arpeggios.
        Song World1Theme()
        {
            Song s;
            s.name = "World1Theme";
            s.bpm = 126;
            s.lead = Voice::SawLead;
            s.bass = Voice::RoundBass;
            s.leadLevel = 1.25f, s.padLevel = 0.6f, s.arpLevel = 0.45f, s.drumLevel = 0.6f, s.bassLevel = 0.6f;
            s.echo = 0.2f;

            Section a;
            a.bars = 8;
            a.chords = "Dm Bb F C Dm Bb C A";
            a.melody = "D5 . . E5 F5 . A5 . | G5 . F5 . D5 . . . | C5 . . D5 F5 . A5 . | G5 . . . E5 . C5 . |"
                       "D5 . . E5 F5 . A5 . | Bb5 . A5 . F5 . D5 . | E5 . G5 . C6 . Bb5 . | A5 . . . C#6 . E6 .";
            a.bass = "1 . 1 8 1 . 5 8";
            a.arp = "1 2 3 5 3 2 1 2 1 2 3 5 3 2 1 2";
            a.kick = "x... x... x... x...";
            a.snare = ".... x... .... x...";
            a.hats = "x.x. x.x. x.x. x.x.";
            a.crash = true;

            // Inherits the crash too, so this section also opens with a cymbal.
            Section b = a;
            b.chords = "Gm Dm Bb A Gm Dm C A";
            b.melody = "Bb5 . . A5 G5 . D5 . | F5 . . E5 D5 . A4 . | D5 . F5 . Bb5 . A5 . | A5 . . . . . E5 . |"
                       "G5 . A5 . Bb5 . D6 . | C6 . A5 . F5 . D5 . | E5 . G5 . C6 . E6 . | C#6 . . . A5 . - -";
            // The open hats fall on the seventh and fifteenth sixteenths, the offbeats of beats
            // two and four.
            b.hats = "x.x. x.o. x.x. x.o.";

            Section calm;
            calm.bars = 4;
            // Ends on A major, the chord that resolves to the D minor of the first section when
            // the track loops.
            calm.chords = "Dm Bb C A";
            calm.bass = "1 . . . 1 . . .";
            calm.arp = a.arp;
            calm.kick = "x... .... x... ....";
            calm.hats = "..x. ..x. ..x. ..x.";
            calm.tomFill = true;

            s.sections = {a, b, calm};
            return s;
        }

        // The second world: darker and stranger, E minor with a Phrygian turn, bell lead.
        Song World2Theme()
        {
            Song s;
            s.name = "World2Theme";
            s.bpm = 104;
            s.lead = Voice::BellLead;
            s.bass = Voice::RoundBass;
            // The lead level is not set here, so the bell plays at the level a new Song starts
            // with.
            s.padLevel = 1.0f, s.arpLevel = 0.5f, s.drumLevel = 0.8f, s.bassLevel = 0.7f;
            s.echo = 0.3f;
            s.room = 0.9f;

            Section a;
            a.bars = 8;
            a.chords = "Em C Am B Em F Em B";
            a.melody = "E5 . . . G5 . F#5 E5 | G5 . . . E5 . . . | A5 . . G5 F#5 . E5 . | D#5 . . . F#5 . . . |"
                       "E5 . . . G5 . B5 . | A5 . . . F5 . . . | G5 . F#5 . E5 . B4 . | D#5 . . . B4 . - -";
            a.bass = "1 . . 1 5 . . .";
            a.arp = "1 . 3 . 2 . 3 . 1 . 3 . 2 . 3 .";
            a.kick = "x... ..x. ..x. ....";
            // A single snare on beat three gives a half-time feel; the next section moves it to
            // beats two and four and so seems to speed up.
            a.snare = ".... .... x... ....";
            a.hats = "..x. ..x. ..x. ..x.";
            a.crash = true;

            Section b = a;
            b.chords = "Am Em C B Am Em F B";
            b.melody = "C6 . . B5 A5 . E5 . | G5 . . F#5 E5 . B4 . | E5 . G5 . C6 . B5 . | B5 . . . F#5 . D#5 . |"
                       "A5 . C6 . E6 . D6 . | B5 . G5 . E5 . . . | F5 . A5 . C6 . A5 . | B5 . . . . . - -";
            b.arp = "1 2 3 2 1 2 3 2 1 2 3 2 1 2 3 2";
            b.snare = ".... x... .... x...";
            b.hats = "x.x. x.x. x.x. x.o.";
            b.tomFill = true;

            s.sections = {a, b};
            return s;
        }

        // Boss fights: fast and driving, C minor, growling saws and a hammering riff.
        Song BossTheme()
        {
            Song s;
            s.name = "BossTheme";
            s.bpm = 148;
            s.lead = Voice::SawLead;
            s.bass = Voice::SawBass;
            s.leadLevel = 1.3f, s.padLevel = 0.5f, s.arpLevel = 0.4f, s.drumLevel = 0.6f, s.bassLevel = 0.65f;
            s.echo = 0.15f;
            s.room = 0.4f;

            Section riff;
            riff.bars = 8;
            riff.chords = "Cm Cm Ab Bb Cm Cm Db Bb";
            riff.melody = "C5 C5 Eb5 C5 G5 . F5 Eb5 | C5 C5 Eb5 C5 Bb5 . G5 . | Ab5 . G5 . Eb5 . C5 . | D5 . F5 . Bb5 . . . |"
                          "C5 C5 Eb5 C5 G5 . F5 Eb5 | C5 C5 Eb5 C5 C6 . Bb5 . | Db6 . C6 . Ab5 . F5 . | D6 . . . Bb5 . - -";
            // Each digit starts a new note, so repeated roots are struck again. At 148 bpm an
            // eighth is about 0.203 s and the bass sounds for 85% of it, about 0.172 s.
            riff.bass = "1 1 8 1 1 1 8 1";
            riff.kick = "x... x... x... x...";
            riff.snare = ".... x... .... x...";
            riff.hats = "x.x. x.x. x.x. x.x.";
            riff.crash = true;

            Section climb = riff;
            climb.chords = "Ab Bb Cm Cm Ab Bb G G";
            climb.melody = "C6 . . . Eb6 . C6 . | D6 . . . F6 . D6 . | Eb6 . D6 . C6 . G5 . | C6 . . . - - G5 . |"
                           "Ab5 . C6 . Eb6 . C6 . | Bb5 . D6 . F6 . D6 . | B5 . . . D6 . . . | G5 . . . B5 . D6 .";
            climb.arp = "1 2 3 2 1 2 3 2 1 2 3 2 1 2 3 2";
            // Adds one more snare two sixteenths after beat four, in every bar of the section.
            climb.snare = ".... x... .... x.x.";

            Section pound;
            pound.bars = 4;
            pound.chords = "Cm Ab Bb G";
            pound.bass = "1 1 1 1 1 1 1 1";
            pound.arp = "1 2 3 5 1 2 3 5 1 2 3 5 1 2 3 5";
            pound.kick = "x.x. x... x.x. x...";
            pound.snare = ".... x... .... x...";
            pound.hats = riff.hats;
            pound.tomFill = true;

            Section wail = riff;
            // The copied riff has eight bars. This must match the four bars of the melody below,
            // or the arrangement is rejected.
            wail.bars = 4;
            wail.chords = "Cm Cm Ab G";
            // One note per bar: seven dots after the name hold it for all eight eighths.
            wail.melody = "C6 . . . . . . . | Eb6 . . . . . . . | C6 . . . . . . . | B5 . . . D6 . . .";

            s.sections = {riff, climb, pound, wail};
            return s;
        }

        // True only if each track was both rendered and written. One failing track does not stop
        // the others from being saved.
        bool GenerateMusic(const std::string& root)
        {
            // One thread per track: each takes a second or so to mix.
            const std::vector<Song> songs = {MenuTheme(), Jelly(), World1Theme(), World2Theme(), BossTheme()};
            // One char per track rather than vector<bool>, whose packed bits would make threads
            // that write neighbouring results race on the same byte.
            std::vector<char> written(songs.size(), 0);
            std::vector<std::thread> workers;
            for (size_t i = 0; i < songs.size(); ++i)
                workers.emplace_back([&, i] {
                    // The index is captured by value because the loop moves on while the thread
                    // runs. The songs, results and root are captured by reference, which holds
                    // because the threads are joined before this function returns.
                    std::vector<float> stereo;
                    // The && skips the write when rendering fails, so no WAV is written from an
                    // unfinished buffer.
                    written[i] = RenderSong(songs[i], stereo) &&
                                 WriteWav(root + "/Resources/Music/" + songs[i].name + ".wav", MusicRate, 2, stereo);
                });
            // Needed before the results are read, and because destroying a thread that is still
            // joinable ends the program.
            for (std::thread& w : workers)
                w.join();
            return std::all_of(written.begin(), written.end(), [](char ok) { return ok != 0; });
        }

        // An object at namespace scope, so its constructor runs during static initialization and
        // receives the label and the function's address.
        Registration reg("sounds: music", &GenerateMusic);
    }
}
