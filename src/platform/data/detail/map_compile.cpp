/*
 * Checks a parsed Tiled map and compiles it into a MapTemplate. Run fixes the order: Layers
 * records which layer object belongs to each layer name, and Colliders depends on that record to
 * attach its shapes. Problems are appended to the shared error list and work carries on, so one
 * load can report several mistakes. Fallback values used after an error only keep the pass going,
 * since the loader does not mark a template with new errors as ready.
 */
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/data/detail/map_compiler.h"
#include "platform/data/game_settings.h"
#include "platform/data/resources.h"
#include "platform/tiled/load_map.h"

namespace platform::data_detail {

// Reads like: layer "Walls" object 7 "Door". The last part is dropped for an unnamed object.
std::string ObjectPlace(std::string_view layer, int id, std::string_view name) {
    std::string out = LayerPlace(layer) + " object " + std::to_string(id);
    if (!name.empty()) out += " \"" + std::string(name) + "\"";
    return out;
}

std::string LayerPlace(std::string_view layer) {
    return "layer \"" + std::string(layer) + "\"";
}

// m_convert is built from m_file because `file` has been moved from by then. Members initialise in
// declaration order, so m_file has to be declared before m_convert.
MapCompiler::MapCompiler(Resources& resources, const tiled::TiledMap& map, std::string file, MapTemplate& out,
                         std::vector<ContentError>& errors)
    : m_resources(resources),
      m_map(map),
      m_file(std::move(file)),
      m_out(out),
      m_errors(errors),
      m_convert{resources.GetEngine(), &resources, m_file, errors} {}

void MapCompiler::Error(const std::string& place, std::string message) {
    m_errors.push_back({m_file, place, std::move(message)});
}

void MapCompiler::Run() {
    m_out.bounds = m_map.WorldBounds();
    m_out.widthTiles = m_map.width;
    m_out.heightTiles = m_map.height;
    Root();
    Layers();
    Colliders();
    Placements();
    CheckReferences();
}

// Returns -1 after reporting an unknown name. Callers either clamp that to layer 0 or drop the
// shape.
int MapCompiler::PhysicsLayer(const std::string& name, const std::string& place) {
    const platform::Layers& layers = m_resources.GetEngine().GetLayers();
    const int layer = layers.NameToLayer(name);
    if (layer >= 0) return layer;
    std::vector<std::string> names;
    for (int l = 0; l < 32; ++l)
        names.push_back(layers.LayerToName(l));
    Error(place, "no physics layer named \"" + name + "\"" + DidYouMean(name, names));
    return -1;
}

// Accepts the tag when there is nothing to check it against: an empty tag, no settings, or
// settings without a tag list. "Untagged" passes even if the list lacks it.
bool MapCompiler::CheckTag(const std::string& tag, const std::string& place) {
    const GameSettings* settings = m_resources.GetEngine().Service<GameSettings>();
    if (tag.empty() || !settings || settings->tags.empty() || tag == "Untagged" ||
        std::find(settings->tags.begin(), settings->tags.end(), tag) != settings->tags.end())
        return true;
    Error(place, "no tag named \"" + tag + "\" in game.json" + DidYouMean(tag, settings->tags));
    return false;
}

// Names must match exactly; `known` also supplies the list and the spelling suggestion in the
// message.
void MapCompiler::CheckLayerProperties(const tiled::LayerInfo& info, const std::vector<std::string>& known) {
    for (const tiled::Property& p : info.properties.items) {
        if (std::find(known.begin(), known.end(), p.name) == known.end()) {
            std::string list;
            for (const std::string& k : known)
                list += (list.empty() ? "" : ", ") + k;
            Error(LayerPlace(info.name), "\"" + p.name + "\" is not a layer property (these are: " + list +
                                             ")" + DidYouMean(p.name, known));
        }
    }
}

// Tile and object layers are stored apart in the map, so they are merged here and handled in draw
// order, which becomes the order of the template's layer objects.
void MapCompiler::Layers() {
    struct Entry {
        int order;
        int kind;
        std::size_t index;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < m_map.tileLayers.size(); ++i)
        entries.push_back({m_map.tileLayers[i].info.drawOrder, 0, i});
    for (std::size_t i = 0; i < m_map.objectLayers.size(); ++i)
        entries.push_back({m_map.objectLayers[i].info.drawOrder, 1, i});
    for (const tiled::ImageLayer& image : m_map.imageLayers)
        Error(LayerPlace(image.info.name),
              "image layers are not supported: place a template with a SpriteRenderer instead");
    // The sort is stable and tile layers were added first, so a tile layer precedes an object
    // layer with the same draw order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : entries) {
        if (e.kind == 0)
            TileLayer(m_map.tileLayers[e.index]);
        else
            ObjectLayer(m_map.objectLayers[e.index]);
    }
}

