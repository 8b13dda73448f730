/*
 * Collects every atlas into one ArtSet, then writes the set to disk as images, frame data and
 * tilesets. BuildAllArt does the drawing and checks frame names before returning, so a set with
 * clashing names never reaches WriteArt from here. WriteArt reads the set without changing it and
 * writes the atlases before the tilesets that point at them.
 */
#include "artgen/generate.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace artgen {

ArtSet BuildAllArt() {
    ArtSet art;
    art.tiles = BuildTiles();
    art.themes.push_back(BuildCaveTiles());
    art.atlases.push_back(BuildHero());
    // The sheet is copied and not moved, because WriteArt still needs the tileset's own atlas
    // name.
    art.atlases.push_back(art.tiles.atlas);
    for (const TileSet& theme : art.themes)
        art.atlases.push_back(theme.atlas);
    art.atlases.push_back(BuildBackground());
    art.atlases.push_back(BuildBackdrops());
    art.atlases.push_back(BuildObjects());
    art.atlases.push_back(BuildFx());
    art.atlases.push_back(BuildEnemies());
    art.atlases.push_back(BuildEnemyFx());
    art.atlases.push_back(BuildUi());
    art.atlases.push_back(BuildPickups());
    art.atlases.push_back(BuildRoster());
    art.atlases.push_back(BuildStory());
    art.atlases.push_back(BuildBoss1());
    art.atlases.push_back(BuildMenus());
    art.atlases.push_back(BuildTraps());
    art.atlases.push_back(BuildMenusHome());
    art.atlases.push_back(BuildMenusMap());
    art.atlases.push_back(BuildHeroEmber());
    art.atlases.push_back(BuildWater());
    // One set spans all the sheets, so a name repeated inside a single atlas is caught too; the
    // message then gives that atlas as the second.
    std::set<std::string> names;
    for (const AtlasSheet& atlas : art.atlases)
        for (const FrameRect& f : atlas.frames)
            if (!names.insert(f.name).second)
                throw std::logic_error("frame " + f.name + " appears in two atlases (second: " + atlas.name +
                                       ")");
    return art;
}

std::vector<std::filesystem::path> WriteArt(const ArtSet& art, const std::filesystem::path& contentDir) {
    const std::filesystem::path artDir = contentDir / "art";
    const std::filesystem::path tilesetDir = contentDir / "resources" / "tilesets";
    std::filesystem::create_directories(artDir);
    std::filesystem::create_directories(tilesetDir);
    std::vector<std::filesystem::path> written;
    for (const AtlasSheet& atlas : art.atlases) {
        WriteAtlas(artDir, atlas);
        written.push_back(artDir / (atlas.name + ".png"));
        written.push_back(artDir / (atlas.name + ".json"));
    }
    // These pointers refer into art, which outlives the loop below.
    std::vector<const TileSet*> tilesets = {&art.tiles};
    for (const TileSet& theme : art.themes)
        tilesets.push_back(&theme);
    for (const TileSet* set : tilesets) {
        const std::filesystem::path tsj = tilesetDir / (set->name + ".tsj");
        std::ofstream file(tsj, std::ios::trunc);
        // The image path is relative to the .tsj file: two folders up from resources/tilesets is
        // the content folder.
        file << DescribeTileset(*set, "../../art/" + set->atlas.name + ".png");
        // A failed open also leaves the stream in a failed state, so this one test covers opening
        // and writing.
        if (!file) throw std::runtime_error(tsj.string() + ": cannot write file");
        written.push_back(tsj);
    }
    return written;
}

}  // namespace artgen
