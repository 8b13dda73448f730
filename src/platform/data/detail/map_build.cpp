/*
 * Loads a Tiled map into a MapTemplate and builds scene objects from it. LoadMapTemplate parses
 * the text and lets MapCompiler fill the template, which becomes ready only if that added no
 * errors. BuildInto then creates the layer objects, their colliders and the placed copies, in that
 * order, because the later steps find their parents by index among the layer objects. References
 * between placements are resolved last, once the copies are registered by map id.
 */
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/data/detail/json_template.h"
#include "platform/data/detail/map_compiler.h"
#include "platform/data/level_map_info.h"
#include "platform/data/resource_resolvers.h"
#include "platform/data/resources.h"
#include "platform/tiled/load_map.h"

namespace platform::data_detail {

void MapTemplate::BuildInto(SceneObject& root, std::vector<ContentError>& errors) const {
    if (!Ready()) {
        errors.push_back({File(), "", "level map \"" + Name() + "\" is not loaded (see its errors)"});
        return;
    }
    Scene& scene = root.GetScene();
    const std::size_t before = errors.size();
    BuildScope scope;
    scope.roots.push_back(&root);
    WriteContext write{scene.GetEngine().Service<ResourceResolvers>(), scene.GetEngine().Service<Resources>(),
                       scope.refs, errors, File()};

    root.SetName(LastPart(Name()));
    LevelMapInfo& info = root.AddComponent<LevelMapInfo>();
    info.bounds = bounds;
    info.file = File();
    if (rootType) ApplySetters(root.AddComponent(rootType->create(), rootType->type), rootFields, write);

    // Runs parallel to layerObjects, one entry for each in the same order, so the owner indexes of
    // colliders and placements can be used directly.
    std::vector<SceneObject*> objects;
    objects.reserve(layerObjects.size());
    for (const LayerObject& blueprint : layerObjects) {
        SceneObject& object = scene.CreateObject(blueprint.name, &root);
        object.SetLayer(blueprint.layer);
        if (!blueprint.tag.empty()) object.SetTag(blueprint.tag);
        if (blueprint.tiles) {
            const TileLayer& tiles = tileLayers[*blueprint.tiles];
            auto& renderer = object.AddComponent<TileMapRenderer>();
            renderer.sortingLayerName = tiles.sortingLayer;
            renderer.sortingOrder = tiles.sortingOrder;
            renderer.color = tiles.color;
            for (const TileMapRenderer::Tile& tile : tiles.tiles)
                renderer.AddTile(tile);
            // A hidden layer still receives its tiles; only its renderer is switched off.
            if (!tiles.visible) renderer.SetEnabled(false);
        }
        objects.push_back(&object);
    }
    for (const ColliderGroup& group : colliders) {
        SceneObject* target = objects[group.owner];
        // Layer and tag belong to an object, not to a collider, so shapes that differ from their
        // map layer in either get a child object of their own.
        if (group.ownObject) {
            target = &scene.CreateObject(group.name, target);
            target->SetLayer(group.layer);
            if (!group.tag.empty()) target->SetTag(group.tag);
        }
        AddStaticColliders(*target, group.shapes);
    }
    info.placedCopies.reserve(placements.size());
    for (const Placement& p : placements) {
        SceneObject& copy = scene.CreateObject(p.source->Name(), objects.empty() ? &root : objects[p.owner]);
        // The source template is built before the placement's own settings, so that name,
        // position, overrides and size replace what the template wrote. Its errors land in the
        // same list and therefore also hold back the reference step at the end.
        p.source->BuildInto(copy, errors);
        if (!p.name.empty()) copy.SetName(p.name);
        copy.GetTransform().SetLocalPosition(p.position);
        if (p.rotation) copy.GetTransform().SetLocalRotation(*p.rotation);
        if (p.layer) copy.SetLayer(*p.layer);
        if (p.tag) copy.SetTag(*p.tag);
        for (const Override& o : p.overrides) {
            // An override for a behaviour type the copy does not carry is skipped.
            if (Behaviour* b = FirstOfType(copy, *o.type)) ApplySetters(*b, o.fields, write);
        }
        if (p.size) ApplyPlacementSize(copy, *p.size, p.ellipse);
        if (!p.path.empty()) ApplyPlacementPath(copy, p.path);
        if (p.active) copy.SetActive(*p.active);
        // Registered by Tiled object id. A reference may name a placement that comes later in the
        // list, which is why resolving waits until the loop is over.
        scope.mapObjects[p.id] = &copy;
        info.placedCopies.push_back({p.id, p.source->Name(), &copy});
    }
    if (errors.size() == before) ResolveRefs(scope, File(), errors);
}

// Reuses the template's markers where it can. With 3 points and 5 existing children, children 0 to
// 2 are moved and 3 and 4 are deactivated; with 2 children, a third named "Point 2" is created.
void ApplyPlacementPath(SceneObject& copy, const std::vector<Vec2>& points) {
    Scene& scene = copy.GetScene();
    Transform* holder = copy.GetTransform().Find("Path");
    if (!holder) holder = &scene.CreateObject("Path", &copy).GetTransform();
    // The markers sit relative to the copy, whatever offset the template gave the holder.
    const Vec3 origin = holder->LocalPosition();
    // A copy of the list, so markers created in the loop below are not counted as existing ones.
    const std::vector<Transform*> existing = holder->Children();
    for (std::size_t i = 0; i < points.size(); ++i) {
        SceneObject& marker = i < existing.size()
                                  ? existing[i]->Object()
                                  : scene.CreateObject("Point " + std::to_string(i), &holder->Object());
        // With the holder at (1, 0), the point (3, 1) is stored as (2, 1), so the two offsets add
        // up to the point again.
        marker.GetTransform().SetLocalPosition(Vec3{points[i].x, points[i].y, 0.0f} - origin);
    }
    for (std::size_t i = points.size(); i < existing.size(); ++i)
        existing[i]->Object().SetActive(false);
}

// Returns a template even on failure; it is then not marked ready, and BuildInto on it reports an
// error instead of building.
std::shared_ptr<MapTemplate> LoadMapTemplate(Resources& resources, const std::string& name,
                                             const std::string& path, const std::string& text,
                                             std::vector<ContentError>& errors) {
    auto tmpl = std::make_shared<MapTemplate>(name, resources.FileName(path));
    tiled::ContentFiles files;
    files.rootName = resources.RootName();
    files.read = [&resources](const std::string& contentPath) { return resources.ReadText(contentPath); };
    const tiled::LoadResult loaded = tiled::LoadMap(text, path, files);
    if (!loaded.Ok()) {
        for (const tiled::LoadError& e : loaded.errors)
            errors.push_back({e.file, e.place, e.message});
        return tmpl;
    }
    const std::size_t before = errors.size();
    MapCompiler compiler(resources, *loaded.map, resources.FileName(path), *tmpl, errors);
    compiler.Run();
    tmpl->SetReady(errors.size() == before);
    return tmpl;
}

}  // namespace platform::data_detail
