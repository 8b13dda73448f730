#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/detail/object_blueprint.h"
#include "platform/render/tile_map_renderer.h"
#include "platform/tiled/collision_shapes.h"

namespace platform {
class Resources;
}

namespace platform::data_detail {

/// A Tiled level map made into a template: everything read, checked and placed once at load, so a
/// copy only creates objects.
class MapTemplate final : public ContentTemplate {
public:
    struct TileLayer {
        std::string name;
        bool visible = true;
        std::string sortingLayer = "Default";
        int sortingOrder = 0;
        Color color = Color::White();
        std::vector<TileMapRenderer::Tile> tiles;
    };
    /// Colliders that share an object: one per Tiled layer, plus one per other (layer, tag) its
    /// objects ask for.
    struct ColliderGroup {
        /// Index into `layerObjects` of the Tiled layer the shapes came from.
        std::size_t owner = 0;
        /// Own child object of the layer object, for shapes whose physics layer or tag differs.
        bool ownObject = false;
        std::string name;
        int layer = 0;
        std::string tag;
        std::vector<tiled::CollisionShape> shapes;
    };
    struct Override {
        const TypeDesc* type = nullptr;
        std::vector<FieldSetter> fields;
    };
    struct Placement {
        std::shared_ptr<const ContentTemplate> source;
        std::size_t owner = 0;
        int id = 0;
        std::string name;
        Vec3 position;
        std::optional<Quat> rotation;
        /// A rectangle's (or ellipse's) size in world units.
        std::optional<Vec2> size;
        bool ellipse = false;
        /// A polyline's or polygon's points, world units relative to `position` (its first point).
        std::vector<Vec2> path;
        std::optional<bool> active;
        std::optional<int> layer;
        std::optional<std::string> tag;
        std::vector<Override> overrides;
        std::string place;
    };
    /// One child object of the root per Tiled layer that has anything, in draw order.
    struct LayerObject {
        std::string name;
        int layer = 0;
        std::string tag;
        /// Index into `tileLayers`, when the Tiled layer draws tiles.
        std::optional<std::size_t> tiles;
    };

    using ContentTemplate::ContentTemplate;

    void BuildInto(SceneObject& root, std::vector<ContentError>& errors) const override;

    Rect bounds;
    int widthTiles = 0;
    int heightTiles = 0;
    const TypeDesc* rootType = nullptr;
    std::vector<FieldSetter> rootFields;
    std::vector<LayerObject> layerObjects;
    std::vector<TileLayer> tileLayers;
    std::vector<ColliderGroup> colliders;
    std::vector<Placement> placements;
    /// Full tiles before merging, and the boxes they became.
    int fullTiles = 0;
    int mergedBoxes = 0;
};

/// Reads and checks the map at content path `path` (its text is `text`) and returns its template;
/// problems are appended to `errors` (the template is then not ready).
[[nodiscard]] std::shared_ptr<MapTemplate> LoadMapTemplate(Resources& resources, const std::string& name,
                                                           const std::string& path, const std::string& text,
                                                           std::vector<ContentError>& errors);

/// Gives `object` static colliders for `shapes` (world units, relative to the map's origin, which
/// `object` sits on).
void AddStaticColliders(SceneObject& object, const std::vector<tiled::CollisionShape>& shapes);
/// Sets the size of the first box collider (or trigger) of a placed copy to `size` world units; an
/// ellipse sets the first circle collider's radius instead, when the copy has one. False when the
/// copy has no collider that a size fits.
bool ApplyPlacementSize(SceneObject& copy, Vec2 size, bool ellipse);
/// Marks a placed copy's path: one child of the copy's child "Path" (made when the template has
/// none) per point, at the point, named "Point 0", "Point 1", ... The template's own markers are
/// reused in order; those left over are deactivated. `points` are relative to the copy.
void ApplyPlacementPath(SceneObject& copy, const std::vector<Vec2>& points);

}  // namespace platform::data_detail
