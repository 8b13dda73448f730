/*
 * Sets a behaviour's fields from JSON in stages: compile the object into setters, check that each
 * object path leads somewhere, then write the values and resolve the references. The first two
 * stages gather errors and return before ApplySetters runs, so a bad value or path leaves the
 * behaviour untouched.
 */
#include "platform/data/apply_fields.h"

#include "platform/core/engine.h"
#include "platform/data/detail/object_blueprint.h"
#include "platform/data/resource_resolvers.h"
#include "platform/data/resources.h"

namespace platform {

std::vector<ContentError> ApplyFields(Behaviour& behaviour, const nlohmann::json& object,
                                      const FieldContext& context) {
    using namespace data_detail;
    std::vector<ContentError> errors;
    if (!object.is_object()) {
        errors.push_back(
            {context.file, context.place, "expected an object of fields, got " + DescribeJson(object)});
        return errors;
    }
    ConvertContext convert{context.engine, context.engine.Service<Resources>(), context.file, errors};
    BlueprintCompiler compiler(convert);
    bool ok = true;
    const std::vector<FieldSetter> fields = compiler.Fields(behaviour.Type(), object, context.place, ok);
    // Stops on either signal, the flag or a recorded error, before any setter is used.
    if (!ok || !errors.empty()) return errors;

    BuildScope scope;
    if (context.root) scope.roots.push_back(context.root);
    WriteContext write{context.engine.Service<ResourceResolvers>(), context.engine.Service<Resources>(),
                       scope.refs, errors, context.file};
    // Every reference must find its object before anything is written.
    for (const FieldSetter& setter : fields) {
        // A single value is treated as a list of one, so lists and plain fields share the loop
        // below. A list of three paths gives three checks, and each missing one adds its own
        // error.
        std::vector<const FieldValue*> values{&setter.value};
        if (const auto* items = std::get_if<FieldValue::Items>(&setter.value.v)) {
            values.clear();
            for (const FieldValue& item : *items)
                values.push_back(&item);
        }
        for (const FieldValue* v : values) {
            const auto* path = std::get_if<ObjectPath>(&v->v);
            if (!path) continue;
            std::string problem;
            // Without a root, each path is an error and FindPath isn't called.
            if (!context.root)
                problem = "no object to resolve \"" + path->path + "\" against";
            else if (FindPath(scope, path->path, problem))
                continue;
            errors.push_back(
                {context.file, setter.place, FieldLabel(behaviour.Type(), *setter.field) + ": " + problem});
        }
    }
    if (!errors.empty()) return errors;
    ApplySetters(behaviour, fields, write);
    // Comes after ApplySetters, which receives `scope.refs` through `write`.
    ResolveRefs(scope, context.file, errors);
    return errors;
}

}  // namespace platform
