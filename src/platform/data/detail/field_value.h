#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/data/content_error.h"
#include "platform/math/vec.h"

namespace platform {
class Behaviour;
class Engine;
class Resources;
class ResourceResolvers;
class SceneObject;
}  // namespace platform

// Designer values checked once at load and kept ready to write, so that every copy of a template
// costs only the writes.
namespace platform::data_detail {

/// A reference by path inside the template or scene ("Body/Gun"; "." is the root itself).
struct ObjectPath {
    std::string path;
};
/// A reference to another object of the same Tiled map, by object id.
struct MapObjectId {
    int id = 0;
};
/// A sprite, clip or controller name, handed to the owning room's resolver.
struct ResourceName {
    std::string name;
};
/// A template that was still loading when named (the template names itself, or a cycle leads back
/// to it). Held weakly so that templates naming each other do not keep each other alive.
struct PendingTemplate {
    std::weak_ptr<const Template> ref;
    std::string name;
};
struct NoValue {};

struct FieldValue {
    using Items = std::vector<FieldValue>;
    std::variant<NoValue, int, float, bool, std::string, Vec2, Vec3, Color, LayerMask, ObjectPath,
                 MapObjectId, TemplateRef, PendingTemplate, ResourceName, Items>
        v;
};

/// A value bound to the field it sets.
struct FieldSetter {
    const FieldDesc* field = nullptr;
    FieldValue value;
    /// Where the value came from, for errors found while building.
    std::string place;
};

/// What converting a JSON value needs besides the value.
struct ConvertContext {
    Engine& engine;
    /// Loads templates named by Template fields; null rejects them.
    Resources* resources = nullptr;
    std::string file;
    std::vector<ContentError>& errors;
};

/// "ItemType.amount".
[[nodiscard]] std::string FieldLabel(const TypeDesc& owner, const FieldDesc& field);

/// Converts `value` for `field` (or for its elements, when `element` is set). On failure appends an
/// error at `place` and returns nothing.
[[nodiscard]] std::optional<FieldValue> ConvertJson(const TypeDesc& owner, const FieldDesc& field,
                                                    bool element, const nlohmann::json& value,
                                                    const std::string& place, ConvertContext& context);

/// A reference field waiting for the rest of the tree.
struct PendingRef {
    Ref<Behaviour> owner;
    const FieldDesc* field = nullptr;
    /// Array element, or -1 for the field itself.
    int index = -1;
    std::variant<ObjectPath, MapObjectId> target;
    std::string place;
};

struct WriteContext {
    const ResourceResolvers* resolvers = nullptr;
    /// Reloads a pending template whose cache entry was cleared meanwhile; may be null.
    Resources* resources = nullptr;
    std::vector<PendingRef>& refs;
    std::vector<ContentError>& errors;
    /// The content file (outlives the context): every template copy builds one, so no copy.
    const std::string& file;
};

/// Writes a converted value into `owner`'s field; references are queued in `context.refs`.
void WriteValue(Behaviour& owner, const FieldSetter& setter, WriteContext& context);

/// Points a queued reference at `target` (null clears object references). Appends an error when
/// `target` carries no behaviour of the field's class.
void AssignRef(const PendingRef& ref, SceneObject* target, const std::string& file,
               std::vector<ContentError>& errors);

/// Appends the errors of `from` that `to` does not hold yet (a broken template named many times is
/// reported once).
void AppendNew(std::vector<ContentError>& to, const std::vector<ContentError>& from);

/// "#rrggbb" or "#rrggbbaa" (either case); nothing for anything else.
[[nodiscard]] std::optional<Color> ParseHexColour(std::string_view text);

/// Short text for a JSON value in messages: strings quoted and cut, lists and objects by kind.
[[nodiscard]] std::string DescribeJson(const nlohmann::json& value);

}  // namespace platform::data_detail
