/*
 * Composes five looping songs as lists of notes and hands them on for rendering. Each song sets up
 * a key with a chord list, then derives lead, arpeggio and bass from that same Key, which is what
 * keeps the parts in harmony. Pitches stay scale steps until Key::Step turns them into MIDI notes,
 * and times are in beats, four to a bar. The bar count is written once for the song and again for
 * each part, and these have to agree.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "sfxgen/music.h"
#include "sfxgen/sounds.h"

namespace sfxgen {

namespace {

using Scale = std::array<int, 7>;
// Semitones above the root for the seven steps of a scale, kept below 12 because Step adds the
// octave itself. Minor and harmonic minor differ just in the last entry, 10 against 11.
constexpr Scale kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr Scale kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
constexpr Scale kDorian{0, 2, 3, 5, 7, 9, 10};

// Harmony: a key, a scale and one chord (as a scale degree) per bar.
struct Key {
    int root = 60;
    Scale scale = kMajor;
    // Must not be empty, as Chord takes the bar modulo its size; a list shorter than the song
    // repeats.
    std::vector<int> chords;

    // MIDI note of scale step `step` (0 = root, 7 = root an octave up, negatives below).
    [[nodiscard]] int Step(int step) const {
        // Rounds down rather than toward zero, so index stays in 0 to 6 for negative steps. With
        // root 60 in major, step -1 gives octave -1 and index 6, hence 60 - 12 + 11 = 59. Integer
        // division would give octave 0 and index -1.
        const int octave = static_cast<int>(std::floor(step / 7.0));
        const int index = step - octave * 7;
        return root + octave * 12 + scale[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] int Chord(int bar) const { return chords[static_cast<std::size_t>(bar) % chords.size()]; }
    // True for the root, third or fifth of the bar's chord in any octave. The double modulo folds
    // negative differences into 0 to 6: step 0 over chord 4 gives -4, then 3, which is no chord
    // tone.
    [[nodiscard]] bool InChord(int step, int bar) const {
        const int rel = ((step - Chord(bar)) % 7 + 7) % 7;
        return rel == 0 || rel == 2 || rel == 4;
    }
};

// Bass: the chord root, an octave or two down, on a rhythm given as 16 steps per bar ('r' root,
// 'f' fifth, 'o' octave up, anything else a rest); each note lasts until the next.
std::vector<Note> Bass(const Key& key, int bars, const std::string& rhythm, int octaveShift,
                       float velocity = 1.0f) {
    std::vector<Note> notes;
    for (int bar = 0; bar < bars; ++bar) {
        const int rootStep = key.Chord(bar) - 7 * octaveShift;
        for (int i = 0; i < 16; ++i) {
            const char c = rhythm[static_cast<std::size_t>(i) % rhythm.size()];
            if (c != 'r' && c != 'f' && c != 'o') continue;
            // Finds the next sounding step to get the length in sixteenths, stopping at the bar
            // line so that no note rings into the next chord. "r..r..r...r.f.r." gives lengths of
            // 3, 3, 4, 2, 2 and 2.
            int j = i + 1;
            while (j < 16 && std::string("rfo").find(rhythm[static_cast<std::size_t>(j) % rhythm.size()]) ==
                                 std::string::npos)
                ++j;
            const int step = rootStep + (c == 'f' ? 4 : (c == 'o' ? 7 : 0));
            notes.push_back(
                {bar * 4.0f + i * 0.25f, (j - i) * 0.25f, static_cast<float>(key.Step(step)), velocity});
        }
    }
    return notes;
}

// Broken chords: chord tones cycling upward, one every `every` beats.
std::vector<Note> Arpeggio(const Key& key, int bars, float every, int octave, const std::vector<int>& pattern,
                           float velocity) {
    std::vector<Note> notes;
    // Rounded in case the float quotient falls just short of a whole number. An `every` of 0.5
    // gives 8 notes and 0.25 gives 16; it has to divide the bar evenly.
    const int perBar = static_cast<int>(std::lround(4.0f / every));
    for (int bar = 0; bar < bars; ++bar) {
        for (int i = 0; i < perBar; ++i) {
            const int tone = pattern[static_cast<std::size_t>(i) % pattern.size()];
            const int step = key.Chord(bar) + tone + octave * 7;
            notes.push_back({bar * 4.0f + i * every, every, static_cast<float>(key.Step(step)), velocity});
        }
    }
    return notes;
}

// A seeded tune over the chords: chord tones on strong eighths, steps between them, and a
// four-bar phrase that returns with a cadence on the root.
std::vector<Note> Tune(const Key& key, int bars, std::uint32_t seed, int low, int high,
                       const std::vector<std::string>& rhythms) {
    // The seed fixes the whole tune, as the choices all come from this one generator in a set
    // order. Adding, removing or moving a draw changes the notes after it, and so does resizing
    // the rhythm list.
    Rng rng(seed);
    std::vector<Note> phrase;
    int step = low + (high - low) / 2;
    const int phraseBars = std::min(bars, 4);
    for (int bar = 0; bar < phraseBars; ++bar) {
        const std::string& rhythm = rhythms[rng.NextU32() % rhythms.size()];
        for (int i = 0; i < 8; ++i) {
            if (rhythm[static_cast<std::size_t>(i)] != 'x') continue;
            int j = i + 1;
            while (j < 8 && rhythm[static_cast<std::size_t>(j)] != 'x')
                ++j;
            const bool strong = i % 2 == 0;
            // Draws a move of -2 to 2 scale steps. Zero becomes one step up or down, so a tone
            // repeats just where the range limit or the chord pull sends it back.
            int move = static_cast<int>(rng.NextU32() % 5) - 2;
            if (move == 0) move = rng.Uniform() < 0.5f ? 1 : -1;
            int next = std::clamp(step + move, low, high);
            // Even i falls on the beat. One pass of the loop is enough for a triad: tones one,
            // three or six steps above the chord root move up, and one five above moves down to
            // the fifth. The pull can leave low to high by one step.
            if (strong) {
                // Pull to the nearest chord tone so the tune agrees with the harmony.
                for (int d = 0; d < 4 && !key.InChord(next, bar); ++d)
                    next = key.InChord(next + 1, bar) ? next + 1 : next - 1;
                next = std::clamp(next, low - 2, high + 2);
            }
            step = next;
            phrase.push_back(
                {bar * 4.0f + i * 0.5f, (j - i) * 0.5f, static_cast<float>(key.Step(step)), 1.0f});
        }
    }
    std::vector<Note> notes;
    // Repeats the phrase with shifted times alone, so pitches fitted to the first chords return
    // unchanged over the later ones. The songs here use 4 or 8 bars, which whole phrases fill.
    for (int start = 0; start < bars; start += phraseBars) {
        const bool last = start + phraseBars >= bars;
        for (const Note& n : phrase) {
            const int bar = static_cast<int>(n.beat / 4.0f);
            if (last && bar == phraseBars - 1) continue;
            notes.push_back({n.beat + start * 4.0f, n.length, n.midi, n.velocity});
        }
        if (last) {
            // The cadence lands on the root of the last bar's chord, moved by octaves into the
            // tune's range. In Menu that chord is 4 and low is 7, so home is 11: step 13, the
            // third, sounds for one beat and step 11 for the other three.
            int home = key.Chord(start + phraseBars - 1);
            while (home < low)
                home += 7;
            while (home > high + 2)
                home -= 7;
            const float beat = (start + phraseBars - 1) * 4.0f;
            notes.push_back({beat, 1.0f, static_cast<float>(key.Step(home + 2)), 0.9f});
            notes.push_back({beat + 1.0f, 3.0f, static_cast<float>(key.Step(home)), 1.0f});
        }
    }
    return notes;
}

// Renders a song as a looping music sound. The braces fill Sound's fields in declaration order,
// and the kind has to be set before Finish, which picks the loudness target by it.
Sound Loop(const char* name, const char* what, const Song& song) {
    Sound s{name, Kind::Music, true, what, RenderSong(song)};
    Finish(s);
    return s;
}

// The 10 s in the description is 4 bars of 4 beats at 96 bpm, 16 x 60 / 96. Such figures are typed
// by hand in each song, so a new tempo or bar count needs new text.
Sound Menu() {
    const Key key{65, kMajor, {0, 5, 3, 4}};
    Song song{.bpm = 96, .bars = 4};
    song.parts.push_back({{.wave = Wave::Triangle,
                           .env = {0.01f, 0.2f, 0.6f, 0.25f},
                           .volume = 0.45f,
                           .vibratoHz = 5,
                           .vibratoSemitones = 0.12f,
                           .echoBeats = 0.75f,
                           .echoFeedback = 0.35f},
                          Tune(key, 4, 11, 7, 14, {"x.x.x.x.", "x..xx...", "x.xx..x.", "x...x.x."})});
    song.parts.push_back({{.wave = Wave::Sine, .env = {0.005f, 0.3f, 0.2f, 0.3f}, .volume = 0.25f},
                          Arpeggio(key, 4, 0.5f, 0, {0, 2, 4, 7, 4, 2}, 1.0f)});
    song.parts.push_back(
        {{.wave = Wave::Triangle, .env = {0.01f, 0.3f, 0.7f, 0.2f}, .volume = 0.5f, .gate = 0.95f},
         Bass(key, 4, "r.......f.......", 2)});
    song.drums = {.kick = "x.......x.......", .snare = "", .hat = "..o...o...o...o.", .volume = 0.35f};
    return Loop("music_menu",
                "Main menu: calm F major, triangle tune over sine arpeggios, 96 bpm, 10 s loop.", song);
}

Sound Level1() {
    // The two halves, 0 4 5 3 and 0 4 3 4, share their first two chords, so the repeated tune
    // meets the same harmony there.
    const Key key{67, kMajor, {0, 4, 5, 3, 0, 4, 3, 4}};
    Song song{.bpm = 132, .bars = 8};
    song.parts.push_back({{.wave = Wave::Square,
                           .env = {0.005f, 0.1f, 0.6f, 0.08f},
                           .volume = 0.22f,
                           .duty = 0.5f,
                           .vibratoHz = 6,
                           .vibratoSemitones = 0.1f,
                           .gate = 0.85f},
                          Tune(key, 8, 21, 0, 9, {"x.xxx.x.", "x.x.xxx.", "xx.x.x.x", "x.x.x..."})});
    song.parts.push_back(
        {{.wave = Wave::Square, .env = {0.003f, 0.08f, 0.2f, 0.05f}, .volume = 0.08f, .duty = 0.125f},
         Arpeggio(key, 8, 0.25f, 0, {0, 2, 4, 2}, 1.0f)});
    song.parts.push_back(
        {{.wave = Wave::Triangle, .env = {0.005f, 0.1f, 0.8f, 0.05f}, .volume = 0.55f, .gate = 0.8f},
         Bass(key, 8, "r.r.o.r.r.r.o.r.", 2)});
    song.drums = {
        .kick = "x.......x.x.....", .snare = "....x.......x...", .hat = "x.x.x.x.x.x.x.x.", .volume = 0.5f};
    return Loop("music_level_1",
                "Levels 1-9: bright G major square lead, bouncing octave bass, 132 bpm, 14.5 s loop.", song);
}

Sound Level2() {
    const Key key{69, kMinor, {0, 5, 2, 6, 0, 5, 3, 4}};
    Song song{.bpm = 124, .bars = 8};
    song.parts.push_back({{.wave = Wave::Saw,
                           .env = {0.01f, 0.15f, 0.6f, 0.15f},
                           .volume = 0.22f,
                           .lowpass = 2200,
                           .vibratoHz = 5,
                           .vibratoSemitones = 0.15f,
                           .echoBeats = 0.75f,
                           .echoFeedback = 0.3f},
                          Tune(key, 8, 37, -2, 7, {"x..x..x.", "x.x...x.", "x..xx.x.", "x...x..."})});
    // Octave -1 lowers the pattern by seven steps, and its eight tones fill the bar's eight notes
    // exactly. Tone 9 is the chord's third an octave up.
    song.parts.push_back({{.wave = Wave::Triangle, .env = {0.005f, 0.2f, 0.3f, 0.1f}, .volume = 0.22f},
                          Arpeggio(key, 8, 0.5f, -1, {0, 4, 7, 9, 7, 4, 2, 4}, 1.0f)});
    song.parts.push_back({{.wave = Wave::Square,
                           .env = {0.005f, 0.1f, 0.7f, 0.05f},
                           .volume = 0.2f,
                           .duty = 0.25f,
                           .lowpass = 1200,
                           .gate = 0.7f},
                          Bass(key, 8, "r..r..r...r.f.r.", 2)});
    song.drums = {.kick = "x.....x...x.....",
                  .snare = "....x.......x..o",
                  .hat = "x.x.x.x.x.x.x.x.",
                  .openHat = "..x...x...x...x.",
                  .volume = 0.45f};
    return Loop("music_level_2",
                "Levels 10-19: A minor, filtered saw lead with echo, syncopated bass, 124 bpm, 15.5 s loop.",
                song);
}

Sound Level3() {
    // The raised seventh makes the chord on step 4 major: steps 4, 6 and 8 give 71, 75 and 78,
    // where plain minor would have 74 in the middle.
    const Key key{64, kHarmonicMinor, {0, 3, 4, 0, 5, 3, 4, 4}};
    Song song{.bpm = 140, .bars = 8};
    song.parts.push_back({{.wave = Wave::Square,
                           .env = {0.003f, 0.1f, 0.5f, 0.08f},
                           .volume = 0.2f,
                           .duty = 0.25f,
                           .vibratoHz = 7,
                           .vibratoSemitones = 0.12f,
                           .gate = 0.8f},
                          Tune(key, 8, 53, 3, 11, {"x.xxx.xx", "xx.xx.x.", "x.x.xxx.", "xxx.x.x."})});
    song.parts.push_back({{.wave = Wave::Triangle, .env = {0.002f, 0.08f, 0.3f, 0.04f}, .volume = 0.25f},
                          Arpeggio(key, 8, 0.25f, 0, {0, 2, 4, 7}, 1.0f)});
    song.parts.push_back(
        {{.wave = Wave::Triangle, .env = {0.005f, 0.1f, 0.8f, 0.04f}, .volume = 0.55f, .gate = 0.75f},
         Bass(key, 8, "r.r.r.r.r.r.f.o.", 2)});
    song.drums = {
        .kick = "x.....x.x.......", .snare = "....x.......x...", .hat = "xoxoxoxoxoxoxoxo", .volume = 0.5f};
    return Loop("music_level_3",
                "Levels 20+: urgent E harmonic minor, fast triangle arpeggios, 140 bpm, 13.7 s loop.", song);
}

Sound Boss() {
    const Key key{62, kHarmonicMinor, {0, 5, 3, 4, 0, 5, 1, 4}};
    Song song{.bpm = 160, .bars = 8};
    song.parts.push_back({{.wave = Wave::Saw,
                           .env = {0.005f, 0.1f, 0.7f, 0.08f},
                           .volume = 0.2f,
                           .lowpass = 3500,
                           .vibratoHz = 6,
                           .vibratoSemitones = 0.2f,
                           .gate = 0.9f},
                          Tune(key, 8, 71, 0, 8, {"x.x.x.x.", "x..x..x.", "xx.x.xx.", "x.xxx.x."})});
    song.parts.push_back(
        {{.wave = Wave::Square, .env = {0.002f, 0.05f, 0.4f, 0.03f}, .volume = 0.1f, .duty = 0.5f},
         Arpeggio(key, 8, 0.5f, 1, {0, 2, 4, 2}, 1.0f)});
    // Straight eighths on the chord root: each r is followed by one rest, so a note spans half a
    // beat, 0.1875 s at 160 bpm.
    song.parts.push_back({{.wave = Wave::Saw,
                           .env = {0.003f, 0.08f, 0.6f, 0.03f},
                           .volume = 0.3f,
                           .lowpass = 900,
                           .gate = 0.6f},
                          Bass(key, 8, "r.r.r.r.r.r.r.r.", 2)});
    song.drums = {
        .kick = "x...x...x...x.x.", .snare = "....x.......x...", .hat = "xxxxxxxxxxxxxxxx", .volume = 0.55f};
    return Loop("music_boss",
                "Boss fights: driving D harmonic minor, saw lead and pumping saw bass, 160 bpm, 12 s loop.",
                song);
}

}  // namespace

std::vector<Sound> MusicLoops() {
    return {Menu(), Level1(), Level2(), Level3(), Boss()};
}

}  // namespace sfxgen
