/*
 * Turns Tiled "properties" arrays into typed values and supplies helpers the other loaders share:
 * JSON parsing, path resolution and cached reading of companion files. ReadProperties checks each
 * entry, ParseType maps its declared type, and ReadValue converts the value, using
 * ReadClassMembers for nested classes. The Special functions then look up names with a meaning to
 * the loader among the properties already read. Failures are reported through the Document, and a
 * bad entry is left out while its neighbours are still read.
 */
#include <limits>

#include "platform/text/fast_json.h"
#include "platform/text/json_error.h"
#include "platform/tiled/content_path.h"
#include "platform/tiled/detail/loader.h"

namespace platform::tiled::detail {
namespace {

// Wording for the error on an unknown type; keep it in step with the table in ParseType.
constexpr std::string_view kTypeList = "string, int, float, bool, color, file, object or class";

// The match is exact and case-sensitive, and `out` is untouched when it fails. "list" is absent
// here because ReadProperties answers it with a message of its own.
bool ParseType(std::string_view name, PropertyType& out) {
    static constexpr std::pair<std::string_view, PropertyType> kTypes[] = {
        {"string", PropertyType::String}, {"int", PropertyType::Int},     {"float", PropertyType::Float},
        {"bool", PropertyType::Bool},     {"color", PropertyType::Color}, {"file", PropertyType::File},
        {"object", PropertyType::Object}, {"class", PropertyType::Class},
    };
    for (const auto& [text, type] : kTypes) {
        if (text == name) {
            out = type;
            return true;
        }
    }
    return false;
}

// Class members carry no declared types in a map; their JSON values say what they are.
bool ReadClassMembers(const Document& doc, const Json& value, const Where& where, int depth,
                      std::vector<Property>& out) {
    // Bounds the recursion for any input. The value of a class property is depth 1 and each nested
    // object adds 1.
    if (depth > kMaxNesting) {
        doc.Error(where, "class properties are nested more than " + std::to_string(kMaxNesting) + " deep");
        return false;
    }
    // A bad member does not end the loop, so its siblings are checked too. The false result still
    // makes ReadValue drop the whole property instead of keeping half a class.
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const Where member = where.Child(it.key());
        Property p;
        p.name = it.key();
        const Json& v = it.value();
        if (v.is_string()) {
            p.type = PropertyType::String;
            p.value = v.get<std::string>();
        } else if (v.is_boolean()) {
            p.type = PropertyType::Bool;
            p.value = v.get<bool>();
        } else if (v.is_number_integer() &&
                   !(v.is_number_unsigned() &&
                     v.get<std::uint64_t>() >
                         static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            // Integers that fit in a signed 64-bit value. Larger unsigned ones fail the test
            // above, since the cast would turn them negative.
            p.type = PropertyType::Int;
            p.value = v.get<std::int64_t>();
        } else if (v.is_number()) {
            // Takes fractions and also integers beyond the signed range: 9223372036854775808 is
            // kept as a double.
            p.type = PropertyType::Float;
            p.value = v.get<double>();
        } else if (v.is_object()) {
            p.type = PropertyType::Class;
            std::vector<Property> members;
            if (!ReadClassMembers(doc, v, member, depth + 1, members)) {
                ok = false;
                continue;
            }
            p.value = std::move(members);
        } else {
            // What remains is null and arrays, neither of which has a matching property type.
            doc.Error(member, "class member \"" + it.key() + "\" cannot be " + Describe(v));
            ok = false;
            continue;
        }
        out.push_back(std::move(p));
    }
    return ok;
}

// Converts "value" according to p.type, so the name and type must be set first. On false an error
// has been reported and the caller must discard `p`.
bool ReadValue(const Document& doc, const ObjectReader& r, Property& p) {
    const Json* value = r.Find("value");
    const std::string prefix =
        "property " + Quote(p.name) + " (" + std::string(PropertyTypeName(p.type)) + ")";
    if (value == nullptr) {
        if (p.type == PropertyType::Class) {  // a class left at its defaults has no value
            p.value = std::vector<Property>{};
            return true;
        }
        r.Error("value", prefix + " has no \"value\"");
        return false;
    }
    // Reports and returns false, so each case below can refuse a value in a single return
    // statement.
    auto wrong = [&](std::string_view wanted) {
        r.Error("value", prefix + " must be " + std::string(wanted) + ", not " + Describe(*value));
        return false;
    };
    switch (p.type) {
        case PropertyType::String:
            if (!value->is_string()) return wrong("a string");
            p.value = value->get<std::string>();
            return true;
        case PropertyType::Int:
            // Stricter than for class members: the type is declared, so 3.0 and integers above the
            // signed 64-bit maximum are refused instead of becoming a float.
            if (!value->is_number_integer() ||
                (value->is_number_unsigned() &&
                 value->get<std::uint64_t>() >
                     static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
                return wrong("an integer");
            p.value = value->get<std::int64_t>();
            return true;
        case PropertyType::Float:
            // Integers pass as well, so a float property written as 3 reads as 3.0.
            if (!value->is_number()) return wrong("a number");
            p.value = value->get<double>();
            return true;
        case PropertyType::Bool:
            if (!value->is_boolean()) return wrong("true or false");
            p.value = value->get<bool>();
            return true;
        case PropertyType::Color: {
            Color c;
            if (!value->is_string() || !ParseColor(value->get_ref<const std::string&>(), c))
                return wrong("a colour \"#AARRGGBB\"");
            p.value = c;
            return true;
        }
        case PropertyType::File: {
            if (!value->is_string()) return wrong("a file path string");
            FilePath file;
            file.written = value->get<std::string>();
            // An empty path means no file was chosen; it is accepted and not resolved. Otherwise
            // both the written text and the resolved path are kept.
            if (!file.written.empty()) {
                // Relative paths start from the document that holds the property, which need not
                // be the map.
                const ContentPathResult resolved = ResolveContentPath(doc.contentPath, file.written);
                if (!resolved.Ok()) {
                    r.Error("value", prefix + " " + Quote(file.written) + ": " + resolved.error);
                    return false;
                }
                file.contentPath = resolved.path;
            }
            p.value = std::move(file);
            return true;
        }
        case PropertyType::Object: {
            // The bound makes the cast to int lossless. Whether an object with this id exists is
            // not checked here.
            if (!value->is_number_unsigned() || value->get<std::uint64_t>() > 0x7FFFFFFFu)
                return wrong("an object id");
            p.value = ObjectRef{static_cast<int>(value->get<std::uint64_t>())};
            return true;
        }
        case PropertyType::Class: {
            if (!value->is_object()) return wrong("an object of member values");
            std::vector<Property> members;
            if (!ReadClassMembers(doc, *value, r.At().Child("value"), 1, members)) return false;
            p.value = std::move(members);
            return true;
        }
    }
    // Each case above returns, so this is reached just for a type that has no case.
    return false;
}

// The first match wins when a name occurs twice. `index` counts in the list of accepted properties
// and is written only on a match.
const Property* FindWithIndex(const Properties& props, std::string_view name, std::size_t& index) {
    for (std::size_t i = 0; i < props.items.size(); ++i) {
        if (props.items[i].name == name) {
            index = i;
            return &props.items[i];
        }
    }
    return nullptr;
}

// Index of the property in the JSON array, for the error's pointer (skipped entries shift it).
std::size_t JsonIndexOf(const Json& owner, std::string_view name, std::size_t fallback) {
    // Example: if entry 0 was skipped as malformed, the property at items[0] is entry 1 in the
    // file, and the error should point at 1. Without a match the caller's own index is used.
    const auto it = owner.find("properties");
    if (it == owner.end() || !it->is_array()) return fallback;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        if (entry.is_object()) {
            const auto n = entry.find("name");
            if (n != entry.end() && n->is_string() && n->get_ref<const std::string&>() == name) return i;
        }
    }
    return fallback;
}

}  // namespace

// On false the error has already been reported, so callers need not add one.
bool ParseJson(std::string_view text, const Document& doc, Json& out) {
    // False here is not yet a failure; it hands the text to the parser below.
    if (text::FastParseJson(text, out, true)) return true;
    // Whatever the fast reader leaves alone, errors included, nlohmann reads and words as always.
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        // Syntax errors and numbers too large for a double both land here.
        doc.FileError("not valid JSON: " + text::JsonErrorText(e.what()));
    }
    return false;
}

// Entries that fail are reported and skipped, so `out` can hold fewer items than the file, at
// shifted positions. A missing "properties" member is normal and leaves `out` as it was.
void ReadProperties(const Document& doc, const Json& owner, const Where& ownerWhere, Properties& out) {
    const ObjectReader r(doc, owner, ownerWhere);
    const Json* list = r.Find("properties");
    if (list == nullptr) return;
    if (list->is_object()) {
        r.Error("properties",
                "\"properties\" is in the pre-1.2 object form; open and save the file in Tiled 1.2 or later");
        return;
    }
    if (!list->is_array()) {
        r.Error("properties", "\"properties\" must be an array, not " + Describe(*list));
        return;
    }
    const Where listWhere = ownerWhere.Child("properties");
    out.items.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const Where at = listWhere.At(i);
        if (!entry.is_object()) {
            doc.Error(at, "a property must be an object, not " + Describe(entry));
            continue;
        }
        const ObjectReader pr(doc, entry, at);
        Property p;
        if (!pr.String("name", p.name, ObjectReader::Need::Required)) continue;
        // An entry without "type" is a string property.
        std::string typeName = "string";
        // String returns false both for a missing member and for a wrong type. Asking Find first
        // separates them: missing keeps the default, while wrong has been reported and drops the
        // entry.
        if (pr.Find("type") != nullptr && !pr.String("type", typeName)) continue;
        if (typeName == "list") {
            pr.Error("type", "property " + Quote(p.name) + " is a list; list properties are not supported");
            continue;
        }
        if (!ParseType(typeName, p.type)) {
            pr.Error("type", "property " + Quote(p.name) + " has unknown type " + Quote(typeName) + "; use " +
                                 std::string(kTypeList));
            continue;
        }
        if (pr.Find("propertytype") != nullptr && !pr.String("propertytype", p.propertyType)) continue;
        // Stored only after the value has been read in full, so no half-filled property gets into
        // the list.
        if (!ReadValue(doc, pr, p)) continue;
        out.items.push_back(std::move(p));
    }
}

