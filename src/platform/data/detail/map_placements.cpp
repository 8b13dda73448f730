/*
 * Turns the map's own properties into field values for its root behaviour, and each placed object
 * into a template copy with its overrides. Root and Placement pass properties to Convert, which
 * brings Tiled's property types into the form a field takes and notes the object ids it meets.
 * CheckReferences compares those ids with the finished placements, so it has to run after both
 * Root and Placements. Placement looks layers up in m_layerByName, which must be filled by then. A
 * bad property is reported with its place and skipped while the rest are still checked, so one
 * load can report many mistakes.
 */
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/data/detail/map_compiler.h"
#include "platform/data/game_settings.h"
#include "platform/data/resources.h"

namespace platform::data_detail {
namespace {

using nlohmann::json;

// Walks from the type itself up its base chain, so a property may be prefixed with the name of a
// base class as well as the exact type.
bool IsA(const TypeDesc& type, std::string_view name) {
    for (const TypeDesc* t = &type; t; t = t->base) {
        if (t->name == name) return true;
    }
    return false;
}

// The wording for an empty list is chosen to fit inside the messages that use it, as in "it has no
// behaviours".
std::string TypeList(const std::vector<const TypeDesc*>& types) {
    std::string out;
    for (const TypeDesc* t : types)
        out += (out.empty() ? "" : ", ") + t->name;
    return out.empty() ? "no behaviours" : out;
}

// A class property's members as JSON: what vectors ({x, y, z}) and colours ({r, g, b, a}) read.
json ClassToJson(const std::vector<tiled::Property>& members) {
    // Starts as an empty object rather than null, so a class without members still has a size of 0
    // for MembersAs to reject. A member whose type matches none of the branches is left out.
    // Nested classes recurse.
    json out = json::object();
    for (const tiled::Property& m : members) {
        if (const auto* s = m.AsString())
            out[m.name] = *s;
        else if (auto b = m.AsBool())
            out[m.name] = *b;
        else if (m.type == tiled::PropertyType::Int && m.AsInt())
            out[m.name] = *m.AsInt();
        else if (auto f = m.AsFloat())
            out[m.name] = *f;
        else if (const auto* c = m.AsClass())
            out[m.name] = ClassToJson(*c);
    }
    return out;
}

// Lists the named members in order, stopping at the first one absent, so trailing ones are
// optional: {x, y} with names x, y, z and 2 required gives [x, y], while {x, z} stops after x and
// fails. A non-number fails too.
std::optional<json> MembersAs(const json& object, std::initializer_list<const char*> names,
                              std::size_t required) {
    json out = json::array();
    std::size_t found = 0;
    for (const char* n : names) {
        auto it = object.find(n);
        if (it == object.end()) break;
        if (!it->is_number()) return std::nullopt;
        out.push_back(*it);
        ++found;
    }
    // Comparing with the object's size rejects members outside the list: {x, y, w} finds 2 of 3
    // and is refused rather than losing w silently.
    if (found < required || found != object.size()) return std::nullopt;
    return out;
}

// Writes #rrggbbaa in lower case, alpha always included.
std::string HexColour(Color c) {
    auto byte = [](float v) {
        // Clamping keeps the result within 0 to 255, so both digit lookups stay in range. Adding
        // 0.5 rounds to nearest: 0.5 becomes 128, written "80".
        const int b = static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        const char* digits = "0123456789abcdef";
        return std::string{digits[b / 16], digits[b % 16]};
    };
    return "#" + byte(c.r) + byte(c.g) + byte(c.b) + byte(c.a);
}

// "templates/Coin.json" -> "Coin"; empty when the file is no template.
std::string TemplateNameOfFile(const std::string& path) {
    // The strict size test demands at least one character between prefix and extension, so
    // "templates/.json" yields no name. Folders below the prefix stay in the name:
    // "templates/enemies/Bat.json" gives "enemies/Bat".
    for (const auto& [prefix, ext] :
         {std::pair{"templates/", ".json"}, {"resources/", ".tmj"}, {"resources/", ".json"}}) {
        const std::string_view p = prefix, x = ext;
        if (path.size() > p.size() + x.size() && path.starts_with(p) && path.ends_with(x))
            return path.substr(p.size(), path.size() - p.size() - x.size());
    }
    return {};
}

}  // namespace

// Returns nullopt only once a problem has stopped the conversion; clearing a reference is a real
// value, NoValue. Object references are settled at the top, while the other property types are
// first rewritten as JSON so that they share the ConvertJson call at the end.
std::optional<FieldValue> MapCompiler::Convert(const tiled::Property& p, const TypeDesc& owner,
                                               const FieldDesc& field, const std::string& place) {
    const FieldKind kind = field.kind;
    const std::string label = FieldLabel(owner, field);
    if (p.type == tiled::PropertyType::Object) {
        if (kind != FieldKind::ObjectRef && kind != FieldKind::BehaviourRef) {
            Error(place, label + ": an object property can only set an object or behaviour reference");
            return std::nullopt;
        }
        // Id 0 means the reference is unset and becomes NoValue. Other ids are queued with their
        // place, because the target may be placed later than the object that points at it.
        const int id = p.AsObject() ? p.AsObject()->id : 0;
        if (id == 0) return FieldValue{NoValue{}};
        m_referencedIds.emplace_back(id, place);
        return FieldValue{MapObjectId{id}};
    }
    json value;
    if (const std::string* s = p.AsString()) {
        std::string_view text = *s;
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        // Only these kinds read a leading "[" as a list, so a string field holding "[draft]" keeps
        // its literal text. A colour starting with "#" stays a string as well. Leading spaces are
        // dropped for this test only.
        const bool listLike = kind == FieldKind::Vec2 || kind == FieldKind::Vec3 ||
                              kind == FieldKind::Array || kind == FieldKind::LayerMask ||
                              (kind == FieldKind::Color && !text.starts_with("#"));
        if (listLike && text.starts_with("[")) {
            std::vector<ContentError> parseErrors;
            // The last argument turns exceptions off: malformed text comes back as a discarded
            // value, which is reported below.
            value = json::parse(text.begin(), text.end(), nullptr, false);
            if (value.is_discarded()) {
                Error(place, label + ": \"" + *s + "\" is not a list such as [1, 2]");
                return std::nullopt;
            }
        } else if (kind == FieldKind::LayerMask) {
            // "Ground, Platform": the way a designer types a mask into a text box.
            value = json::array();
            // With "Ground, Platform" the first pass takes 0 to 6, the second 7 to 16, and start
            // becomes 17, past the size, which ends the loop. Limiting end to the size also keeps
            // end + 1 from wrapping when no comma is left. Blank parts, as in "Ground,,", are
            // dropped.
            std::size_t start = 0;
            while (start <= s->size()) {
                const std::size_t end = std::min(s->find(',', start), s->size());
                std::string part = s->substr(start, end - start);
                part.erase(0, part.find_first_not_of(' '));
                part.erase(part.find_last_not_of(' ') + 1);
                if (!part.empty()) value.push_back(part);
                start = end + 1;
            }
        } else {
            value = *s;
        }
    } else if (p.type == tiled::PropertyType::Int && p.AsInt()) {
        value = *p.AsInt();
    } else if (p.type == tiled::PropertyType::Float && p.AsFloat()) {
        value = *p.AsFloat();
    } else if (auto b = p.AsBool()) {
        value = *b;
    } else if (auto c = p.AsColor()) {
        // A colour field takes the four channels as numbers, keeping their precision; a field of
        // another kind gets the hex text.
        value = kind == FieldKind::Color ? json::array({c->r, c->g, c->b, c->a}) : json(HexColour(*c));
    } else if (const tiled::FilePath* f = p.AsFile()) {
        if (kind == FieldKind::Template) {
            // An empty path is a cleared file property and becomes null, whereas a path that is
            // set but names no template is an error.
            const std::string name = TemplateNameOfFile(f->contentPath);
            if (name.empty() && !f->contentPath.empty()) {
                Error(place, label + ": \"" + f->written +
                                 "\" is not a template file (templates/<name>.json or resources/<name>.tmj)");
                return std::nullopt;
            }
            value = name.empty() ? json(nullptr) : json(name);
        } else {
            value = f->contentPath;
        }
    } else if (const auto* members = p.AsClass()) {
        const json object = ClassToJson(*members);
        std::optional<json> list;
        // At most one of these applies, so a class property on a field of any other kind leaves
        // the list unset and is reported. A Vec3 accepts {x, y} alone, and a colour may omit a.
        if (kind == FieldKind::Vec2) list = MembersAs(object, {"x", "y"}, 2);
        if (kind == FieldKind::Vec3) list = MembersAs(object, {"x", "y", "z"}, 2);
        if (kind == FieldKind::Color) list = MembersAs(object, {"r", "g", "b", "a"}, 3);
        if (!list) {
            Error(place, label + ": a class property sets a vector {x, y[, z]} or a colour {r, g, b[, a]}");
            return std::nullopt;
        }
        value = *list;
    }
    return ConvertJson(owner, field, false, value, place, m_convert);
}

// Picks the root type first, since the remaining map properties can only be checked against its
// fields.
void MapCompiler::Root() {
    std::string rootName;
    // A "root" property takes precedence over the game settings even when it isn't a string: that
    // case reports an error and doesn't fall back to levelMapBehaviour.
    const tiled::Property* named = m_map.properties.Find("root");
    if (named) {
        if (const std::string* s = named->AsString())
            rootName = *s;
        else
            Error("map property \"root\"", "expected the name of a behaviour");
    } else if (const GameSettings* settings = m_resources.GetEngine().Service<GameSettings>()) {
        rootName = settings->levelMapBehaviour;
    }
    TypeRegistry& types = m_resources.GetEngine().Types();
    if (!rootName.empty()) {
        m_out.rootType = types.Find(rootName);
        // A type that is registered but has no create function can't be instantiated, so it counts
        // as unknown. Returning here avoids a further error for each map property when the root
        // name is the real mistake.
        if (!m_out.rootType || !m_out.rootType->create) {
            Error("map property \"root\"",
                  "no behaviour named \"" + rootName + "\"" + DidYouMean(rootName, types.Names()));
            m_out.rootType = nullptr;
            return;
        }
    }
    for (const tiled::Property& p : m_map.properties.items) {
        // Compared by address, so precisely the property that named the root is skipped.
        if (&p == named) continue;
        const std::string place = "map property \"" + p.name + "\"";
        if (!m_out.rootType) {
            Error(place,
                  "no behaviour takes map properties: add a map property \"root\" naming one (or set "
                  "\"levelMapBehaviour\" in game.json)");
            continue;
        }
        std::string fieldName = p.name;
        // A prefix such as "Base.speed" is accepted when the root type is Base or derives from it;
        // only the part after the first dot is looked up as a field.
        if (const auto dot = p.name.find('.'); dot != std::string::npos) {
            if (!IsA(*m_out.rootType, std::string_view(p.name).substr(0, dot))) {
                Error(place, "the map's root behaviour is " + m_out.rootType->name + ", not " +
                                 p.name.substr(0, dot));
                continue;
            }
            fieldName = p.name.substr(dot + 1);
        }
        const FieldDesc* field = m_out.rootType->FindField(fieldName);
        if (!field) {
            std::vector<std::string> names;
            for (const FieldDesc* f : m_out.rootType->AllFields())
                names.push_back(f->name);
            Error(place, "\"" + fieldName + "\" is not a field of " + m_out.rootType->name +
                             DidYouMean(fieldName, names));
            continue;
        }
        if (auto v = Convert(p, *m_out.rootType, *field, place))
            m_out.rootFields.push_back({field, std::move(*v), place});
    }
}

void MapCompiler::Placements() {
    for (const tiled::PlacedObject& object : tiled::PlacedObjects(m_map))
        Placement(object);
}

// Builds one placement and appends it at the end. An object without a class or with a template
// that can't be acquired adds none, so references to it are reported by CheckReferences too. A bad
// property drops only that property.
void MapCompiler::Placement(const tiled::PlacedObject& o) {
    const std::string place = ObjectPlace(o.layerName, o.id, o.name);
    if (o.templateName.empty()) {
        Error(place,
              "the object has no class: set its class to the name of a template, or put it on a layer with "
              "the property collision = true");
        return;
    }
    std::string problem;
    std::vector<ContentError> nested;
    // The failure itself is reported at this object's place, and what was collected in nested is
    // passed on to the map's errors.
    TemplateRef source = m_resources.Acquire(o.templateName, true, problem, nested);
    if (!source) {
        Error(place, problem);
        AppendNew(m_errors, nested);
        return;
    }
    MapTemplate::Placement p;
    p.source = std::dynamic_pointer_cast<const ContentTemplate>(source);
    auto owner = m_layerByName.find(o.layerName);
    p.owner = owner == m_layerByName.end() ? 0 : owner->second;
    p.id = o.id;
    p.name = o.name;
    p.place = place;
    // Tile objects are placed by their centre, other shapes by their position, unless a line's
    // first point replaces it below.
    Vec2 at = o.shape == tiled::ObjectShape::Tile ? o.center : o.position;
    // A drawn line is a path: the copy starts on its first point and marks the others.
    if ((o.shape == tiled::ObjectShape::Polyline || o.shape == tiled::ObjectShape::Polygon) &&
        !o.points.empty()) {
        // Points (2, 1) and (5, 1) place the copy at (2, 1) with the path (0, 0), (3, 0); the
        // first entry is always zero.
        at = o.points.front();
        for (const Vec2& point : o.points)
            p.path.push_back(point - at);
    }
    p.position = {at.x, at.y, 0.0f};
    // A horizontally flipped tile becomes a half turn about the y axis. Without flip or rotation
    // the optional stays unset, which is distinct from an explicit zero rotation.
    const bool mirrored = o.gid != 0 && tiled::DecodeGid(o.gid).flipHorizontal;
    if (o.rotation != 0.0f || mirrored) p.rotation = Quat::Euler(0.0f, mirrored ? 180.0f : 0.0f, o.rotation);
    if ((o.shape == tiled::ObjectShape::Rectangle || o.shape == tiled::ObjectShape::Ellipse) &&
        o.size.x > 0.0f && o.size.y > 0.0f)
        p.size = o.size;
    p.ellipse = o.shape == tiled::ObjectShape::Ellipse;

    const std::vector<const TypeDesc*> types = RootComponentTypes(*p.source);
    for (const tiled::Property& prop : o.properties.items) {
        // "active", "layer" and "tag" are taken before any field lookup, so a behaviour's field
        // with one of these names can only be set with its type prefix, as in "Door.active".
        if (prop.name == "active") {
            if (auto b = prop.AsBool())
                p.active = *b;
            else
                Error(place, "the property \"active\" must be a bool");
            continue;
        }
        if (prop.name == "layer") {
            const std::string* s = prop.AsString();
            // A value that isn't a string, or a negative result from PhysicsLayer, leaves the
            // layer unset.
            const int layer = s ? PhysicsLayer(*s, place) : -1;
            if (!s) Error(place, "the property \"layer\" must name a physics layer");
            if (layer >= 0) p.layer = layer;
            continue;
        }
        if (prop.name == "tag") {
            const std::string* s = prop.AsString();
            if (!s)
                Error(place, "the property \"tag\" must be a string");
            else if (CheckTag(*s, place))
                p.tag = *s;
            continue;
        }
        const TypeDesc* type = nullptr;
        std::string fieldName = prop.name;
        if (const auto dot = prop.name.find('.'); dot != std::string::npos) {
            const std::string typeName = prop.name.substr(0, dot);
            fieldName = prop.name.substr(dot + 1);
            // The first type in the template's list that is, or derives from, the named one wins.
            for (const TypeDesc* t : types) {
                if (IsA(*t, typeName)) {
                    type = t;
                    break;
                }
            }
            if (!type) {
                std::vector<std::string> names;
                for (const TypeDesc* t : types)
                    names.push_back(t->name);
                Error(place, "template \"" + p.source->Name() + "\" has no " + typeName + " (it has " +
                                 TypeList(types) + ")" + DidYouMean(typeName, names));
                continue;
            }
        } else {
            // Without a prefix the field must belong to exactly one of the template's behaviours.
            // Several matches are an error rather than a silent pick, and the message shows the
            // prefixed spelling to use.
            std::vector<const TypeDesc*> having;
            for (const TypeDesc* t : types) {
                if (t->FindField(fieldName)) having.push_back(t);
            }
            if (having.size() > 1) {
                Error(place, "\"" + fieldName + "\" is a field of " + TypeList(having) + ": write \"" +
                                 having.front()->name + "." + fieldName + "\"");
                continue;
            }
            if (having.empty()) {
                std::vector<std::string> names;
                for (const TypeDesc* t : types) {
                    for (const FieldDesc* f : t->AllFields())
                        names.push_back(f->name);
                }
                Error(place, "\"" + fieldName + "\" is not a field of " + TypeList(types) +
                                 DidYouMean(fieldName, names));
                continue;
            }
            type = having.front();
        }
        const FieldDesc* field = type->FindField(fieldName);
        // Only a prefixed name can fail here, since the other branch has already found the field
        // on this type.
        if (!field) {
            std::vector<std::string> names;
            for (const FieldDesc* f : type->AllFields())
                names.push_back(f->name);
            Error(place,
                  "\"" + fieldName + "\" is not a field of " + type->name + DidYouMean(fieldName, names));
            continue;
        }
        auto value = Convert(prop, *type, *field, place);
        if (!value) continue;
        // Overrides are grouped by type, so two properties for the same behaviour share one entry,
        // with fields in the order they were written. The iterator is taken anew after push_back,
        // which may move the vector's storage.
        auto existing = std::find_if(p.overrides.begin(), p.overrides.end(),
                                     [&](const auto& e) { return e.type == type; });
        if (existing == p.overrides.end()) {
            p.overrides.push_back({type, {}});
            existing = p.overrides.end() - 1;
        }
        existing->fields.push_back({field, std::move(*value), place});
    }
    m_out.placements.push_back(std::move(p));
}

// Matches ids against placements only, so pointing at an object that exists in the map but became
// no copy is an error as well.
void MapCompiler::CheckReferences() {
    for (const auto& [id, place] : m_referencedIds) {
        const bool placed = std::any_of(m_out.placements.begin(), m_out.placements.end(),
                                        [id = id](const MapTemplate::Placement& p) { return p.id == id; });
        if (!placed)
            Error(place, "the object property points at object " + std::to_string(id) +
                             ", which places no template copy");
    }
}

}  // namespace platform::data_detail
