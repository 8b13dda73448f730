/*
 * Synthesizes the one-shot effects for pickups, gates, switches, teleports, blocks and chests.
 * Most helpers layer a noise burst for the contact with a pitched tone for the meaning, and the
 * melodic ones share Arpeggio. Where there is an echo it comes last, so that it repeats the whole
 * mix. MechanismEffects gathers the buffers with their names and texts and finishes them.
 */
#include "sfxgen/filters.h"
#include "sfxgen/sounds.h"

// Power-ups, keys, item blocks, chests and the level's mechanisms.
namespace sfxgen {

namespace {

// Sustain is zero, so a plucked tone fades by itself over decay seconds; release only covers what
// is left when the tone ends.
Adsr Pluck(float decay, float release = 0.02f) {
    return {0.002f, decay, 0.0f, release};
}

// Note i starts at i * step seconds, and the final one is held for last seconds instead of step,
// with a longer release, so the run comes to rest. With {72, 79, 84}, a step of 0.07 and a last of
// 0.25, the notes start at 0, 0.07 and 0.14 s and the final one is held until 0.39 s. An empty
// list gives an empty buffer.
Samples Arpeggio(const std::vector<int>& notes, Wave wave, float step, float last, float volume) {
    Samples s;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool end = i + 1 == notes.size();
        Layer(s,
              {.wave = wave,
               .freq = MidiToHz(static_cast<float>(notes[i])),
               .duration = end ? last : step,
               .env = {0.003f, 0.08f, 0.6f, end ? 0.2f : 0.05f},
               .volume = volume},
              static_cast<float>(i) * step);
    }
    return s;
}

Samples KeyPickup() {
    Samples s = Arpeggio({79, 86, 91}, Wave::Square, 0.06f, 0.25f, 0.35f);
    // The ring enters at 0.12 s, exactly when the third note starts (2 * 0.06 s), and note 103 is
    // one octave above that note's 91. If the arpeggio's step changes, this offset must follow.
    Layer(s,
          {.wave = Wave::Sine, .freq = MidiToHz(103), .duration = 0.3f, .env = Pluck(0.3f), .volume = 0.3f},
          0.12f);
    Echo(s, 0.09f, 0.35f);
    return s;
}

Samples PowerUp() {
    Samples s;
    Layer(s, {.wave = Wave::Square,
              .freq = 330,
              .freqEnd = 1320,
              .duration = 0.45f,
              .env = {0.01f, 0.1f, 0.7f, 0.1f},
              .volume = 0.35f,
              .duty = 0.25f,
              .vibratoHz = 14,
              .vibratoSemitones = 0.6f});
    // Feedback 0.3 gives three audible repeats, which add 3 * 0.08 = 0.24 s to the buffer.
    Echo(s, 0.08f, 0.3f);
    return s;
}

Samples GateOpen() {
    Samples s;
    Layer(s, {.wave = Wave::Saw,
              .freq = 70,
              .freqEnd = 95,
              .duration = 1.2f,
              .env = {0.05f, 0.2f, 0.7f, 0.3f},
              .volume = 0.4f,
              .vibratoHz = 18,
              .vibratoSemitones = 0.5f,
              .lowpass = 600});
    // Six clanks 0.2 s apart, from 0.1 to 1.1 s, all inside the 1.2 s grind. Each has its own seed
    // so the chain does not sound like one repeated sample.
    for (int i = 0; i < 6; ++i)
        Layer(s,
              {.wave = Wave::Noise,
               .freq = 0,
               .duration = 0.03f,
               .env = Pluck(0.03f),
               .volume = 0.3f,
               .lowpass = 2200,
               .seed = static_cast<std::uint32_t>(40 + i)},
              0.1f + i * 0.2f);
    return s;
}

Samples GateLocked() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.04f,
              .env = Pluck(0.04f),
              .volume = 0.5f,
              .lowpass = 1800});
    // Two falling buzzes, 180 then 140 Hz. The first is held until 0.10 s and the second starts at
    // 0.14 s, and this small gap lets them be heard as two refusals.
    Layer(s, {.wave = Wave::Square, .freq = 180, .duration = 0.08f, .env = Pluck(0.08f), .volume = 0.4f},
          0.02f);
    Layer(s, {.wave = Wave::Square, .freq = 140, .duration = 0.12f, .env = Pluck(0.12f), .volume = 0.4f},
          0.14f);
    return s;
}

Samples GateUnlock() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.03f,
              .env = Pluck(0.03f),
              .volume = 0.5f,
              .lowpass = 3000});
    Layer(s, {.wave = Wave::Sine, .freq = 1400, .duration = 0.05f, .env = Pluck(0.05f), .volume = 0.4f},
          0.05f);
    // The arpeggio comes in at 0.12 s, after the 1400 Hz click that ends at 0.10 s, and runs well
    // past the samples laid so far, so the buffer has to grow to hold it.
    MixGrow(s, Arpeggio({72, 79, 84}, Wave::Triangle, 0.07f, 0.25f, 0.5f), SecondsToSamples(0.12));
    return s;
}

