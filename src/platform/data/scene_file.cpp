/*
 * Turns a scene's JSON text into live objects in two phases. The text is first parsed and compiled
 * into blueprints; if that leaves no errors, the objects are created inside one scene batch and
 * their references resolved. One error list runs through both phases, and whether it is empty
 * decides if the work goes on or is undone. The by-name entry reads the file first, and the
 * registered callback logs what comes back.
 */
#include "platform/data/scene_file.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/detail/json_text.h"
#include "platform/data/detail/object_blueprint.h"
#include "platform/data/resource_resolvers.h"
#include "platform/data/resources.h"

namespace platform {

std::string SceneFilePath(std::string_view sceneName) {
    return "scenes/" + std::string(sceneName) + ".json";
}

std::vector<ContentError> BuildSceneText(Scene& scene, Resources& resources, std::string_view text,
                                         const std::string& file) {
    using namespace data_detail;
    std::vector<ContentError> errors;
    auto root = ParseJson(text, file, errors);
    if (!root) return errors;
    if (!root->is_object()) return {{file, "", "expected {\"objects\": [...]}, got " + DescribeJson(*root)}};
    ConvertContext convert{scene.GetEngine(), &resources, file, errors};
    BlueprintCompiler compiler(convert);
    std::vector<ObjectBlueprint> objects;
    for (const auto& [key, value] : root->items()) {
        // An unknown key is an error, but the loop goes on so one run reports as many problems as
        // it can. An empty `{}` passes and builds nothing.
        if (key != "objects") {
            errors.push_back({file, JsonPointer("", key),
                              "\"" + key + "\" is not a scene key" + DidYouMean(key, {"objects"})});
            continue;
        }
        if (!value.is_array()) {
            errors.push_back(
                {file, "/objects", "expected a list of scene objects, got " + DescribeJson(value)});
            continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto blueprint = compiler.Object(value[i], JsonPointer("/objects", i)))
                objects.push_back(std::move(*blueprint));
        }
    }
    // Last exit before the scene is touched: one bad object keeps the good ones from being created
    // too.
    if (!errors.empty()) return errors;

    scene.BeginBatch();
    // One scope serves all roots, so a reference in one root can name an object under another.
    BuildScope scope;
    scope.sceneScope = true;
    WriteContext write{scene.GetEngine().Service<ResourceResolvers>(), scene.GetEngine().Service<Resources>(),
                       scope.refs, errors, file};
    for (const ObjectBlueprint& blueprint : objects) {
        SceneObject& object = scene.CreateObject(blueprint.name.value_or("Object"));
        // Listed before it is built, so a root that fails halfway is still found by the cleanup
        // below.
        scope.roots.push_back(&object);
        BuildObject(blueprint, object, scope, write);
    }
    // Waits until all roots exist, since a reference may point to a later one.
    if (errors.empty()) ResolveRefs(scope, file, errors);
    if (!errors.empty()) {
        // Destroyed inside the batch: no hook of the partial scene ever runs.
        for (SceneObject* object : scope.roots)
            scene.Destroy(*object);
    }
    // Reached on success and on failure alike, so the batch opened above is closed either way.
    scene.EndBatch();
    return errors;
}

std::vector<ContentError> BuildSceneFile(Scene& scene, Resources& resources, std::string_view sceneName) {
    // Checked before the name becomes part of a path. No file is known yet, so the error is filed
    // under the resource root.
    if (std::string bad = Resources::CheckName(sceneName); !bad.empty())
        return {{resources.RootName(), "", bad + " (\"" + std::string(sceneName) + "\")"}};
    const std::string path = SceneFilePath(sceneName);
    const std::optional<std::string> text = resources.ReadText(path);
    if (!text) return {{resources.FileName(path), "", "cannot read the scene file"}};
    return BuildSceneText(scene, resources, *text, resources.FileName(path));
}

int AddSceneFile(Engine& engine, Resources& resources, const std::string& sceneName) {
    // The callback outlives this call, so it copies the name; `resources` is held by reference and
    // must live as long as the scene can be loaded.
    return engine.AddScene(sceneName, [&resources, sceneName](Scene& scene) {
        for (const ContentError& e : BuildSceneFile(scene, resources, sceneName))
            scene.GetEngine().GetLog().Error(e.ToString());
    });
}

}  // namespace platform
