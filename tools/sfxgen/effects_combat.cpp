/*
 * Builds the fighting sounds and the two tunes that close a level, as finished one-shot effects.
 * Most recipes stack tones with Layer, and some then filter or echo the whole mix, so those steps
 * touch every layer already added. The tunes instead go through Melody, which renders one voice at
 * a time; voices that share lengths and beat stay in step when mixed from the same start.
 * CombatEffects wraps the buffers in Sound records and runs Finish on each.
 */
#include "sfxgen/filters.h"
#include "sfxgen/sounds.h"

namespace sfxgen {

namespace {

// Local to this file, so a change here leaves the plucked sounds built elsewhere as they are.
// Pluck(0.1f, 0.03f) gives a 2 ms attack, a 0.1 s decay to silence and a 0.03 s release.
Adsr Pluck(float decay, float release = 0.02f) {
    return {0.002f, decay, 0.0f, release};
}

// The fast 30 Hz vibrato fits over six swings into 0.22 s, heard as roughness more than as a
// wobble. The noise covers only the first 0.06 s, marking the impact.
Samples Hurt() {
    Samples s;
    Layer(s, {.wave = Wave::Square,
              .freq = 520,
              .freqEnd = 180,
              .duration = 0.22f,
              .env = {0.002f, 0.2f, 0.3f, 0.06f},
              .volume = 0.45f,
              .duty = 0.5f,
              .vibratoHz = 30,
              .vibratoSemitones = 1.5f});
    Layer(s, {.wave = Wave::Noise,
              .freq = 4000,
              .duration = 0.06f,
              .env = Pluck(0.06f),
              .volume = 0.5f,
              .lowpass = 5000});
    return s;
}

Samples Death() {
    Samples s;
    Layer(s, {.wave = Wave::Saw,
              .freq = 660,
              .freqEnd = 70,
              .duration = 0.85f,
              .env = {0.005f, 0.3f, 0.6f, 0.2f},
              .volume = 0.5f,
              .vibratoHz = 7,
              .vibratoSemitones = 0.8f,
              .lowpass = 4000,
              .lowpassEnd = 300});
    // Starts an octave below the saw, 330 against 660 Hz, but ends at 50 against 70 Hz. The
    // interval narrows on the way down, so the two voices drift out of tune with each other.
    Layer(s, {.wave = Wave::Square,
              .freq = 330,
              .freqEnd = 50,
              .duration = 0.85f,
              .env = {0.005f, 0.3f, 0.5f, 0.2f},
              .volume = 0.2f,
              .duty = 0.25f});
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.15f,
              .env = Pluck(0.15f),
              .volume = 0.4f,
              .lowpass = 2500});
    return s;
}

Samples DartThrow() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.12f,
              .env = {0.01f, 0.1f, 0.0f, 0.02f},
              .volume = 0.6f,
              .lowpass = 2500,
              .lowpassEnd = 8000});
    Layer(s,
          {.wave = Wave::Sine,
           .freq = 1800,
           .freqEnd = 1200,
           .duration = 0.07f,
           .env = Pluck(0.07f),
           .volume = 0.2f},
          0.01f);
    // Runs after both layers are mixed, so it thins the sine as well as the noise. The sine ends
    // at 1200 Hz, still above the cutoff; a lower end pitch would start to fade out here.
    HighPassAll(s, 900);
    return s;
}

Samples PowerDart() {
    Samples s;
    Layer(s, {.wave = Wave::Square,
              .freq = 300,
              .freqEnd = 1500,
              .duration = 0.3f,
              .env = {0.01f, 0.2f, 0.6f, 0.12f},
              .volume = 0.3f,
              .duty = 0.25f,
              .vibratoHz = 18,
              .vibratoSemitones = 0.6f});
    // Both sweeps rise fivefold over the same 0.3 s, 300 to 1500 and 600 to 3000 Hz, so this sine
    // stays an octave above the square apart from the square's vibrato. Change both ranges
    // together to keep that.
    Layer(s, {.wave = Wave::Sine,
              .freq = 600,
              .freqEnd = 3000,
              .duration = 0.3f,
              .env = {0.01f, 0.2f, 0.6f, 0.12f},
              .volume = 0.35f});
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.25f,
              .env = {0.02f, 0.2f, 0.2f, 0.05f},
              .volume = 0.35f,
              .lowpass = 1500,
              .lowpassEnd = 9000});
    Echo(s, 0.07f, 0.4f);
    return s;
}