// Produces two linked records: a layer object, and the tile data it points to by index.
void MapCompiler::TileLayer(const tiled::TileLayer& layer) {
    const std::string place = LayerPlace(layer.info.name);
    CheckLayerProperties(layer.info, {"layer", "tag", "collision", "sortingLayer", "order"});
    if (layer.info.parallax.x != 1.0f || layer.info.parallax.y != 1.0f)
        Error(place, "parallax is not supported on tile layers: use a parallax template for backgrounds");

    MapTemplate::LayerObject object;
    object.name = layer.info.name;
    object.tag = layer.tag;
    // Physics layer and tag are checked only when the layer collides. An unknown layer falls back
    // to 0, with the error already recorded.
    if (layer.collision) {
        object.layer = std::max(0, PhysicsLayer(layer.physicsLayer, place));
        CheckTag(layer.tag, place);
    }

    MapTemplate::TileLayer tiles;
    tiles.name = layer.info.name;
    tiles.visible = layer.info.visible;
    // The draw order is the default; a valid "order" property below replaces it.
    tiles.sortingOrder = layer.info.drawOrder;
    tiles.color.a = layer.info.opacity;
    if (const tiled::Property* p = layer.info.properties.Find("sortingLayer")) {
        if (const std::string* s = p->AsString())
            tiles.sortingLayer = *s;
        else
            Error(place, "the property \"sortingLayer\" must be a string");
    }
    if (const tiled::Property* p = layer.info.properties.Find("order")) {
        // The range is checked before the value is narrowed to int.
        if (auto n = p->AsInt(); n && *n >= -1000000 && *n <= 1000000)
            tiles.sortingOrder = static_cast<int>(*n);
        else
            Error(place, "the property \"order\" must be an integer");
    }
    // Limits the rotation error to the first rotated tile of the layer; further ones are skipped
    // quietly.
    bool reportedRotation = false;
    // Rows from the top, as the cells are stored; a layer short of cells reads as empty beyond them.
    const std::size_t width = static_cast<std::size_t>(std::max(0, layer.width));
    // A width of 0 makes this 0 too, so the loop that divides by the width never runs in that
    // case.
    const std::size_t cells =
        std::min(layer.gids.size(), width * static_cast<std::size_t>(std::max(0, layer.height)));
    const std::uint32_t* const gids = layer.gids.data();
    // Counts the occupied cells first to reserve once. The mask strips the flip flags, so only the
    // tile id decides whether a cell is occupied.
    tiles.tiles.reserve(static_cast<std::size_t>(
        std::count_if(gids, gids + cells, [](std::uint32_t gid) { return (gid & tiled::kGidMask) != 0; })));
    for (std::size_t i = 0; i < cells; ++i) {
        const tiled::TileRef ref = tiled::DecodeGid(gids[i]);
        if (ref.gid == 0) continue;
        // With a width of 10, cell 25 is row 2, column 5.
        const int row = static_cast<int>(i / width);
        const int col = static_cast<int>(i % width);
        if (ref.flipDiagonal) {
            if (!reportedRotation)
                Error(place,
                      "the tile at column " + std::to_string(col) + ", row " + std::to_string(row) +
                          " is rotated, which the renderer cannot draw: flip tiles instead of rotating them");
            reportedRotation = true;
            continue;
        }
        SpriteRef sprite = TileSprite(ref.gid, place);
        if (!sprite) continue;
        // Cannot be null here, because TileSprite returns an empty sprite for an id without a
        // tileset and the cell was skipped above.
        const tiled::Tileset* ts = m_map.FindTileset(ref.gid);
        const float tw = static_cast<float>(std::max(1, m_map.tileWidth));
        const float th = static_cast<float>(std::max(1, m_map.tileHeight));
        TileMapRenderer::Tile tile;
        tile.sprite = std::move(sprite);
        // Rows count down from the top while cells count up from the bottom: on a map 10 tiles
        // high, row 0 becomes y 9 and row 9 becomes y 0. The tileset's pixel offset is turned into
        // cells, so 8 pixels on a 16 pixel tile is half a cell, and its y is negated for the same
        // reason.
        tile.cell = Vec2{static_cast<float>(col), static_cast<float>(m_map.height - row - 1)} +
                    layer.info.worldOffset + Vec2{ts->tileOffset.x / tw, -ts->tileOffset.y / th};
        tile.flipX = ref.flipHorizontal;
        tile.flipY = ref.flipVertical;
        tiles.tiles.push_back(std::move(tile));
    }
    // The index is taken before the push, so it names the entry about to be added.
    object.tiles = m_out.tileLayers.size();
    m_out.tileLayers.push_back(std::move(tiles));
    // emplace keeps the first entry, so if a layer name repeats, its shapes attach to the first
    // layer object of that name.
    m_layerByName.emplace(object.name, m_out.layerObjects.size());
    m_out.layerObjects.push_back(std::move(object));
}

