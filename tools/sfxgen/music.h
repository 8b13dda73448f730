#pragma once

#include <string>
#include <vector>

#include "sfxgen/synth.h"

namespace sfxgen {

/// How one part sounds. Envelope times are seconds; each note is held for `gate` of its length.
struct Instrument {
    Wave wave = Wave::Square;
    Adsr env{};
    float volume = 0.3f;
    float duty = 0.5f;
    float lowpass = 0.0f;
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float gate = 0.9f;
    float echoBeats = 0.0f;  // 0 = dry
    float echoFeedback = 0.3f;
};

/// Position and length in beats; pitch as a MIDI note number.
struct Note {
    float beat = 0.0f;
    float length = 1.0f;
    float midi = 60.0f;
    float velocity = 1.0f;
};

struct Part {
    Instrument instrument{};
    std::vector<Note> notes{};
};

/// Drum lines as 16 steps per bar: 'x' a hit, 'o' a soft hit, anything else a rest. A line shorter
/// than the song repeats.
struct DrumLines {
    std::string kick{};
    std::string snare{};
    std::string hat{};
    std::string openHat{};
    float volume = 0.5f;
};

struct Song {
    float bpm = 120.0f;
    int bars = 8;  // 4 beats each
    std::vector<Part> parts{};
    DrumLines drums{};
};

/// Renders exactly bars × 4 beats; everything ringing past the end wraps to the start, so the
/// result loops without a seam.
[[nodiscard]] Samples RenderSong(const Song& song);

/// Loop length in samples of a song (what RenderSong returns).
[[nodiscard]] std::size_t SongSamples(const Song& song);

}  // namespace sfxgen
