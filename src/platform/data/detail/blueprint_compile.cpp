/*
 * Checks JSON scene objects and turns them into ObjectBlueprint trees for the build step. Object
 * reads one node and calls itself for children, Transform for the placement and Component for each
 * component; Component looks up the registered type and leaves the remaining keys to Fields, which
 * converts them with ConvertJson. Errors go into the shared context with a JSON pointer, and
 * checking carries on past them where it can, so one run reports many. A node with an error gives
 * nullopt, and so do the objects that contain it.
 */
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/data/detail/object_blueprint.h"
#include "platform/data/game_settings.h"
#include "platform/data/resources.h"

namespace platform::data_detail {
namespace {

using nlohmann::json;

// Deeper trees are surely a mistake, and recursion must stay bounded on any input.
constexpr int kMaxDepth = 64;

// Feeds the suggestions only; the accepted keys are the branches in Transform, so the two must be
// kept in step.
const std::vector<std::string> kTransformKeys = {"position", "rotation", "scale"};
// Component reads these two itself and Fields skips them, so a behaviour field called "type" or
// "enabled" cannot be set from a component entry.
const std::vector<std::string> kComponentKeys = {"type", "enabled"};

// Reads a list of lo to hi numbers into out, which needs room for hi. Entries beyond the list's
// length keep what the caller put there, which is how callers supply a default z. After a failure
// out may be partly overwritten.
bool Numbers(const json& value, std::size_t lo, std::size_t hi, float* out) {
    if (!value.is_array() || value.size() < lo || value.size() > hi) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        const double d = value[i].get<double>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // The bound lies well inside float's range, so the cast below cannot overflow.
        if (!(d > -1e30 && d < 1e30)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace

// Must list the same keys as the branches in Object: a key missing here would still be accepted
// there, but never suggested for a typo. The list is built on the first call and lives until the
// program ends, so the reference stays valid.
const std::vector<std::string>& ObjectKeys() {
    static const std::vector<std::string> keys = {"name",      "tag",        "layer",    "active",
                                                  "transform", "components", "children", "template"};
    return keys;
}

void BlueprintCompiler::Error(const std::string& place, std::string message) {
    m_context.errors.push_back({m_context.file, place, std::move(message)});
}

// An empty object {} is valid and leaves every setting unset. A wrong value or an unknown key
// makes the result nullopt, but only after the other keys have been checked.
std::optional<ObjectBlueprint> BlueprintCompiler::Object(const json& node, const std::string& place) {
    if (!node.is_object()) {
        Error(place,
              "expected a scene object {\"name\": ..., \"components\": [...]}, got " + DescribeJson(node));
        return std::nullopt;
    }
    // Counting from 0 at the outermost object, 64 nested levels pass and the 65th is refused
    // before anything in it is read.
    if (m_depth >= kMaxDepth) {
        Error(place, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        return std::nullopt;
    }
    ++m_depth;
    // Lowers the depth again on each way out, so that siblings start from the same count instead
    // of adding up.
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{m_depth};

    ObjectBlueprint blueprint;
    blueprint.place = place;
    bool ok = true;
    auto fail = [&](const std::string& where, std::string message) {
        Error(where, std::move(message));
        ok = false;
    };
    // nlohmann's default object type keeps keys sorted, so errors come in key order, not in the
    // order of the file. The order has no effect on the result, since BuildObject applies settings
    // in its own fixed order.
    for (const auto& [key, value] : node.items()) {
        const std::string at = JsonPointer(place, key);
        if (key == "name") {
            if (value.is_string())
                blueprint.name = value.get<std::string>();
            else
                fail(at, "expected the object's name as a string, got " + DescribeJson(value));
        } else if (key == "tag") {
            if (!value.is_string()) {
                fail(at, "expected a tag name, got " + DescribeJson(value));
                continue;
            }
            const std::string tag = value.get<std::string>();
            const GameSettings* settings = m_context.engine.Service<GameSettings>();
            // Tags are checked only when the settings service exists and lists some; otherwise any
            // string passes. "Untagged" is accepted even when game.json does not list it.
            if (settings && !settings->tags.empty() && tag != "Untagged" &&
                std::find(settings->tags.begin(), settings->tags.end(), tag) == settings->tags.end()) {
                fail(at, "no tag named \"" + tag + "\" in game.json" + DidYouMean(tag, settings->tags));
                continue;
            }
            blueprint.tag = tag;
        } else if (key == "layer") {
            const Layers& layers = m_context.engine.GetLayers();
            // The range is tested on 64 bits before narrowing to int, so 4294967296 is refused
            // instead of wrapping round to layer 0.
            if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
                value.get<std::int64_t>() < 32) {
                blueprint.layer = value.get<int>();
            } else if (value.is_string() && layers.NameToLayer(value.get<std::string>()) >= 0) {
                blueprint.layer = layers.NameToLayer(value.get<std::string>());
            } else if (value.is_string()) {
                std::vector<std::string> names;
                for (int l = 0; l < 32; ++l)
                    names.push_back(layers.LayerToName(l));
                fail(at,
                     "no layer named " + DescribeJson(value) + DidYouMean(value.get<std::string>(), names));
            } else {
                fail(at, "expected a layer name or a number 0..31, got " + DescribeJson(value));
            }
        } else if (key == "active") {
            if (value.is_boolean())
                blueprint.active = value.get<bool>();
            else
                fail(at, "expected true or false, got " + DescribeJson(value));
        } else if (key == "transform") {
            // The call stands on the left of && so that it runs, and reports its errors, even when
            // an earlier key has already failed.
            ok = Transform(value, at, blueprint) && ok;
        } else if (key == "template") {
            if (!value.is_string()) {
                fail(at, "expected a template name, got " + DescribeJson(value));
                continue;
            }
            if (!m_context.resources) {
                fail(at, "templates cannot be named here (no resources)");
                continue;
            }
            std::string problem;
            std::vector<ContentError> nested;
            TemplateRef ref = m_context.resources->Acquire(value.get<std::string>(), true, problem, nested);
            if (!ref) {
                fail(at, problem);
                // The template's own errors follow the one about its use. AppendNew drops repeats,
                // so naming a broken template twice does not list its errors twice.
                AppendNew(m_context.errors, nested);
                continue;
            }
            blueprint.instanceOf = std::dynamic_pointer_cast<const ContentTemplate>(ref);
        } else if (key == "components") {
            if (!value.is_array()) {
                fail(at, "expected a list of components, got " + DescribeJson(value));
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                auto c = Component(value[i], JsonPointer(at, i));
                // Component has already recorded what was wrong, so only the flag is lowered here;
                // the next entries are still checked.
                if (c)
                    blueprint.components.push_back(std::move(*c));
                else
                    ok = false;
            }
        } else if (key == "children") {
            if (!value.is_array()) {
                fail(at, "expected a list of child objects, got " + DescribeJson(value));
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                auto child = Object(value[i], JsonPointer(at, i));
                if (child)
                    blueprint.children.push_back(std::move(*child));
                else
                    ok = false;
            }
        } else {
            fail(at, "\"" + key + "\" is not a scene object key" + DidYouMean(key, ObjectKeys()));
        }
    }
    if (!ok) return std::nullopt;
    return blueprint;
}

// Sets only the parts that are given. A part left out stays unset, so an object made from a
// template keeps the template's value for it.
bool BlueprintCompiler::Transform(const json& value, const std::string& place, ObjectBlueprint& blueprint) {
    if (!value.is_object()) {
        Error(place, "expected {\"position\": [x, y], \"rotation\": z, \"scale\": [x, y]}, got " +
                         DescribeJson(value));
        return false;
    }
    bool ok = true;
    for (const auto& [key, v] : value.items()) {
        const std::string at = JsonPointer(place, key);
        // The zeros give a position [x, y] a z of 0.
        float n[3] = {0, 0, 0};
        if (key == "position") {
            if (Numbers(v, 2, 3, n)) {
                blueprint.position = Vec3{n[0], n[1], n[2]};
                continue;
            }
            Error(at, "expected a position [x, y] or [x, y, z], got " + DescribeJson(v));
        } else if (key == "rotation") {
            // A lone number is wrapped in a list so that it passes the same range check as the
            // longer forms. It turns about z: 90 becomes Euler(0, 0, 90).
            if (v.is_number() && Numbers(json::array({v}), 1, 1, n)) {
                blueprint.rotation = Quat::Euler(0.0f, 0.0f, n[0]);
                continue;
            }
            if (Numbers(v, 3, 3, n)) {
                blueprint.rotation = Quat::Euler(n[0], n[1], n[2]);
                continue;
            }
            Error(at, "expected a rotation in degrees: a z angle, or Euler angles [x, y, z], got " +
                          DescribeJson(v));
        } else if (key == "scale") {
            if (v.is_number() && Numbers(json::array({v}), 1, 1, n)) {
                // A single number scales all three axes, so 2 gives (2, 2, 2), while [2, 2] gives
                // (2, 2, 1).
                blueprint.scale = Vec3{n[0], n[0], n[0]};
                continue;
            }
            // Must be set before Numbers runs: a two-part scale leaves n[2] alone, and the initial
            // 0 would flatten the object along z.
            n[2] = 1.0f;
            if (Numbers(v, 2, 3, n)) {
                blueprint.scale = Vec3{n[0], n[1], n[2]};
                continue;
            }
            Error(at, "expected a scale: a number, [x, y] or [x, y, z], got " + DescribeJson(v));
        } else {
            Error(at, "\"" + key + "\" is not a transform key" + DidYouMean(key, kTransformKeys));
        }
        // Reached only when no branch accepted the value, because each success continues with the
        // next key.
        ok = false;
    }
    return ok;
}

// Gives nullopt when the type is unusable or a key is wrong. Without a type there is nothing to
// check the other keys against, so those cases return at once.
std::optional<ComponentBlueprint> BlueprintCompiler::Component(const json& value, const std::string& place) {
    if (!value.is_object()) {
        Error(place, "expected a component {\"type\": \"<behaviour>\", ...}, got " + DescribeJson(value));
        return std::nullopt;
    }
    auto type = value.find("type");
    if (type == value.end() || !type->is_string()) {
        // A missing "type" is reported at the component itself, since there is no such key to
        // point at; one of the wrong kind is reported at the key.
        Error(type == value.end() ? place : JsonPointer(place, "type"),
              "a component needs \"type\": the name of a registered behaviour");
        return std::nullopt;
    }
    const std::string typeName = type->get<std::string>();
    // The blueprint keeps this pointer and FirstOfType later compares it by address, so the
    // descriptor has to outlive the blueprint.
    const TypeDesc* desc = m_context.engine.Types().Find(typeName);
    if (!desc) {
        Error(JsonPointer(place, "type"), "no behaviour named \"" + typeName + "\"" +
                                              DidYouMean(typeName, m_context.engine.Types().Names()));
        return std::nullopt;
    }
    // Caught here because BuildObject calls create without testing it.
    if (!desc->create) {
        Error(JsonPointer(place, "type"), "\"" + typeName + "\" cannot be created (it is an abstract class)");
        return std::nullopt;
    }
    ComponentBlueprint blueprint;
    blueprint.type = desc;
    blueprint.place = place;
    bool ok = true;
    if (auto enabled = value.find("enabled"); enabled != value.end()) {
        if (enabled->is_boolean()) {
            blueprint.enabled = enabled->get<bool>();
        } else {
            Error(JsonPointer(place, "enabled"), "expected true or false, got " + DescribeJson(*enabled));
            ok = false;
        }
    }
    // Runs even after a bad "enabled", so both kinds of error show up together. Fields may set ok
    // to false but does not set it back to true.
    blueprint.fields = Fields(*desc, value, place, ok);
    if (!ok) return std::nullopt;
    return blueprint;
}

// When ok comes back false the list holds just the fields that converted, and the caller must drop
// it.
std::vector<FieldSetter> BlueprintCompiler::Fields(const TypeDesc& type, const json& object,
                                                   const std::string& place, bool& ok) {
    std::vector<FieldSetter> out;
    for (const auto& [key, value] : object.items()) {
        if (std::find(kComponentKeys.begin(), kComponentKeys.end(), key) != kComponentKeys.end()) continue;
        const std::string at = JsonPointer(place, key);
        const FieldDesc* field = type.FindField(key);
        if (!field) {
            // The list of fields is only wanted for the suggestion.
            std::vector<std::string> names;
            for (const FieldDesc* f : type.AllFields())
                names.push_back(f->name);
            Error(at, "\"" + key + "\" is not a field of " + type.name + DidYouMean(key, names));
            ok = false;
            continue;
        }
        // The false asks for the field's own kind, so a list field is converted as a whole list.
        auto converted = ConvertJson(type, *field, false, value, at, m_context);
        if (!converted) {
            ok = false;
            continue;
        }
        out.push_back({field, std::move(*converted), at});
    }
    return out;
}

// Lists the component types on the template's root object, without its children, each type once.
// The nested template's types come first: a base with A and B under a blueprint with B and C gives
// A, B, C. This agrees with BuildObject, where the second B overrides the first instead of adding
// one.
std::vector<const TypeDesc*> RootComponentTypes(const ContentTemplate& source) {
    std::vector<const TypeDesc*> out;
    const ObjectBlueprint* blueprint = source.RootBlueprint();
    if (!blueprint) return out;
    // Goes down the chain of templates until one has no nested template, so the chain must not
    // loop back on itself.
    if (blueprint->instanceOf) out = RootComponentTypes(*blueprint->instanceOf);
    for (const ComponentBlueprint& c : blueprint->components) {
        if (std::find(out.begin(), out.end(), c.type) == out.end()) out.push_back(c.type);
    }
    return out;
}

}  // namespace platform::data_detail
