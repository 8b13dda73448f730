#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/data/content_error.h"

namespace platform {

class Behaviour;
class Engine;
class SceneObject;

struct FieldContext {
    /// Layer names, the type registry, the `Resources` service (for template fields) and the
    /// `ResourceResolvers` (sprites, clips, controllers).
    Engine& engine;
    /// How errors name the source.
    std::string file = "data";
    /// JSON pointer of `object` inside that source.
    std::string place;
    /// Object paths resolve below it ("." is `root` itself); null makes reference fields errors.
    SceneObject* root = nullptr;
};

/// Sets the designer fields of `behaviour` from a JSON object `{"<field>": value, ...}` (the keys
/// "type" and "enabled" are skipped, as in a component). Fields not named keep their values. Values:
/// numbers, true/false, strings, [x, y] / [x, y, z] vectors, [r, g, b, a] (0..1) or "#rrggbb[aa]"
/// colours, layer masks as a list of layer names or a number, enumerations by name or number, object
/// paths for object and behaviour references, template names, sprite, clip and controller names,
/// and lists of any of these. Nothing is written unless every value is right; the errors name each
/// value by its JSON pointer. Game thread only.
[[nodiscard]] std::vector<ContentError> ApplyFields(Behaviour& behaviour, const nlohmann::json& object,
                                                    const FieldContext& context);

}  // namespace platform
