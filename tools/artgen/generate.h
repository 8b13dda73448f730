#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "artgen/art.h"

namespace artgen {

/// Every atlas the game loads, plus the tileset, drawn in memory.
struct ArtSet {
    std::vector<AtlasSheet> atlases;  // tiles and every theme's are among them
    TileSet tiles;
    std::vector<TileSet> themes;  // other looks over the tiles' layout
};

/// Draws everything. Throws std::logic_error when two atlases share a frame name, because the
/// game looks sprites up by frame name alone.
[[nodiscard]] ArtSet BuildAllArt();

/// Writes <content>/art/<atlas>.png|json and <content>/resources/tilesets/ground.tsj (and <theme>.tsj
/// for every theme), creating the
/// folders. Returns the files written. Throws std::runtime_error naming a file that fails.
std::vector<std::filesystem::path> WriteArt(const ArtSet& art, const std::filesystem::path& contentDir);

struct Preview {
    Canvas scene;   // a mock level at twice the game's pixel size, 1280 × 720, with the on-screen UI
    Canvas sheets;  // every atlas but the background, at twice its size, on a checkerboard
    Canvas both;    // scene above sheets
};

/// Pictures for a person to judge whether the roles read apart at a glance.
[[nodiscard]] Preview RenderPreview(const ArtSet& art);

}  // namespace artgen
