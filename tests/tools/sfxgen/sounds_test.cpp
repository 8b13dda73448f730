/*
 * Builds the complete sound set once for the suite, then examines it as finished data: names,
 * lengths, levels, loop seams, likeness, repeatability and the files written to disk. The tests
 * read the shared set through a const reference, so none can disturb another and their order does
 * not matter. For the likeness test each sound is first reduced to a few numbers, and those
 * numbers are compared only between sounds of the same kind. The last two tests go further than
 * reading: one synthesises the whole set again, the other writes it into a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "sfxgen/generate.h"
#include "support/engine_fixture.h"

namespace sfxgen {
namespace {

// googletest makes a new fixture object for each test, so the set lives in static storage and is
// built by the suite hooks instead of a constructor. Sounds() dereferences the pointer without a
// check and is valid only between SetUpTestSuite() and TearDownTestSuite(), which covers every
// test body but not static initialisation.
class SoundSetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_sounds = std::make_unique<std::vector<Sound>>(BuildAllSounds()); }
    static void TearDownTestSuite() { s_sounds.reset(); }
    static const std::vector<Sound>& Sounds() { return *s_sounds; }

private:
    static inline std::unique_ptr<std::vector<Sound>> s_sounds;
};

// The count is made a double before the division, so a sound shorter than a second keeps its
// fraction. One element of samples is one moment in time; there are no interleaved channels.
double Seconds(const Sound& s) {
    return static_cast<double>(s.samples.size()) / kRate;
}

// The list is exact in both directions: a new sound must be added here, and a removed or renamed
// one taken out. The loops spell out families, so nine enemy kinds with three endings give 27
// names, from enemy_walker_attack to enemy_brute_die.
TEST_F(SoundSetTest, HasExactlyTheSoundsTheGameLoads) {
    std::set<std::string> expected = {
        "jump",         "land",          "hurt",          "death",          "coin",        "dart_throw",
        "power_dart",   "sword_swing",   "sword_hit",     "explosion",      "click",       "checkpoint",
        "respawn",      "pickup_heart",  "pickup_dart",   "dodge",          "wall_jump",   "stagger",
        "enemy_hit",    "enemy_death",   "game_over",     "level_complete", "bullet_fire", "platform_loop",
        "music_menu",   "music_level_1", "music_level_2", "music_level_3",  "music_boss",  "finish_flag",
        "scroll_reveal"};
    for (int i = 0; i < 8; ++i)
        expected.insert("ambience_" + std::to_string(i));
    // Keys, power-ups, item blocks, chests, gates, switches and teleports.
    for (const char* name : {"key_pickup", "powerup", "gate_open", "gate_locked", "gate_unlock", "switch_on",
                             "switch_off", "teleport", "block_bump", "block_break", "chest_open"})
        expected.insert(name);
    // Moving platforms, traps and hazards.
    for (const char* name :
         {"spear_out", "laser_zap", "flame_burst", "bridge_creak", "crumble", "spring", "platform_stop", "water_splash"})
        expected.insert(name);
    for (const char* kind :
         {"walker", "archer", "bomber", "summoner", "minion", "exploder", "swimmer", "flyer", "brute"})
        for (const char* what : {"_attack", "_alert", "_die"})
            expected.insert(std::string("enemy_") + kind + what);
    // Conversations, signs, tutorials and scripted camera looks.
    for (const char* name : {"dialog_line", "dialog_detect", "sign_show", "tutorial_open", "warning_show_up"})
        expected.insert(name);
    for (const char* enemy : {"enemy_freeze", "enemy_burn", "enemy_shock"})
        expected.insert(enemy);
    // The main menu's opening fanfare and the story comics' pages.
    for (const char* name : {"menu_jingle", "story_page"})
        expected.insert(name);
    // A set swallows duplicates, so comparing the sets alone would miss a name built twice. The
    // bool returned by insert() catches it, since it is false when the name is already there.
    std::set<std::string> actual;
    for (const Sound& s : Sounds()) {
        EXPECT_TRUE(actual.insert(s.name).second) << s.name << " twice";
        EXPECT_FALSE(s.description.empty()) << s.name;
    }
    EXPECT_EQ(actual, expected);
}

// Each kind has its own length window, while the level checks apply to all of them. Music and
// ambience must also be marked as loops; an effect may be either, and the click check further down
// goes by the loop flag and not by the kind.
TEST_F(SoundSetTest, LengthsAndLevelsSuitTheirKind) {
    std::size_t bytes = 0;
    for (const Sound& s : Sounds()) {
        const double seconds = Seconds(s);
        switch (s.kind) {
            case Kind::Effect:
                EXPECT_GT(seconds, 0.01) << s.name;
                EXPECT_LT(seconds, 4.0) << s.name;
                break;
            case Kind::Music:
                EXPECT_GE(seconds, 8.0) << s.name;
                EXPECT_LE(seconds, 16.0) << s.name;
                EXPECT_TRUE(s.loop) << s.name;
                break;
            case Kind::Ambience:
                EXPECT_GE(seconds, 4.0) << s.name;
                EXPECT_LE(seconds, 8.0) << s.name;
                EXPECT_TRUE(s.loop) << s.name;
                break;
        }
        float peak = 0;
        double sum = 0;
        for (float v : s.samples) {
            // NaN has to be caught here, because std::max(peak, NaN) keeps the old peak and the
            // level checks below would pass. Being an ASSERT, it ends the whole test at the first
            // bad sample.
            ASSERT_TRUE(std::isfinite(v)) << s.name;
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        EXPECT_LE(peak, 0.95f) << s.name << " would clip";
        EXPECT_GT(peak, 0.1f) << s.name << " is nearly silent";
        if (s.kind == Kind::Ambience) {
            EXPECT_LE(peak, 0.35f) << s.name << " should stay in the background";
        }
        // The mean of the samples is the constant offset, and 0.005 is half a percent of full
        // scale.
        EXPECT_NEAR(sum / s.samples.size(), 0.0, 0.005) << s.name << " carries an offset";
        // A one-shot starts from silence and returns to it, so its two ends must be close to zero.
        // A loop may begin and end at any level as long as both ends meet, which
        // LoopsJoinWithoutAJump checks.
        if (!s.loop) {
            EXPECT_LT(std::fabs(s.samples.front()), 0.01f) << s.name << " starts with a click";
            EXPECT_LT(std::fabs(s.samples.back()), 0.01f) << s.name << " ends with a click";
        }
        // Size of the sound as a WAV file: a 44-byte header and two bytes per sample.
        // WritesEveryFileAndAReadmeNamingThem holds the real files to the same sum.
        bytes += 44 + s.samples.size() * 2;
    }
    EXPECT_LT(bytes, 8u * 1024 * 1024) << "the audio budget";
}

// The seam is judged against the loop's own roughness, not a fixed limit. If neighbouring samples
// differ by up to 0.2 somewhere inside, a wrap of 0.2 passes and one of 0.21 fails, so a noisy
// loop may have a larger wrap than a smooth one.
TEST_F(SoundSetTest, LoopsJoinWithoutAJump) {
    for (const Sound& s : Sounds()) {
        if (!s.loop) continue;
        float largestStep = 0;
        for (std::size_t i = 1; i < s.samples.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(s.samples[i] - s.samples[i - 1]));
        const float wrap = std::fabs(s.samples.front() - s.samples.back());
        EXPECT_LE(wrap, largestStep) << s.name << ": the seam is the roughest point of the loop";
    }
}

// Coarse fingerprints: length, brightness (zero crossings per second), where the energy sits in
// time, how tonal the loudest stretch is, and how much the loudness moves.
struct Fingerprint {
    // energyCentre is a fraction of the length, 0 for the start and close to 1 for the end.
    // tonality runs from 0 to 1, and fluctuation is the standard deviation of the block loudness
    // divided by its mean. These three do not change when the whole sound is made louder.
    double seconds, crossingsPerSecond, energyCentre, tonality, fluctuation;
};

Fingerprint Measure(const Sound& s) {
    const Samples& x = s.samples;
    double crossings = 0, energy = 0, moment = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Zero counts as positive, so -0.1, 0, 0.1 is one crossing and 0.1, 0, 0.1 is none.
        if (i > 0 && (x[i - 1] < 0) != (x[i] < 0)) ++crossings;
        const double e = x[i] * x[i];
        energy += e;
        moment += e * i;
    }
    // Loudness per 20 ms block; its spread over its mean says steady versus bursting.
    const std::size_t block = SecondsToSamples(0.02);
    std::vector<double> rms;
    // Only whole blocks are measured; a remainder shorter than 20 ms at the end is left out.
    for (std::size_t at = 0; at + block <= x.size(); at += block) {
        double e = 0;
        for (std::size_t i = at; i < at + block; ++i)
            e += x[i] * x[i];
        rms.push_back(std::sqrt(e / block));
    }
    double mean = 0, var = 0;
    for (double r : rms)
        mean += r / rms.size();
    for (double r : rms)
        var += (r - mean) * (r - mean) / rms.size();
    // Tonality: the best normalised autocorrelation over pitch lags in the loudest block pair.
    std::size_t loudest = 0;
    for (std::size_t b = 0; b < rms.size(); ++b)
        if (rms[b] > rms[loudest]) loudest = b;
    // Starts at the loudest block but moves back if fewer than 2048 samples would remain. The
    // window of 1024 plus the largest lag of 399 needs 1423, so every lag fits. A sound of 2048
    // samples or fewer is measured from its start.
    const std::size_t from = std::min(loudest * block, x.size() > 2048 ? x.size() - 2048 : 0);
    const std::size_t n = std::min<std::size_t>(1024, x.size() - from);
    double best = 0;
    // Very short lags are skipped because neighbouring samples of any smooth signal resemble each
    // other, pitched or not. The second condition keeps the shifted window inside the sound.
    for (std::size_t lag = 4; lag < 400 && from + lag + n <= x.size(); ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            xy += x[i] * x[i + lag];
            xx += x[i] * x[i];
            yy += x[i + lag] * x[i + lag];
        }
        // A silent window would divide by zero and is passed over. A steady tone that repeats
        // every 50 samples scores close to 1 at lag 50, while noise stays low at all lags.
        if (xx > 0 && yy > 0) best = std::max(best, xy / std::sqrt(xx * yy));
    }
    // A sound shorter than one block has no loudness values, so its fluctuation is set to 0
    // instead of dividing by a mean of 0.
    return {Seconds(s), crossings / Seconds(s), moment / energy / x.size(), best,
            rms.empty() ? 0.0 : std::sqrt(var) / mean};
}

TEST_F(SoundSetTest, NoTwoSoundsOfAKindAreAlike) {
    // The difference is relative to the larger value: with by = 0.1, lengths of 1.0 and 0.85 s are
    // apart, 1.0 and 0.95 s are not.
    auto apart = [](double a, double b, double by) { return std::fabs(a - b) > by * std::max(a, b); };
    std::vector<Fingerprint> prints;
    for (const Sound& s : Sounds())
        prints.push_back(Measure(s));
    for (std::size_t i = 0; i < Sounds().size(); ++i) {
        for (std::size_t j = i + 1; j < Sounds().size(); ++j) {
            const Sound& a = Sounds()[i];
            const Sound& b = Sounds()[j];
            if (a.kind != b.kind) continue;
            const Fingerprint& fa = prints[i];
            const Fingerprint& fb = prints[j];
            // One clear difference is enough. Tonality is compared by plain difference because it
            // already lies on a fixed scale from 0 to 1.
            const bool distinct = apart(fa.seconds, fb.seconds, 0.1) ||
                                  apart(fa.crossingsPerSecond, fb.crossingsPerSecond, 0.15) ||
                                  apart(fa.energyCentre, fb.energyCentre, 0.15) ||
                                  std::fabs(fa.tonality - fb.tonality) > 0.15 ||
                                  apart(fa.fluctuation, fb.fluctuation, 0.2);
            EXPECT_TRUE(distinct) << a.name << " and " << b.name << " are too alike: " << fa.seconds << "/"
                                  << fb.seconds << " s, " << fa.crossingsPerSecond << "/"
                                  << fb.crossingsPerSecond << " crossings/s, centre " << fa.energyCentre
                                  << "/" << fb.energyCentre << ", tonality " << fa.tonality << "/"
                                  << fb.tonality << ", fluctuation " << fa.fluctuation << "/"
                                  << fb.fluctuation;
        }
    }
}

// Samples are compared for exact equality, so any state carried over from the first build or any
// unseeded randomness fails here. The sizes are asserted first because the loop indexes both sets.
TEST_F(SoundSetTest, SynthesisIsDeterministic) {
    const std::vector<Sound> again = BuildAllSounds();
    ASSERT_EQ(again.size(), Sounds().size());
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].samples, Sounds()[i].samples) << again[i].name;
}

TEST_F(SoundSetTest, WritesEveryFileAndAReadmeNamingThem) {
    const platform::testing::TempFolder folder;
    const std::filesystem::path& dir = folder.Path();
    // With an empty path, dir / "audio" would be a relative path and the sounds would land in the
    // working directory.
    ASSERT_FALSE(dir.empty());
    const auto written = WriteSounds(Sounds(), dir);
    // The extra entry is the README.
    EXPECT_EQ(written.size(), Sounds().size() + 1);
    std::ifstream readme(dir / "audio" / "README.md");
    std::stringstream text;
    text << readme.rdbuf();
    for (const Sound& s : Sounds()) {
        const auto path = dir / "audio" / (s.name + ".wav");
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(std::filesystem::file_size(path), 44 + s.samples.size() * 2) << path;
        // The backticks are part of the search, otherwise the entry for wall_jump.wav would also
        // satisfy jump.wav.
        EXPECT_NE(text.str().find("`" + s.name + ".wav`"), std::string::npos)
            << s.name << " missing from README";
    }
}

}  // namespace
}  // namespace sfxgen
