#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/data/detail/map_template.h"
#include "platform/tiled/placed_objects.h"
#include "platform/tiled/tiled_map.h"

namespace platform::data_detail {

/// Turns a loaded Tiled map into a `MapTemplate`, checking every name against the engine.
class MapCompiler {
public:
    MapCompiler(Resources& resources, const tiled::TiledMap& map, std::string file, MapTemplate& out,
                std::vector<ContentError>& errors);
    void Run();

private:
    // map_compile.cpp: layers, tiles and colliders.
    void Layers();
    void TileLayer(const tiled::TileLayer& layer);
    void ObjectLayer(const tiled::ObjectLayer& layer);
    void Colliders();
    SpriteRef TileSprite(std::uint32_t gid, const std::string& place);
    int PhysicsLayer(const std::string& name, const std::string& place);
    bool CheckTag(const std::string& tag, const std::string& place);
    void CheckLayerProperties(const tiled::LayerInfo& info, const std::vector<std::string>& known);

    // map_placements.cpp: the root's behaviour and the template copies.
    void Root();
    void Placements();
    void Placement(const tiled::PlacedObject& object);
    void CheckReferences();
    std::optional<FieldValue> Convert(const tiled::Property& p, const TypeDesc& owner, const FieldDesc& field,
                                      const std::string& place);

    void Error(const std::string& place, std::string message);

    Resources& m_resources;
    const tiled::TiledMap& m_map;
    std::string m_file;
    MapTemplate& m_out;
    std::vector<ContentError>& m_errors;
    ConvertContext m_convert;
    std::map<std::string, std::size_t, std::less<>> m_layerByName;
    std::map<std::uint32_t, SpriteRef> m_sprites;
    /// Object ids that object properties point at, with where they were written.
    std::vector<std::pair<int, std::string>> m_referencedIds;
};

/// `layer "Objects" object 57 "Coin"`.
[[nodiscard]] std::string ObjectPlace(std::string_view layer, int id, std::string_view name);
/// `layer "Ground"`.
[[nodiscard]] std::string LayerPlace(std::string_view layer);

}  // namespace platform::data_detail