Samples SwordSwing() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.16f,
              .env = {0.03f, 0.12f, 0.1f, 0.04f},
              .volume = 0.8f,
              .lowpass = 1200,
              .lowpassEnd = 7000});
    // The cutoff is lower than DartThrow's 900, leaving more body in the swish.
    HighPassAll(s, 400);
    return s;
}

// Inharmonic partials ring like struck metal.
Samples SwordHit() {
    Samples s;
    const float partials[] = {1250, 1960, 2710, 3580};
    // Higher partials are both shorter and quieter: durations and volumes step through 0.3, 0.25,
    // 0.2 and 0.15, so the ring darkens as it dies away. The same formula would reach zero at a
    // seventh partial.
    for (int i = 0; i < 4; ++i)
        Layer(s, {.wave = Wave::Sine,
                  .freq = partials[i],
                  .duration = 0.3f - i * 0.05f,
                  .env = Pluck(0.3f - i * 0.05f),
                  .volume = 0.3f - i * 0.05f});
    Layer(s, {.wave = Wave::Noise, .freq = 0, .duration = 0.03f, .env = Pluck(0.03f), .volume = 0.7f});
    Layer(s, {.wave = Wave::Sine,
              .freq = 180,
              .freqEnd = 90,
              .duration = 0.08f,
              .env = Pluck(0.08f),
              .volume = 0.5f});
    return s;
}

Samples EnemyHit() {
    Samples s;
    Layer(s, {.wave = Wave::Square,
              .freq = 320,
              .freqEnd = 110,
              .duration = 0.1f,
              .env = Pluck(0.1f, 0.03f),
              .volume = 0.5f,
              .duty = 0.25f});
    Layer(s, {.wave = Wave::Noise,
              .freq = 2000,
              .duration = 0.05f,
              .env = Pluck(0.05f),
              .volume = 0.6f,
              .lowpass = 3000});
    return s;
}

Samples EnemyDeath() {
    Samples s;
    Layer(s, {.wave = Wave::Saw,
              .freq = 440,
              .freqEnd = 40,
              .duration = 0.4f,
              .env = {0.003f, 0.3f, 0.3f, 0.1f},
              .volume = 0.45f,
              .lowpass = 3000,
              .lowpassEnd = 200});
    // Starts 0.05 s late and lasts 0.35 s, so it ends at 0.4 s together with the saw.
    Layer(s,
          {.wave = Wave::Noise,
           .freq = 0,
           .duration = 0.35f,
           .env = {0.005f, 0.3f, 0.0f, 0.05f},
           .volume = 0.5f,
           .lowpass = 3500,
           .lowpassEnd = 300},
          0.05f);
    // Rises an octave while the other layers are still falling, and so stands out although it is
    // the quietest layer.
    Layer(s,
          {.wave = Wave::Square,
           .freq = 880,
           .freqEnd = 1760,
           .duration = 0.06f,
           .env = Pluck(0.06f),
           .volume = 0.2f,
           .duty = 0.5f},
          0.3f);
    return s;
}

Samples Explosion() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.9f,
              .env = {0.002f, 0.8f, 0.0f, 0.1f},
              .volume = 0.9f,
              .lowpass = 4000,
              .lowpassEnd = 150,
              .seed = 7});
    Layer(s, {.wave = Wave::Sine,
              .freq = 90,
              .freqEnd = 28,
              .duration = 0.6f,
              .env = {0.002f, 0.55f, 0.0f, 0.05f},
              .volume = 1.0f});
    // A second, later rumble under the first burst. Its seed differs from the first layer's, so it
    // is not simply the same noise heard twice.
    Layer(s,
          {.wave = Wave::Noise,
           .freq = 600,
           .duration = 0.5f,
           .env = {0.05f, 0.4f, 0.0f, 0.05f},
           .volume = 0.4f,
           .lowpass = 1200,
           .seed = 9},
          0.08f);
    return s;
}

Samples BulletFire() {
    Samples s;
    Layer(s, {.wave = Wave::Square,
              .freq = 1100,
              .freqEnd = 240,
              .duration = 0.1f,
              .env = Pluck(0.1f, 0.03f),
              .volume = 0.45f,
              .duty = 0.5f});
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.05f,
              .env = Pluck(0.05f),
              .volume = 0.5f,
              .lowpass = 6000});
    return s;
}

