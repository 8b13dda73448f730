#pragma once

#include <string>
#include <vector>

#include "sfxgen/synth.h"

namespace sfxgen {

enum class Kind { Effect, Music, Ambience };

/// One file of content/audio: <name>.wav.
struct Sound {
    std::string name;
    Kind kind = Kind::Effect;
    bool loop = false;  // seamless: the last sample runs straight into the first
    std::string description;
    Samples samples;
};

[[nodiscard]] std::vector<Sound> Effects();           // movement, pickups, interface
[[nodiscard]] std::vector<Sound> CombatEffects();     // hits, deaths, weapons, endings
[[nodiscard]] std::vector<Sound> MechanismEffects();  // keys, power-ups, blocks, gates, switches
[[nodiscard]] std::vector<Sound> RosterEffects();     // each enemy kind's attack, alert and death
[[nodiscard]] std::vector<Sound> StoryEffects();      // conversations, signs, tutorials, scripted looks
[[nodiscard]] std::vector<Sound> MenuEffects();       // the finish flag and the results panel
[[nodiscard]] std::vector<Sound> TrapEffects();       // platforms, traps and hazards
[[nodiscard]] std::vector<Sound> SceneEffects();      // the main menu's fanfare, the story's pages
[[nodiscard]] std::vector<Sound> EnemyEffects();      // enemies frozen, burning, shocked
[[nodiscard]] std::vector<Sound> MusicLoops();
[[nodiscard]] std::vector<Sound> AmbienceLoops();

/// Adds a rendered tone into dst at `at` seconds, growing dst as needed.
void Layer(Samples& dst, const Tone& tone, float at = 0.0f, float gain = 1.0f);
/// A held tone as a loop of exactly loopSamples, past its start-up. The tone's pitches must fit a
/// whole number of cycles into the loop for the wrap to be seamless.
[[nodiscard]] Samples Steady(Tone tone, std::size_t loopSamples);
/// Loudness targets (peak magnitude) per kind, so effects sit above music and ambience stays quiet.
void Finish(Sound& sound);

}  // namespace sfxgen
