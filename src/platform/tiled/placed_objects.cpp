/*
 * Flattens a map's object layers into one list of template copies to make, leaving out the objects
 * that ObjectCollides claims as colliders. Each entry has its own strings and points.
 */
#include "platform/tiled/placed_objects.h"

#include <algorithm>

#include "platform/tiled/collision_shapes.h"

namespace platform::tiled {

std::vector<PlacedObject> PlacedObjects(const TiledMap& map) {
    std::vector<const ObjectLayer*> layers;
    layers.reserve(map.objectLayers.size());
    for (const ObjectLayer& layer : map.objectLayers)
        layers.push_back(&layer);
    // Sorting pointers leaves the const map untouched and copies no layer. The sort must be
    // stable: layers with equal drawOrder keep their order in the map.
    std::stable_sort(layers.begin(), layers.end(), [](const ObjectLayer* a, const ObjectLayer* b) {
        return a->info.drawOrder < b->info.drawOrder;
    });

    std::vector<PlacedObject> out;
    for (const ObjectLayer* layer : layers) {
        for (const MapObject& o : layer->objects) {
            if (ObjectCollides(*layer, o)) continue;
            PlacedObject p;
            p.templateName = o.type;
            p.name = o.name;
            p.id = o.id;
            p.layerName = layer->info.name;
            p.shape = o.shape;
            // Boxed shapes are placed by their centre; points, outlines and tile objects keep
            // their own position.
            const bool boxed = o.shape == ObjectShape::Rectangle || o.shape == ObjectShape::Ellipse ||
                               o.shape == ObjectShape::Text;
            p.position = boxed ? o.worldCenter : o.worldPosition;
            p.center = o.worldCenter;
            p.size = o.worldSize;
            p.rotation = o.worldRotation;
            p.gid = o.gid;
            p.points = o.worldPoints;
            p.properties = o.properties;
            out.push_back(std::move(p));
        }
    }
    return out;
}

}  // namespace platform::tiled
