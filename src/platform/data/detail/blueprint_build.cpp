/*
 * Turns compiled blueprints into live scene objects. Build runs the template into a root object
 * and throws the copy away if errors come back. BuildObject lays down the nested template first,
 * then the blueprint's own settings, components and children, calling itself for each child.
 * References between objects wait in the BuildScope until their targets exist; ResolveRefs then
 * finds each one by path or map id and hands it to AssignRef.
 */
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/detail/object_blueprint.h"

namespace platform::data_detail {

// Errors are collected for the whole tree before the first is logged, so one attempt shows all of
// them. A copy with even one error is not kept half built.
void ContentTemplate::Build(SceneObject& root) const {
    std::vector<ContentError> errors;
    BuildInto(root, errors);
    if (errors.empty()) return;
    Log& log = root.GetScene().GetEngine().GetLog();
    for (const ContentError& e : errors)
        log.Error(e.ToString());
    // The scene runs no hook of a destroyed copy, and Instantiate then returns null.
    root.GetScene().Destroy(root);
}

void ApplySetters(Behaviour& behaviour, const std::vector<FieldSetter>& fields, WriteContext& context) {
    for (const FieldSetter& setter : fields)
        WriteValue(behaviour, setter, context);
}

// Matches the descriptor by address, so a behaviour whose own descriptor merely derives from this
// one is passed over. With several of the same class, the first in component order is the one that
// gets overridden.
Behaviour* FirstOfType(SceneObject& object, const TypeDesc& type) {
    for (Behaviour* b : object.Behaviours()) {
        if (&b->Type() == &type) return b;
    }
    return nullptr;
}

// The order matters: the template goes in first, so that what the blueprint sets afterwards
// replaces the template's values. Blueprint children are created in addition to those from the
// template; they are not matched by name.
void BuildObject(const ObjectBlueprint& blueprint, SceneObject& object, BuildScope& scope,
                 WriteContext& context) {
    if (blueprint.instanceOf) {
        // The rest of this object is skipped, but the caller goes on with its siblings, so their
        // errors are found too.
        if (!blueprint.instanceOf->Ready()) {
            context.errors.push_back(
                {context.file, blueprint.place,
                 "template \"" + blueprint.instanceOf->Name() + "\" is not loaded (see its errors)"});
            return;
        }
        // The nested template receives the object and the shared error list, not this scope or
        // context.
        blueprint.instanceOf->BuildInto(object, context.errors);
    }
    // An unset optional means the key was not given, so the template's value, or the new object's
    // default, stays.
    if (blueprint.name) object.SetName(*blueprint.name);
    if (blueprint.tag) object.SetTag(*blueprint.tag);
    if (blueprint.layer) object.SetLayer(*blueprint.layer);
    Transform& t = object.GetTransform();
    if (blueprint.position) t.SetLocalPosition(*blueprint.position);
    if (blueprint.rotation) t.SetLocalRotation(*blueprint.rotation);
    if (blueprint.scale) t.SetLocalScale(*blueprint.scale);
    if (blueprint.active) object.SetActive(*blueprint.active);

    for (const ComponentBlueprint& c : blueprint.components) {
        // On a copy of a template, a component of a class the copy already has overrides its fields.
        Behaviour* target = blueprint.instanceOf ? FirstOfType(object, *c.type) : nullptr;
        // Without a template there is no lookup, so two entries of one class give two components.
        if (!target) target = &object.AddComponent(c.type->create(), c.type->type);
        if (c.enabled) target->SetEnabled(*c.enabled);
        ApplySetters(*target, c.fields, context);
    }
    for (const ObjectBlueprint& child : blueprint.children) {
        // A child without a name starts out as "Object" before its own template and settings are
        // applied.
        SceneObject& created = object.GetScene().CreateObject(child.name.value_or("Object"), &object);
        BuildObject(child, created, scope, context);
    }
}

namespace {

SceneObject* ChildNamed(const std::vector<SceneObject*>& candidates, std::string_view name) {
    for (SceneObject* c : candidates) {
        if (c->Name() == name) return c;
    }
    return nullptr;
}

std::string NameList(const std::vector<SceneObject*>& objects) {
    std::string out;
    for (SceneObject* o : objects)
        out += (out.empty() ? "\"" : ", \"") + o->Name() + "\"";
    return out.empty() ? "none" : out;
}

std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> out;
    for (SceneObject* o : objects)
        out.push_back(o->Name());
    return out;
}

}  // namespace