// Caches one sprite per tile id. The slot is created before the checks, so a failed id stays
// cached as empty and its error is raised once, at the layer that met it first.
SpriteRef MapCompiler::TileSprite(std::uint32_t gid, const std::string& place) {
    if (auto it = m_sprites.find(gid); it != m_sprites.end()) return it->second;
    SpriteRef& slot = m_sprites[gid];
    const tiled::Tileset* ts = m_map.FindTileset(gid);
    if (!ts) {
        Error(place, "tile id " + std::to_string(gid) + " belongs to no tileset");
        return slot;
    }
    const int local = static_cast<int>(gid - ts->firstGid);
    if (ts->tileWidth != m_map.tileWidth || ts->tileHeight != m_map.tileHeight) {
        Error(place, "tileset \"" + ts->name + "\" has " + std::to_string(ts->tileWidth) + "x" +
                         std::to_string(ts->tileHeight) + " tiles but the map's are " +
                         std::to_string(m_map.tileWidth) + "x" + std::to_string(m_map.tileHeight) +
                         ": the renderer draws one tile per cell");
        return slot;
    }
    Sprite sprite;
    sprite.name = ts->name + "#" + std::to_string(local);
    sprite.atlas = ts->name;
    sprite.pivot = {0.0f, 0.0f};
    // One tile width of pixels makes one unit, so a tile from a sheet is one unit wide.
    sprite.pixelsPerUnit = static_cast<float>(std::max(1, ts->tileWidth));
    if (!ts->image.empty()) {
        const int columns = std::max(1, ts->columns);
        sprite.imageFile = m_resources.FileName(ts->imagePath);
        // With 5 columns, 16 pixel tiles, margin 1 and spacing 2, local tile 13 is column 3, row
        // 2: x is 1 + 3 * 18 = 55 and y is 1 + 2 * 18 = 37.
        sprite.x = ts->margin + (local % columns) * (ts->tileWidth + ts->spacing);
        sprite.y = ts->margin + (local / columns) * (ts->tileHeight + ts->spacing);
        sprite.width = ts->tileWidth;
        sprite.height = ts->tileHeight;
    } else if (const tiled::Tile* tile = ts->FindTile(local); tile && !tile->imagePath.empty()) {
        // The tileset has no shared sheet, so the tile's own image is used at its full size.
        sprite.imageFile = m_resources.FileName(tile->imagePath);
        sprite.width = tile->imageWidth;
        sprite.height = tile->imageHeight;
    } else {
        Error(place, "tile " + std::to_string(local) + " of tileset \"" + ts->name + "\" has no image");
        return slot;
    }
    slot = SpriteRef(std::make_shared<const Sprite>(std::move(sprite)));
    return slot;
}

