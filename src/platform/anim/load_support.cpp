/*
 * Supplies the error collector, typed JSON readers and name index that the parameter and state
 * loaders are built on. The readers share one contract: they return true only after writing the
 * output, and otherwise leave it untouched, so a caller can preset a default. An absent key is an
 * error only when it is required, while a value of the wrong type is reported either way.
 * Diagnostics::Finish belongs after the last Error call, since it writes the summary of what did
 * not fit.
 */
#include "platform/anim/load_support.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/closest_name.h"

namespace platform::anim_detail {

// With kMaxErrors at 50, the first 49 errors are stored and later ones only counted. For 52
// errors, Finish adds "... and 3 more errors" as the 50th entry.
void Diagnostics::Error(const std::string& pointer, std::string message) {
    // The last slot is kept for the "more" line.
    if (m_out.size() >= AnimLoadResult::kMaxErrors - 1) {
        ++m_dropped;
        return;
    }
    m_out.push_back({m_file, pointer, std::move(message)});
}

void Diagnostics::Finish() {
    if (m_dropped == 0) return;
    m_out.push_back({m_file, "", "... and " + std::to_string(m_dropped) + " more errors"});
}

// Extends a pointer by an object key; At does the same with an array index. Together they turn
// "/states" into "/states/3" and then "/states/3/name".
std::string Child(const std::string& pointer, std::string_view key) {
    return text::JsonPointer(pointer, key);
}

std::string At(const std::string& pointer, std::size_t index) {
    return text::JsonPointer(pointer, index);
}

// Strings and numbers are shown with their value, objects and arrays only by kind, which keeps
// messages short.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "the string " + Quote(value.get_ref<const std::string&>());
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        default:
            return "a value of another kind";
    }
}

std::string Suggest(std::string_view word, const std::vector<std::string>& candidates) {
    // Names longer than any a designer types are not worth the quadratic comparison.
    constexpr std::size_t kLongest = 100;
    if (word.size() > kLongest) return {};
    // The allowed distance grows with the word: 1 for up to five letters, 2 from six on. So "flot"
    // may differ by 1 from a candidate, which stops short words from matching unrelated ones.
    const int limit = std::max(1, std::min(2, static_cast<int>(word.size() / 3)));
    const text::Closest closest = text::ClosestName(word, candidates, kLongest);
    if (!closest.name || closest.distance > limit) return {};
    return " (did you mean " + Quote(*closest.name) + "?)";
}

// Null means that the key is absent or `object` is not an object. A key whose value is JSON null
// still gives a pointer, so the readers report it as a wrong type. The result points into `object`
// and is valid only as long as that is.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void CheckKeys(Diagnostics& d, const Json& object, const std::string& pointer,
               std::initializer_list<std::string_view> allowed) {
    if (!object.is_object()) return;
    std::vector<std::string> names(allowed.begin(), allowed.end());
    for (const auto& [key, value] : object.items()) {
        // "comment" is accepted in every object, so authors can leave notes in a format that has
        // no comments.
        if (key == "comment" || std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        std::string list;
        for (std::string_view a : allowed)
            list += (list.empty() ? "" : ", ") + Quote(a);
        d.Error(Child(pointer, key), "unknown key" + Suggest(key, names) + "; expected one of " + list);
    }
}

namespace {

const Json* Required(Diagnostics& d, const Json& object, const std::string& pointer, std::string_view key,
                     bool required, const char* what) {
    const Json* v = Member(object, key);
    if (!v && required) d.Error(Child(pointer, key), std::string("missing; expected ") + what);
    return v;
}

}  // namespace

bool ReadString(Diagnostics& d, const Json& object, const std::string& pointer, std::string_view key,
                std::string& out, bool required) {
    const Json* v = Required(d, object, pointer, key, required, "a string");
    if (!v) return false;
    if (!v->is_string()) {
        d.Error(Child(pointer, key), "expected a string, found " + Describe(*v));
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool ReadNumber(Diagnostics& d, const Json& object, const std::string& pointer, std::string_view key,
                float& out, bool required) {
    const Json* v = Required(d, object, pointer, key, required, "a number");
    if (!v) return false;
    if (!v->is_number()) {
        d.Error(Child(pointer, key), "expected a number, found " + Describe(*v));
        return false;
    }
    // Checked as a double before narrowing. The limit of 1e30 lies well inside the float range, so
    // the cast below cannot overflow.
    const double x = v->get<double>();
    if (!std::isfinite(x) || std::fabs(x) > 1e30) {
        d.Error(Child(pointer, key), "the number " + v->dump() + " is out of range");
        return false;
    }
    out = static_cast<float>(x);
    return true;
}

bool AsInt(const Json& value, int& out) {
    if (value.is_number_integer()) {
        const auto x = value.get<std::int64_t>();
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(x);
        return true;
    }
    if (value.is_number_unsigned()) {
        const auto x = value.get<std::uint64_t>();
        if (x > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(x);
        return true;
    }
    // Numbers with a fraction or exponent end here, even 3.0, because the JSON library stores them
    // as floats.
    return false;
}

bool ReadInt(Diagnostics& d, const Json& object, const std::string& pointer, std::string_view key, int& out,
             bool required) {
    const Json* v = Required(d, object, pointer, key, required, "a whole number");
    if (!v) return false;
    if (!AsInt(*v, out)) {
        d.Error(Child(pointer, key), "expected a whole number in the int range, found " + Describe(*v));
        return false;
    }
    return true;
}

bool ReadBool(Diagnostics& d, const Json& object, const std::string& pointer, std::string_view key, bool& out,
              bool required) {
    const Json* v = Required(d, object, pointer, key, required, "true or false");
    if (!v) return false;
    if (!v->is_boolean()) {
        d.Error(Child(pointer, key), "expected true or false, found " + Describe(*v));
        return false;
    }
    out = v->get<bool>();
    return true;
}

// Every call takes the next position, including those with an empty name, which can't be found.
// For a duplicate, emplace keeps the first entry, so Find returns the earliest position.
void NameList::Add(std::string name, std::string pointer) {
    if (!name.empty()) m_byName.emplace(name, static_cast<int>(names.size()));
    names.push_back(std::move(name));
    pointers.push_back(std::move(pointer));
}

// The position of the first entry with this name, or -1 if there is none.
int NameList::Find(std::string_view name) const {
    if (name.empty()) return -1;
    const auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? -1 : it->second;
}

// For suggestions only: empty names are left out, so positions here do not match those from Find.
std::vector<std::string> NameList::Known() const {
    std::vector<std::string> out;
    for (const std::string& n : names) {
        if (!n.empty()) out.push_back(n);
    }
    return out;
}

}  // namespace platform::anim_detail
