/*
 * Collects the sounds of all groups, describes them in a Markdown table and writes both to disk.
 * BuildAllSounds produces the list that WriteSounds takes, and WriteSounds calls DescribeSounds on
 * that same list, so the README matches the WAV files written beside it.
 */
#include "sfxgen/generate.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <stdexcept>

#include "sfxgen/wav.h"

namespace sfxgen {

std::vector<Sound> BuildAllSounds() {
    std::vector<Sound> all;
    // A new group of sounds has to be added here to be generated. The order decides the order of
    // rows within each README table.
    for (auto* group :
         {&Effects, &CombatEffects, &MechanismEffects, &RosterEffects, &StoryEffects, &MenuEffects,
          &SceneEffects, &TrapEffects, &EnemyEffects, &MusicLoops, &AmbienceLoops})
        for (Sound& s : group())
            all.push_back(std::move(s));
    std::set<std::string> names;
    // insert reports false for a name already present. Without this check the second sound would
    // overwrite the first one's file.
    for (const Sound& s : all)
        if (!names.insert(s.name).second) throw std::logic_error("sound " + s.name + " defined twice");
    return all;
}

std::string DescribeSounds(const std::vector<Sound>& sounds) {
    std::string out =
        "# Sounds\n\n"
        "Placeholder sounds made by our own synthesizer (`tools/sfxgen`); regenerate them with\n"
        "`sfxgen --content content`. All are 16-bit PCM mono WAV at 22050 Hz. The game loads a sound by\n"
        "its file name without the extension; real recordings can replace any file under the same name.\n"
        "Loops are seamless: the last sample runs straight into the first.\n";
    const struct {
        Kind kind;
        const char* title;
    } groups[] = {
        {Kind::Effect, "Effects"}, {Kind::Music, "Music loops"}, {Kind::Ambience, "Ambience loops (quiet)"}};
    for (const auto& g : groups) {
        out += std::string("\n## ") + g.title + "\n\n| File | Length | What it is |\n|---|---|---|\n";
        for (const Sound& s : sounds) {
            // One pass over the list per kind, so sounds keep their list order inside a table. A
            // kind absent from groups would be left out.
            if (s.kind != g.kind) continue;
            char length[32];
            // Sample count over rate: 11025 samples at 22050 Hz print as 0.50 s.
            std::snprintf(length, sizeof length, "%.2f s%s", static_cast<double>(s.samples.size()) / kRate,
                          s.loop ? ", loop" : "");
            // The description goes in as it is, so a | in it would split the table cell.
            out += "| `" + s.name + ".wav` | " + length + " | " + s.description + " |\n";
        }
    }
    return out;
}

std::vector<std::filesystem::path> WriteSounds(const std::vector<Sound>& sounds,
                                               const std::filesystem::path& contentDir) {
    const std::filesystem::path dir = contentDir / "audio";
    std::filesystem::create_directories(dir);
    std::vector<std::filesystem::path> written;
    for (const Sound& s : sounds) {
        written.push_back(dir / (s.name + ".wav"));
        WriteWav(written.back(), s.samples);
    }
    const std::filesystem::path readme = dir / "README.md";
    std::ofstream file(readme, std::ios::trunc);
    file << DescribeSounds(sounds);
    if (!file) throw std::runtime_error(readme.string() + ": cannot write file");
    written.push_back(readme);
    return written;
}

}  // namespace sfxgen