// Renders one voice of a tune. Lengths are in beats and beat is in seconds; notes and lengths must
// each hold at least count entries, since nothing here checks them. A count of zero returns an
// empty buffer. The duty is passed for every wave, though a pulse width only has meaning for the
// square.
Samples Melody(const int* notes, const float* lengths, int count, float beat, Wave wave, float volume) {
    Samples s;
    float t = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float held = lengths[i] * beat;
        // The note's duration is 90% of its slot, which separates repeated pitches. With a 0.32 s
        // beat, a one-beat note lasts 0.288 s and the next starts at 0.32 s. Only the last note
        // gets vibrato.
        Layer(s,
              {.wave = wave,
               .freq = MidiToHz(static_cast<float>(notes[i])),
               .duration = held * 0.9f,
               .env = {0.005f, 0.08f, 0.7f, 0.12f},
               .volume = volume,
               .duty = 0.5f,
               .vibratoHz = 5,
               .vibratoSemitones = i == count - 1 ? 0.25f : 0.0f},
              t);
        // Advances by the full slot, not the shortened duration, so the gaps never shift the
        // rhythm. GameOver's notes start at 0, 0.32, 0.64, 0.96 and 1.44 s.
        t += held;
    }
    return s;
}

Samples GameOver() {
    const int lead[] = {67, 66, 65, 64, 60};
    const float lengths[] = {1, 1, 1, 1.5f, 3};
    Samples s = Melody(lead, lengths, 5, 0.32f, Wave::Triangle, 0.6f);
    // Every bass note is 24 semitones, two octaves, below its lead note, and it reuses the lead's
    // lengths so both voices move together.
    const int bass[] = {43, 42, 41, 40, 36};
    MixGrow(s, Melody(bass, lengths, 5, 0.32f, Wave::Square, 0.18f), 0);
    // Filtering before the echo means the repeats are made from the softened sound. The 0.24 s
    // delay is three quarters of a beat, so repeats fall between the one-beat notes.
    LowPassAll(s, 3000);
    Echo(s, 0.24f, 0.25f);
    return s;
}

Samples LevelComplete() {
    const int lead[] = {72, 76, 79, 84, 79, 84, 88};
    const float lengths[] = {0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 3};
    Samples s = Melody(lead, lengths, 7, 0.16f, Wave::Square, 0.35f);
    // Each note lies two C major chord notes below the lead: under 84 it skips 79 and takes 76.
    // The three arrays and lengths must keep the same number of entries as the count of 7 passed
    // to Melody.
    const int harmony[] = {64, 67, 72, 76, 72, 76, 79};
    MixGrow(s, Melody(harmony, lengths, 7, 0.16f, Wave::Triangle, 0.4f), 0);
    const int bass[] = {48, 48, 55, 48, 55, 52, 48};
    MixGrow(s, Melody(bass, lengths, 7, 0.16f, Wave::Triangle, 0.5f), 0);
    // The delay equals one 0.16 s beat, so repeats land on the tune's half-beat grid.
    Echo(s, 0.16f, 0.25f);
    return s;
}

}  // namespace

std::vector<Sound> CombatEffects() {
    std::vector<Sound> out;
    // Loop is fixed to false here, so Finish fades the ends of every sound in this list. A looping
    // sound would need the flag passed in, as Effects does.
    auto add = [&](const char* name, const char* what, Samples s) {
        out.push_back({name, Kind::Effect, false, what, std::move(s)});
    };
    add("hurt", "Hero takes damage: a wobbling falling square with a crunch.", Hurt());
    add("death", "Hero dies: a long descending saw groan.", Death());
    add("dart_throw", "Dart thrown: a thin high whoosh.", DartThrow());
    add("power_dart", "Power dart fired: a charged rising zap with echo.", PowerDart());
    add("sword_swing", "Sword swung: a wide airy swish.", SwordSwing());
    add("sword_hit", "Sword connects: a metallic ring over a short thud.", SwordHit());
    add("enemy_hit", "Enemy takes damage: a short low square bonk.", EnemyHit());
    add("enemy_death", "Enemy defeated: a falling saw poof with a last blip.", EnemyDeath());
    add("explosion", "Explosion: a long noise burst over a deep boom.", Explosion());
    add("bullet_fire", "Enemy fires a bullet: a fast falling zap.", BulletFire());
    add("game_over", "Game over: a slow descending minor phrase (about 3 s).", GameOver());
    add("level_complete", "Level complete: a bright major fanfare (about 2 s).", LevelComplete());
    for (Sound& s : out)
        Finish(s);
    return out;
}

}  // namespace sfxgen
