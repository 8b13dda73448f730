#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/template.h"
#include "platform/data/detail/field_value.h"
#include "platform/math/quat.h"

namespace platform::data_detail {

class ContentTemplate;

struct ComponentBlueprint {
    const TypeDesc* type = nullptr;
    std::optional<bool> enabled;
    std::vector<FieldSetter> fields;
    std::string place;
};

/// One scene object as the content describes it, checked and ready to build. Unset parts keep
/// what the object already has (a fresh object's defaults, or what a copied template gave it).
struct ObjectBlueprint {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    /// `"template": "Name"`: the object starts as a copy of that template, then the rest applies.
    std::shared_ptr<const ContentTemplate> instanceOf;
    std::vector<ComponentBlueprint> components;
    std::vector<ObjectBlueprint> children;
    std::string place;
};

/// A template made from content. `Build` (what `Scene::Instantiate` calls) reports problems to the
/// log and removes the unfinished copy, so a copy is either whole or absent.
class ContentTemplate : public Template {
public:
    ContentTemplate(std::string name, std::string file)
        : Template(std::move(name), {}), m_file(std::move(file)) {}

    /// Fills `root`, reporting problems in `errors` instead of the log.
    virtual void BuildInto(SceneObject& root, std::vector<ContentError>& errors) const = 0;
    /// The root object's description when the template has one (JSON templates); null otherwise.
    [[nodiscard]] virtual const ObjectBlueprint* RootBlueprint() const { return nullptr; }

    void Build(SceneObject& root) const final;

    /// The file it came from, as errors name it.
    [[nodiscard]] const std::string& File() const { return m_file; }
    /// False while loading and after a failed load: building then fails.
    [[nodiscard]] bool Ready() const { return m_ready; }
    void SetReady(bool ready) const { m_ready = ready; }

private:
    std::string m_file;
    mutable bool m_ready = false;
};

/// The behaviour classes on a template's root, its base templates' included.
[[nodiscard]] std::vector<const TypeDesc*> RootComponentTypes(const ContentTemplate& source);

/// Turns JSON objects into blueprints. Errors go to `context.errors`, each with its JSON pointer.
class BlueprintCompiler {
public:
    explicit BlueprintCompiler(ConvertContext& context) : m_context(context) {}
    /// A scene object node: name, tag, layer, active, transform, components, children, template.
    [[nodiscard]] std::optional<ObjectBlueprint> Object(const nlohmann::json& node, const std::string& place);
    /// The fields of one component (every key but the reserved ones) for `type`.
    [[nodiscard]] std::vector<FieldSetter> Fields(const TypeDesc& type, const nlohmann::json& object,
                                                  const std::string& place, bool& ok);

private:
    void Error(const std::string& place, std::string message);
    bool Transform(const nlohmann::json& value, const std::string& place, ObjectBlueprint& blueprint);
    std::optional<ComponentBlueprint> Component(const nlohmann::json& value, const std::string& place);

    ConvertContext& m_context;
    int m_depth = 0;
};

/// Where the references of one build resolve: below a template's root, among a scene's roots, and
/// among the copies a level map placed (by Tiled object id).
struct BuildScope {
    std::vector<SceneObject*> roots;
    /// Paths start with a root's name (scenes) rather than below the single root (templates).
    bool sceneScope = false;
    std::unordered_map<int, SceneObject*> mapObjects;
    std::vector<PendingRef> refs;
};

/// Builds `blueprint` into `object` (already created, hooks held by the scene's batch).
void BuildObject(const ObjectBlueprint& blueprint, SceneObject& object, BuildScope& scope,
                 WriteContext& context);
/// Applies field setters to a behaviour.
void ApplySetters(Behaviour& behaviour, const std::vector<FieldSetter>& fields, WriteContext& context);
/// The first behaviour on `object` registered as `type`, or null: the one a copy's overrides are
/// written to.
[[nodiscard]] Behaviour* FirstOfType(SceneObject& object, const TypeDesc& type);
/// Points every queued reference of `scope` at its target.
void ResolveRefs(BuildScope& scope, const std::string& file, std::vector<ContentError>& errors);
/// The object at `path` in `scope`, or null with `problem` set.
[[nodiscard]] SceneObject* FindPath(const BuildScope& scope, std::string_view path, std::string& problem);

/// Keys a node may have, for "did you mean" on the others.
[[nodiscard]] const std::vector<std::string>& ObjectKeys();

}  // namespace platform::data_detail
