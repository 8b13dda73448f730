#pragma once

#include <string>
#include <vector>

#include "artgen/atlas.h"

namespace artgen {

[[nodiscard]] AtlasSheet BuildHero();
[[nodiscard]] AtlasSheet BuildEnemies();
[[nodiscard]] AtlasSheet BuildEnemyFx();
[[nodiscard]] AtlasSheet BuildObjects();
[[nodiscard]] AtlasSheet BuildFx();
[[nodiscard]] AtlasSheet BuildUi();
[[nodiscard]] AtlasSheet BuildMenus();
[[nodiscard]] AtlasSheet BuildBackground();
/// The themes' parallax layers (forest hills and trees, the cave's far wall and rocks), 640 × 360
/// each, repeating sideways.
[[nodiscard]] AtlasSheet BuildBackdrops();
[[nodiscard]] AtlasSheet BuildPickups();
/// The enemy roster: one silhouette per kind (walker, archer, bomber, summoner, minion, exploder,
/// swimmer, flyer, brute), five poses each.
[[nodiscard]] AtlasSheet BuildRoster();
[[nodiscard]] AtlasSheet BuildStory();
[[nodiscard]] AtlasSheet BuildBoss1();
[[nodiscard]] AtlasSheet BuildTraps();
/// The scenes around the levels: the main menu's landscape and title banner, the studio emblem,
/// the story's text box and the opening story's four pictures.
[[nodiscard]] AtlasSheet BuildMenusHome();
/// The main menu's world map, shop, upgrade and character panels.
[[nodiscard]] AtlasSheet BuildMenusMap();
/// The second playable hero: the hero's frames as "ember_*" in its own colours.
[[nodiscard]] AtlasSheet BuildHeroEmber();
/// Pools: the water's stretched body and its rolling surface line.
[[nodiscard]] AtlasSheet BuildWater();

/// How a tile collides, as the Tiled tileset records it.
struct TileInfo {
    std::string name;                 // frame tile_<name>
    std::vector<Pt> polygon;          // collision polygon in tile pixels (y down); empty = see below
    bool fullSquare = true;           // no shape at all: the loader treats the tile as a full square
    bool decoration = false;          // custom property collision = false
    std::string tag;                  // custom property tag, e.g. "Through"
    int rectTop = 0, rectHeight = 0;  // a rectangle shape instead of a polygon when rectHeight > 0
};

struct TileSet {
    std::string name = "ground";  // the Tiled tileset's name and its file, <name>.tsj
    AtlasSheet atlas;             // a grid of 32 × 32 tiles, 8 columns, no margin or spacing
    std::vector<TileInfo> tiles;
    int columns = 8;
};

[[nodiscard]] TileSet BuildTiles();
/// The cave look over the ground set's layout: the same tiles, ids and shapes, other pictures.
[[nodiscard]] TileSet BuildCaveTiles();
/// The Tiled 1.10 JSON tileset for `tiles`, with its image path relative to the .tsj.
[[nodiscard]] std::string DescribeTileset(const TileSet& tiles, const std::string& imagePath);

}  // namespace artgen
