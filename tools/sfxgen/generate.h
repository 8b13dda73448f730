#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sfxgen/sounds.h"

namespace sfxgen {

/// Every sound the game loads, in README order: effects, music, ambience. Throws std::logic_error
/// on a repeated name, since the game loads sounds by name alone.
[[nodiscard]] std::vector<Sound> BuildAllSounds();

/// The README.md listing each file, what it is and how long it runs.
[[nodiscard]] std::string DescribeSounds(const std::vector<Sound>& sounds);

/// Writes <content>/audio/<name>.wav for each sound and <content>/audio/README.md, creating the
/// folder. Returns the files written; throws std::runtime_error naming a file that fails.
std::vector<std::filesystem::path> WriteSounds(const std::vector<Sound>& sounds,
                                               const std::filesystem::path& contentDir);

}  // namespace sfxgen