// Both states share the same click and differ only in the direction of the blip: 520 up to 780 Hz
// for on, 620 down to 400 Hz for off. Keep the directions opposite, since nothing else tells them
// apart.
Samples SwitchClick(bool on) {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.02f,
              .env = Pluck(0.02f),
              .volume = 0.5f,
              .lowpass = 4000});
    Layer(s,
          {.wave = Wave::Square,
           .freq = on ? 520.0f : 620.0f,
           .freqEnd = on ? 780.0f : 400.0f,
           .duration = 0.08f,
           .env = Pluck(0.08f),
           .volume = 0.3f},
          0.01f);
    return s;
}

Samples TeleportWhoosh() {
    Samples s;
    Layer(s, {.wave = Wave::Sine,
              .freq = 200,
              .freqEnd = 1600,
              .duration = 0.5f,
              .env = {0.02f, 0.2f, 0.6f, 0.2f},
              .volume = 0.4f,
              .vibratoHz = 20,
              .vibratoSemitones = 1.0f});
    // The attack here is 0.1 s against the tone's 0.02 s, so the air swells in behind the shimmer,
    // and its low-pass opens from 800 to 5000 Hz while the pitch climbs.
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.5f,
              .env = {0.1f, 0.2f, 0.5f, 0.2f},
              .volume = 0.25f,
              .lowpass = 800,
              .lowpassEnd = 5000});
    Echo(s, 0.12f, 0.3f);
    return s;
}

Samples BlockBump() {
    Samples s;
    // Falls exactly one octave in 0.1 s; the quick drop is what makes it a thump and not a note.
    Layer(s, {.wave = Wave::Triangle,
              .freq = 220,
              .freqEnd = 110,
              .duration = 0.1f,
              .env = Pluck(0.1f),
              .volume = 0.7f});
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.04f,
              .env = Pluck(0.04f),
              .volume = 0.3f,
              .lowpass = 1200});
    return s;
}

Samples BlockBreak() {
    Samples s;
    // Each burst is quieter and duller than the one before: volume goes from 0.5 to 0.22 and
    // low-pass from 3000 to 1400 Hz. They start every 0.04 s but last 0.05 s, so they overlap
    // slightly. The formulas limit the count: a ninth burst (i = 8) would get a negative volume
    // and cutoff.
    for (int i = 0; i < 5; ++i)
        Layer(s,
              {.wave = Wave::Noise,
               .freq = 0,
               .duration = 0.05f,
               .env = Pluck(0.06f),
               .volume = 0.5f - i * 0.07f,
               .lowpass = 3000.0f - i * 400.0f,
               .seed = static_cast<std::uint32_t>(60 + i)},
              i * 0.04f);
    Layer(s, {.wave = Wave::Triangle,
              .freq = 160,
              .freqEnd = 60,
              .duration = 0.15f,
              .env = Pluck(0.15f),
              .volume = 0.5f});
    return s;
}

Samples ChestOpen() {
    Samples s;
    Layer(s, {.wave = Wave::Saw,
              .freq = 120,
              .freqEnd = 200,
              .duration = 0.2f,
              .env = Pluck(0.2f),
              .volume = 0.3f,
              .lowpass = 900});
    // The arpeggio starts at 0.15 s, before the 0.2 s creak is over, so the sparkle seems to come
    // out of the opening lid.
    MixGrow(s, Arpeggio({76, 80, 83, 88}, Wave::Square, 0.06f, 0.3f, 0.3f), SecondsToSamples(0.15));
    Echo(s, 0.1f, 0.3f);
    return s;
}

}  // namespace

// To add a sound, write a helper and one add line. The name becomes the file name and must be
// unique across all groups, or BuildAllSounds throws; the text goes into the README table.
std::vector<Sound> MechanismEffects() {
    std::vector<Sound> out;
    auto add = [&](const char* name, const char* what, Samples s) {
        out.push_back({name, Kind::Effect, false, what, std::move(s)});
    };
    add("key_pickup", "Key taken: a bright three-note square fanfare with a high ring.", KeyPickup());
    add("powerup", "Magnet, speed or invincibility taken: a wobbling rising sweep.", PowerUp());
    add("gate_open", "Gate leaf lifting: a low grinding saw with chain clanks (1.5 s).", GateOpen());
    add("gate_locked", "Locked gate: a rattle and two low buzzes.", GateLocked());
    add("gate_unlock", "Key turned in a gate: a click and a rising triad.", GateUnlock());
    add("switch_on", "Pressure switch or lever on: a click and a rising blip.", SwitchClick(true));
    add("switch_off", "Pressure switch or lever off: a click and a falling blip.", SwitchClick(false));
    add("teleport", "Teleport: a rising shimmer with an airy swell.", TeleportWhoosh());
    add("block_bump", "Item block struck from below: a hollow thump.", BlockBump());
    add("block_break", "Item block shattering: a crumble of noise bursts.", BlockBreak());
    add("chest_open", "Treasure box opening: a creak and a sparkling arpeggio.", ChestOpen());
    for (Sound& s : out)
        Finish(s);
    return out;
}

}  // namespace sfxgen