// Returns false both when the property is absent and when it has the wrong type, and `out` is
// unchanged in either case. Callers can therefore preset it with an inherited or default value.
bool SpecialBool(const Document& doc, const Json& owner, const Where& ownerWhere, const Properties& props,
                 std::string_view name, bool& out) {
    std::size_t index = 0;
    const Property* p = FindWithIndex(props, name, index);
    if (p == nullptr) return false;
    if (const auto v = p->AsBool()) {
        out = *v;
        return true;
    }
    // The position in the file is searched for here, on the error path, so valid properties do not
    // pay for it.
    doc.Error(ownerWhere.Child("properties").At(JsonIndexOf(owner, name, index)),
              "property " + Quote(name) + " must be a bool, not " + std::string(PropertyTypeName(p->type)));
    return false;
}

// Same contract as SpecialBool. `owner` must be the JSON that `props` was read from, or the
// reported position would not fit.
bool SpecialString(const Document& doc, const Json& owner, const Where& ownerWhere, const Properties& props,
                   std::string_view name, std::string& out) {
    std::size_t index = 0;
    const Property* p = FindWithIndex(props, name, index);
    if (p == nullptr) return false;
    if (const std::string* v = p->AsString()) {
        out = *v;
        return true;
    }
    doc.Error(ownerWhere.Child("properties").At(JsonIndexOf(owner, name, index)),
              "property " + Quote(name) + " must be a string, not " + std::string(PropertyTypeName(p->type)));
    return false;
}