// Adds a layer object even when nothing in the layer collides, so the layer name can still be
// looked up. Physics layer and tag are filled in only if at least one object collides.
void MapCompiler::ObjectLayer(const tiled::ObjectLayer& layer) {
    const std::string place = LayerPlace(layer.info.name);
    CheckLayerProperties(layer.info, {"layer", "tag", "collision"});
    MapTemplate::LayerObject object;
    object.name = layer.info.name;
    bool colliders = false;
    for (const tiled::MapObject& o : layer.objects) {
        // Property names are checked here for colliding objects only.
        if (!tiled::ObjectCollides(layer, o)) continue;
        colliders = true;
        for (const tiled::Property& p : o.properties.items) {
            if (p.name != "layer" && p.name != "tag" && p.name != "collision")
                Error(ObjectPlace(layer.info.name, o.id, o.name),
                      "\"" + p.name + "\" is not a collider property (these are: layer, tag, collision)" +
                          DidYouMean(p.name, {"layer", "tag", "collision"}));
        }
    }
    if (colliders) {
        object.layer = std::max(0, PhysicsLayer(layer.physicsLayer, place));
        object.tag = layer.tag;
        CheckTag(layer.tag, place);
    }
    m_layerByName.emplace(object.name, m_out.layerObjects.size());
    m_out.layerObjects.push_back(std::move(object));
}

// Sorts the shapes into groups that share an owner, a physics layer and a tag, so that each group
// can be built on a single object.
void MapCompiler::Colliders() {
    tiled::CollisionBuild build = tiled::BuildCollisionShapes(m_map, m_resources.collision);
    for (const tiled::LoadError& e : build.errors)
        m_errors.push_back({e.file.empty() ? m_file : e.file, e.place, e.message});
    m_out.fullTiles = build.fullTiles;
    m_out.mergedBoxes = build.mergedBoxes;
    for (tiled::CollisionShape& shape : build.shapes) {
        auto owner = m_layerByName.find(shape.sourceLayer);
        if (owner == m_layerByName.end()) continue;  // the layer was refused above
        // This reference stays valid through the loop body, which grows the collider list but not
        // layerObjects.
        const MapTemplate::LayerObject& layerObject = m_out.layerObjects[owner->second];
        const std::string place = shape.sourceObjectId
                                      ? ObjectPlace(shape.sourceLayer, shape.sourceObjectId, "")
                                      : LayerPlace(shape.sourceLayer);
        const int physicsLayer = PhysicsLayer(shape.layerName, place);
        // A shape with an unknown layer or tag is dropped; the check that failed has already
        // reported it.
        if (physicsLayer < 0 || !CheckTag(shape.tag, place)) continue;
        auto group = std::find_if(m_out.colliders.begin(), m_out.colliders.end(), [&](const auto& g) {
            return g.owner == owner->second && g.layer == physicsLayer && g.tag == shape.tag;
        });
        if (group == m_out.colliders.end()) {
            MapTemplate::ColliderGroup g;
            g.owner = owner->second;
            g.layer = physicsLayer;
            g.tag = shape.tag;
            // A shape that matches its layer object sits directly on it. On a layer "Walls", a
            // shape with physics layer "Ground" and a differing tag "Ice" gets a separate object
            // named "Walls (Ground, Ice)".
            g.ownObject = physicsLayer != layerObject.layer || shape.tag != layerObject.tag;
            g.name = layerObject.name;
            if (g.ownObject)
                g.name += " (" + shape.layerName + (shape.tag.empty() ? "" : ", " + shape.tag) + ")";
            m_out.colliders.push_back(std::move(g));
            // push_back may move the storage, so the iterator is taken afresh.
            group = m_out.colliders.end() - 1;
        }
        // The move comes last because the place, the layer name and the tag are read from the
        // shape above.
        group->shapes.push_back(std::move(shape));
    }
}

}  // namespace platform::data_detail