// Walks the path one part at a time and takes the first object with exactly that name at each
// level. In a template, "Body/Gun" looks for Body among the root's children, then for Gun among
// Body's; in a scene, the first part names a root object. On failure it returns null and fills
// problem. Outside scene scope there must be at least one root, because front() is used unchecked.
SceneObject* FindPath(const BuildScope& scope, std::string_view path, std::string& problem) {
    if (path == ".") {
        if (!scope.sceneScope && scope.roots.size() == 1) return scope.roots.front();
        problem = "\".\" names a template's root; in a scene, start the path with a root object's name";
        return nullptr;
    }
    SceneObject* current = nullptr;
    std::size_t start = 0;
    std::string walked;
    // The test is <= so that a trailing slash counts: "A/" reaches start 2 with size 2, reads an
    // empty part and is refused, as is an empty path. After a normal last part, start is size + 1
    // and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) {
            problem = "the path \"" + std::string(path) + "\" has an empty part";
            return nullptr;
        }
        std::vector<SceneObject*> candidates;
        if (current)
            candidates = current->Children();
        else if (scope.sceneScope)
            candidates = scope.roots;
        else
            candidates = scope.roots.front()->Children();
        SceneObject* next = ChildNamed(candidates, segment);
        if (!next) {
            const std::string where =
                current ? "\"" + walked + "\" has no child"
                        : (scope.sceneScope ? "the scene has no root object" : "the root has no child");
            // For "Body/Gum" this reads: no object at "Body/Gum": "Body" has no child "Gum"
            // (children: "Gun"), followed by the suggestion.
            problem = "no object at \"" + std::string(path) + "\": " + where + " \"" + std::string(segment) +
                      "\" (" + (current || !scope.sceneScope ? "children: " : "roots: ") +
                      NameList(candidates) + ")" + DidYouMean(segment, Names(candidates));
            return nullptr;
        }
        walked += (walked.empty() ? "" : "/") + std::string(segment);
        current = next;
        start = end + 1;
    }
    return current;
}

// Call this once the objects that the references may name have been created. A reference that
// fails adds one error and the others are still resolved.
void ResolveRefs(BuildScope& scope, const std::string& file, std::vector<ContentError>& errors) {
    for (const PendingRef& ref : scope.refs) {
        SceneObject* target = nullptr;
        std::string problem;
        if (const auto* path = std::get_if<ObjectPath>(&ref.target)) {
            // The check for roots comes first because FindPath needs one in a template.
            if (!scope.roots.empty()) target = FindPath(scope, path->path, problem);
            if (scope.roots.empty()) problem = "no object at \"" + path->path + "\": nothing was built";
        } else {
            const int id = std::get<MapObjectId>(ref.target).id;
            auto it = scope.mapObjects.find(id);
            if (it != scope.mapObjects.end())
                target = it->second;
            else
                problem = "no placed object with id " + std::to_string(id) + " in this map";
        }
        if (!target) {
            // The owner may be gone by now; the error is then written without the field label.
            const Behaviour* owner = ref.owner.Get();
            errors.push_back(
                {file, ref.place,
                 (owner ? FieldLabel(owner->Type(), *ref.field) + ": " : std::string{}) + problem});
            continue;
        }
        AssignRef(ref, target, file, errors);
    }
    // Emptied so that a second call on the same scope does not assign or report the same
    // references again.
    scope.refs.clear();
}

}  // namespace platform::data_detail
