/*
 * Converts JSON values into FieldValues that suit a behaviour's field, checking kind and range and
 * recording a ContentError when they do not fit. ConvertJson makes a Converter for one field; its
 * Convert picks the rule by kind, and Array comes back to Convert for each item with the element
 * kind. Object paths and resource names stay names for a later lookup, while templates are
 * acquired at once. The helpers at the end label fields, merge error lists, read hex colours and
 * describe JSON in messages.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/data/detail/field_value.h"
#include "platform/data/resources.h"
#include "platform/input/key.h"

namespace platform::data_detail {
namespace {

using nlohmann::json;

// Each text completes "expected ..., got ..." in Fail, so it needs its article and should name the
// accepted forms. There is no default case, which lets a compiler's switch warning point at a new
// kind without a text.
std::string_view KindText(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec2:
            return "a 2D vector [x, y]";
        case FieldKind::Vec3:
            return "a vector [x, y] or [x, y, z]";
        case FieldKind::Color:
            return "a colour [r, g, b, a] (0..1) or \"#rrggbb[aa]\"";
        case FieldKind::LayerMask:
            return "a list of layer names or a mask number";
        case FieldKind::Enum:
            return "a name or a number";
        case FieldKind::ObjectRef:
        case FieldKind::BehaviourRef:
            return "an object path such as \"Body/Gun\", or null";
        case FieldKind::Template:
            return "a template name, or null";
        case FieldKind::Sprite:
            return "a sprite name";
        case FieldKind::AudioClip:
            return "an audio clip name";
        case FieldKind::AnimController:
            return "an animation controller name";
        case FieldKind::Array:
            return "a list";
        case FieldKind::Custom:
            return "a value";
    }
    return "a value";
}

// Holds references only, so it must not outlive the arguments; ConvertJson keeps one just for a
// single call. m_field remains the whole field even while one list item is converted.
class Converter {
public:
    Converter(const TypeDesc& owner, const FieldDesc& field, ConvertContext& context)
        : m_owner(owner), m_field(field), m_context(context) {}

    // The kind is passed in rather than read from m_field, so that Array can use the same rules
    // for its items. For the kinds listed, nullopt means an error has been recorded, and callers
    // need not add one.
    std::optional<FieldValue> Convert(FieldKind kind, const json& value, const std::string& place) {
        switch (kind) {
            case FieldKind::Int:
                return Int(value, place);
            case FieldKind::Float:
                return Float(value, place);
            case FieldKind::Bool:
                if (value.is_boolean()) return FieldValue{value.get<bool>()};
                return Fail(kind, value, place);
            case FieldKind::String:
                if (value.is_string()) return FieldValue{value.get<std::string>()};
                return Fail(kind, value, place);
            case FieldKind::Vec2:
                return Vector(kind, value, place, 2, 2);
            case FieldKind::Vec3:
                return Vector(kind, value, place, 2, 3);
            case FieldKind::Color:
                return Colour(value, place);
            case FieldKind::LayerMask:
                return Mask(value, place);
            case FieldKind::Enum:
                return Enum(value, place);
            case FieldKind::ObjectRef:
            case FieldKind::BehaviourRef:
                // Null is a deliberate "no object" and becomes NoValue; an empty string is refused
                // as a mistake. Whether the path leads anywhere is found out in ResolveRefs, when
                // the objects exist.
                if (value.is_null()) return FieldValue{NoValue{}};
                if (value.is_string() && !value.get<std::string>().empty())
                    return FieldValue{ObjectPath{value.get<std::string>()}};
                return Fail(kind, value, place);
            case FieldKind::Template:
                return TemplateName(value, place);
            case FieldKind::Sprite:
            case FieldKind::AudioClip:
            case FieldKind::AnimController:
                // Only the form is checked here: the name must not be empty, but whether such a
                // resource exists is not asked.
                if (value.is_string() && !value.get<std::string>().empty())
                    return FieldValue{ResourceName{value.get<std::string>()}};
                return Fail(kind, value, place);
            case FieldKind::Array:
                return Array(value, place);
            case FieldKind::Custom:
                Error(place, Label() + " cannot be set from data (its type has no content form)");
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    std::string Label() const { return FieldLabel(m_owner, m_field); }

    void Error(const std::string& place, std::string message) {
        m_context.errors.push_back({m_context.file, place, std::move(message)});
    }

    std::optional<FieldValue> Fail(FieldKind kind, const json& value, const std::string& place) {
        Error(place, Label() + ": expected " + std::string(KindText(kind)) + ", got " + DescribeJson(value));
        return std::nullopt;
    }

    // Accepts whole numbers within int's range, also when written with a decimal point.
    std::optional<FieldValue> Int(const json& value, const std::string& place) {
        if (value.is_number_integer()) {
            // An unsigned value is compared in its own type, because a very large one would turn
            // negative as int64 and could pass for a small number. 3000000000 is above 2147483647
            // and gets the range error.
            if (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                           : (value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                              value.get<std::int64_t>() <= std::numeric_limits<int>::max()))
                return FieldValue{static_cast<int>(value.get<std::int64_t>())};
            Error(place, Label() + ": " + DescribeJson(value) + " is out of the integer range");
            return std::nullopt;
        }
        if (value.is_number_float()) {
            const double d = value.get<double>();
            // 3.0 is taken as 3. 3.5 is not whole, and 1e10 is whole but does not fit, so both end
            // in the general "expected an integer" message.
            if (std::trunc(d) == d && std::fabs(d) <= std::numeric_limits<int>::max())
                return FieldValue{static_cast<int>(d)};
        }
        return Fail(FieldKind::Int, value, place);
    }

    std::optional<FieldValue> Float(const json& value, const std::string& place) {
        if (!value.is_number()) return Fail(FieldKind::Float, value, place);
        const double d = value.get<double>();
        // Tested as a double, before narrowing: 1e39 is a fine double but has no float value, and
        // casting it would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            Error(place, Label() + ": " + DescribeJson(value) + " is too large");
            return std::nullopt;
        }
        return FieldValue{static_cast<float>(d)};
    }

    // Entries past the end of the list are left alone, so callers fill out with defaults first and
    // give it room for hi numbers. The limit is float's own maximum.
    bool Numbers(const json& value, std::size_t lo, std::size_t hi, float* out) {
        if (!value.is_array() || value.size() < lo || value.size() > hi) return false;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            const double d = value[i].get<double>();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
            out[i] = static_cast<float>(d);
        }
        return true;
    }

    // lo and hi are the allowed lengths. A Vec3 given as [1, 2] becomes (1, 2, 0), as the third
    // entry keeps its initial zero.
    std::optional<FieldValue> Vector(FieldKind kind, const json& value, const std::string& place,
                                     std::size_t lo, std::size_t hi) {
        float v[3] = {0, 0, 0};
        if (!Numbers(value, lo, hi, v)) return Fail(kind, value, place);
        if (kind == FieldKind::Vec2) return FieldValue{Vec2{v[0], v[1]}};
        return FieldValue{Vec3{v[0], v[1], v[2]}};
    }

    std::optional<FieldValue> Colour(const json& value, const std::string& place) {
        if (value.is_string()) {
            if (auto c = ParseHexColour(value.get<std::string>())) return FieldValue{*c};
            return Fail(FieldKind::Color, value, place);
        }
        // Alpha starts at 1, so [1, 0, 0] is an opaque red.
        float v[4] = {0, 0, 0, 1};
        if (!Numbers(value, 3, 4, v)) return Fail(FieldKind::Color, value, place);
        // Out-of-range channels are refused, not clamped, so colours written as 0..255 get a clear
        // error. A defaulted alpha of 1 passes.
        for (float c : v) {
            if (c < 0.0f || c > 1.0f) {
                Error(place, Label() + ": colour channels go from 0 to 1, got " + DescribeJson(value));
                return std::nullopt;
            }
        }
        return FieldValue{Color{v[0], v[1], v[2], v[3]}};
    }

    // A number is taken as the bits themselves, a list as layer names whose bits are joined. Names
    // on layers 0 and 3 add 1 and 8, so the mask gains the value 9.
    std::optional<FieldValue> Mask(const json& value, const std::string& place) {
        const Layers& layers = m_context.engine.GetLayers();
        if (value.is_number_integer()) {
            const std::int64_t n = value.get<std::int64_t>();
            if (n == -1) return FieldValue{LayerMask::Everything()};  // the usual spelling of "all layers"
            // The upper bound is 32 set bits, one for each layer, so the cast loses nothing.
            if (n >= 0 && n <= 0xffffffffLL) return FieldValue{LayerMask{static_cast<std::uint32_t>(n)}};
            Error(place, Label() + ": a mask number goes from 0 to 4294967295 (or -1 for every layer), got " +
                             DescribeJson(value));
            return std::nullopt;
        }
        if (!value.is_array()) return Fail(FieldKind::LayerMask, value, place);
        LayerMask mask;
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const json& item = value[i];
            // An item that is not a string gets -1, the same as an unknown name, so both take the
            // error path below, which tells them apart in its message.
            const int layer = item.is_string() ? layers.NameToLayer(item.get<std::string>()) : -1;
            if (layer < 0) {
                std::vector<std::string> names;
                for (int l = 0; l < 32; ++l)
                    names.push_back(layers.LayerToName(l));
                const std::string given = item.is_string() ? item.get<std::string>() : std::string{};
                Error(
                    JsonPointer(place, i),
                    Label() + ": " +
                        (item.is_string() ? "no layer named " + DescribeJson(item) + DidYouMean(given, names)
                                          : "expected a layer name, got " + DescribeJson(item)));
                // The loop goes on so that each bad name is reported with its own index; the mask
                // is dropped at the end.
                ok = false;
                continue;
            }
            // The 1 is unsigned so that layer 31 can set the top bit without overflowing a signed
            // int.
            mask.value |= 1u << layer;
        }
        if (!ok) return std::nullopt;
        return FieldValue{mask};
    }

    // Names and numbers are both accepted and end up as an int. Key has its own names and range;
    // other enumerations use the names and values registered with the field.
    std::optional<FieldValue> Enum(const json& value, const std::string& place) {
        // In a list of enums the field's own type is the list, so the element type has to be
        // compared instead.
        const bool isKey =
            (m_field.kind == FieldKind::Array ? m_field.elementType : m_field.type) == typeid(Key);
        if (isKey && value.is_string()) {
            if (auto key = KeyFromName(value.get<std::string>())) return FieldValue{static_cast<int>(*key)};
            Error(place, Label() + ": no key named " + DescribeJson(value));
            return std::nullopt;
        }
        const auto& names = m_field.enumNames;
        const auto& values = m_field.enumValues;
        // A name without a registered value stands for its position: with three names and no
        // values, the third is 2.
        auto valueAt = [&](std::size_t i) { return i < values.size() ? values[i] : static_cast<int>(i); };
        if (value.is_string()) {
            const std::string s = value.get<std::string>();
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == s) return FieldValue{valueAt(i)};
            }
            std::string message = Label() + ": " + DescribeJson(value) + " is not one of ";
            for (std::size_t i = 0; i < names.size(); ++i)
                message += (i ? ", " : "") + names[i];
            // Replaces the message built above, which would otherwise stop after "is not one of "
            // with nothing to list.
            if (names.empty()) message = Label() + ": this enumeration has no names; give its number";
            Error(place, message + DidYouMean(s, names));
            return std::nullopt;
        }
        if (value.is_number_integer()) {
            const std::int64_t n = value.get<std::int64_t>();
            // Three rules for numbers: a key must lie in 0..kKeyCount - 1, an enumeration without
            // names takes any int, and one with names takes only a listed value. With values 1, 2
            // and 4, the number 3 is refused, so flags cannot be combined this way.
            if (isKey) {
                if (n >= 0 && n < static_cast<std::int64_t>(kKeyCount))
                    return FieldValue{static_cast<int>(n)};
            } else if (names.empty()) {
                if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                    return FieldValue{static_cast<int>(n)};
            } else {
                for (std::size_t i = 0; i < names.size(); ++i) {
                    // The comparison is made on 64 bits, so a huge number cannot wrap round to a
                    // listed value; after a match the cast is exact.
                    if (valueAt(i) == n) return FieldValue{static_cast<int>(n)};
                }
            }
            Error(place, Label() + ": " + DescribeJson(value) + " is not a value of this enumeration");
            return std::nullopt;
        }
        return Fail(FieldKind::Enum, value, place);
    }

    // Null gives an empty TemplateRef, meaning no template. A string must lead to a template that
    // can be acquired, or the field fails.
    std::optional<FieldValue> TemplateName(const json& value, const std::string& place) {
        if (value.is_null()) return FieldValue{TemplateRef{}};
        if (!value.is_string()) return Fail(FieldKind::Template, value, place);
        if (!m_context.resources) {
            Error(place, Label() + ": templates cannot be named here (no resources)");
            return std::nullopt;
        }
        std::string problem;
        std::vector<ContentError> nested;
        TemplateRef ref = m_context.resources->Acquire(value.get<std::string>(), false, problem, nested);
        if (!ref) {
            Error(place, Label() + ": " + problem);
            // Adds the template's own errors after the one for this field, so the cause can be
            // read below the symptom, without repeating those already listed.
            AppendNew(m_context.errors, nested);
            return std::nullopt;
        }
        // A template that is still loading is accepted, but kept together with its name as a
        // PendingTemplate, so that whoever writes the field can tell it from a finished one.
        if (m_context.resources->IsLoading(value.get<std::string>()))
            return FieldValue{PendingTemplate{ref, value.get<std::string>()}};
        return FieldValue{std::move(ref)};
    }

    // Items are converted in order and each bad one is reported at its own index. One bad item
    // drops the whole list, since leaving it out would shift the items after it. An empty list is
    // valid.
    std::optional<FieldValue> Array(const json& value, const std::string& place) {
        if (!value.is_array()) return Fail(FieldKind::Array, value, place);
        FieldValue::Items items;
        items.reserve(value.size());
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto item = Convert(m_field.elementKind, value[i], JsonPointer(place, i));
            if (!item) {
                ok = false;
                continue;
            }
            items.push_back(std::move(*item));
        }
        if (!ok) return std::nullopt;
        return FieldValue{std::move(items)};
    }

    const TypeDesc& m_owner;
    const FieldDesc& m_field;
    ConvertContext& m_context;
};

}  // namespace

std::string FieldLabel(const TypeDesc& owner, const FieldDesc& field) {
    return owner.name + "." + field.name;
}

// With element true, value is a single item of a list field and is converted by the element kind;
// otherwise by the field's own kind.
std::optional<FieldValue> ConvertJson(const TypeDesc& owner, const FieldDesc& field, bool element,
                                      const json& value, const std::string& place, ConvertContext& context) {
    Converter converter(owner, field, context);
    return converter.Convert(element ? field.elementKind : field.kind, value, place);
}

// Two errors are the same when file, place and message all match. The order of from is kept, and
// repeats within from are dropped too, because the search sees what was just added.
void AppendNew(std::vector<ContentError>& to, const std::vector<ContentError>& from) {
    for (const ContentError& e : from) {
        if (std::find(to.begin(), to.end(), e) == to.end()) to.push_back(e);
    }
}

// Takes "#rrggbb" or "#rrggbbaa" in either letter case, and nothing shorter. "#ff8000" gives the
// bytes 255, 128 and 0, so about (1, 0.502, 0), with an alpha of 1.
std::optional<Color> ParseHexColour(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // i moves over two digits at a time while c counts channels: length 7 fills three and leaves
    // alpha at its default, length 9 fills all four.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int byte = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char ch = text[k];
            int digit = -1;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            if (digit < 0) return std::nullopt;
            // The first digit ends up as the sixteens: "f8" gives 15, then 15 * 16 + 8 = 248.
            byte = byte * 16 + digit;
        }
        channels[c] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Keeps messages short: lists are given by their length and objects without their content, so a
// large value cannot flood the log.
std::string DescribeJson(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::string: {
            std::string s = value.get<std::string>();
            // 37 characters plus the three dots make 40, so a shortened string is no longer than
            // the longest one shown in full.
            if (s.size() > 40) s = s.substr(0, 37) + "...";
            return "\"" + s + "\"";
        }
        case json::value_t::array:
            return "a list of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        // What remains in practice is numbers, which dump() writes as JSON text.
        default:
            return value.dump();
    }
}

}  // namespace platform::data_detail