// Resolves against the content path of the reader's own document, so the same text in a map and in
// a template may lead to different files. `out` is written on success alone.
bool ResolveIn(const ObjectReader& reader, std::string_view key, const std::string& written,
               std::string& out) {
    const ContentPathResult resolved = ResolveContentPath(reader.Doc().contentPath, written);
    if (!resolved.Ok()) {
        reader.Error(key, "\"" + std::string(key) + "\" " + Quote(written) + ": " + resolved.error);
        return false;
    }
    out = resolved.path;
    return true;
}

std::string LoadContext::DisplayName(const std::string& contentPath) const {
    // Must come first, because back() below needs a non-empty string.
    if (files.rootName.empty()) return contentPath;
    std::string out = files.rootName;
    // Adds a separator only if there is none: "assets" and "assets/" both turn "maps/a.json" into
    // "assets/maps/a.json".
    if (out.back() != '/' && out.back() != '\\') out += '/';
    return out + contentPath;
}

// Returns the parsed file for a path, reading it on first use. Callers must test `ok`, since a
// file that failed is returned as well.
const ParsedFile& LoadContext::Companion(const std::string& contentPath, const Document& fromDoc,
                                         const Where& from, std::string_view what) {
    // Creates an empty slot for a new path. The file itself is held by pointer, so references
    // handed out earlier stay valid as more companions are added.
    auto& slot = companions[contentPath];
    // Failures are remembered too, so a file that cannot be read is tried and reported once, at
    // the first place that asked for it.
    if (slot != nullptr) return *slot;
    slot = std::make_unique<ParsedFile>();
    slot->doc.contentPath = contentPath;
    slot->doc.displayName = DisplayName(contentPath);
    // Companions share the load's diagnostics, so their errors count towards the same limit.
    slot->doc.diagnostics = &diagnostics;
    std::optional<std::string> text;
    // Without a read callback the text stays unset and the file is treated as unreadable.
    if (files.read) text = files.read(contentPath);
    if (!text) {
        // Reported at the reference in the requesting file, since there is no companion content to
        // point into.
        fromDoc.Error(from, "cannot read " + std::string(what) + " " + Quote(slot->doc.displayName));
        return *slot;
    }
    slot->ok = ParseJson(*text, slot->doc, slot->json);
    // Valid JSON may still be an array or a number. Callers go on to read members, so anything but
    // an object is turned into a failure here.
    if (slot->ok && !slot->json.is_object()) {
        slot->doc.FileError("the file must hold a JSON object, not " + Describe(slot->json));
        slot->ok = false;
    }
    return *slot;
}

}  // namespace platform::tiled::detail
