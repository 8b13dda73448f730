/*
 * Reads typed values out of parsed JSON and records what is wrong and where. An ObjectReader looks
 * up a key, checks type and range, then either fills the caller's variable or sends a message
 * through its Document to a bounded Diagnostics list. A variable keeps its old value when the key
 * is missing or refused, so callers can set defaults first. Places are chains of Where nodes
 * linked by parent pointers, and their text is built only when an error is made; the parents must
 * therefore outlive their children.
 */
#include "platform/tiled/detail/json_reader.h"

#include <cmath>

#include "platform/text/fast_json.h"

namespace platform::tiled::detail {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The links run from the value up to the root, so they are collected first and then written in
// reverse. The root adds nothing: a chain of root, "layers", index 2 and "name" gives
// "/layers/2/name", and the root alone gives an empty string.
std::string Where::Pointer() const {
    std::vector<const Where*> chain;
    for (const Where* w = this; w != nullptr; w = w->parent)
        chain.push_back(w);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Where* w = *it;
        if (w->parent == nullptr) continue;
        out += '/';
        if (w->isIndex)
            out += std::to_string(w->index);
        else
            text::AppendPointerToken(out, w->key);
    }
    return out;
}

// Nodes without a label are left out, so the result can be empty even deep in the document.
// Document::Error then uses the pointer instead.
std::string Where::Place() const {
    std::vector<const Where*> chain;
    for (const Where* w = this; w != nullptr; w = w->parent)
        if (!w->label.empty()) chain.push_back(w);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += ' ';
        out += (*it)->label;
    }
    return out;
}

void Diagnostics::Add(LoadError error) {
    // Stops one entry short of the limit, which leaves room for the closing line that Finish adds.
    // Later errors are only counted.
    if (m_out.size() >= LoadResult::kMaxErrors - 1) {
        ++m_dropped;
        return;
    }
    m_out.push_back(std::move(error));
}

void Diagnostics::Finish() {
    if (m_dropped == 0) return;
    LoadError more;
    // The closing line belongs to no single error, so it takes the file of the last one kept.
    if (!m_out.empty()) more.file = m_out.back().file;
    more.message = "more errors follow; fix these first";
    m_out.push_back(std::move(more));
    // Clearing the count means that calling Finish again straight away adds no second closing
    // line.
    m_dropped = 0;
}

void Document::Error(const Where& where, std::string message) const {
    // A Document without diagnostics stays silent; the readers still return false or null.
    if (diagnostics == nullptr) return;
    LoadError error;
    error.file = displayName;
    error.pointer = where.Pointer();
    error.place = where.Place();
    if (error.place.empty()) error.place = error.pointer;
    error.message = std::move(message);
    diagnostics->Add(std::move(error));
}

void Document::FileError(std::string message) const {
    if (diagnostics == nullptr) return;
    LoadError error;
    error.file = displayName;
    error.message = std::move(message);
    diagnostics->Add(std::move(error));
}

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "string " + Quote(value.get_ref<const std::string&>());
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "integer " + value.dump();
        case Json::value_t::number_float:
            return "number " + value.dump();
        case Json::value_t::binary:
            // JSON text has no binary type, so packed tile ids are described as the array they
            // stand for.
            if (text::PackedTileIds(value).Packed()) return "an array";
            break;
        case Json::value_t::discarded:
            break;
    }
    return "an unknown value";
}

// The bounds are inclusive and compared as double, before narrowing. A value such as 1e300 is
// refused here and never reaches the cast to float, which could not hold it.
bool NumberInRange(const Json& value, float lo, float hi, float& out) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi)) return false;
    out = static_cast<float>(v);
    return true;
}

// Accepts six or eight hex digits, with or without '#', alpha first when there are eight.
// "#80FF0000" gives alpha 128/255 and full red. Empty text succeeds as the clear colour, and a
// failure leaves the output alone.
bool ParseColor(std::string_view text, Color& out) {
    if (text.empty()) {
        out = Color::Clear();
        return true;
    }
    if (text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    int bytes[4] = {255, 0, 0, 0};  // a, r, g, b
    // Six digits start at the red slot, so alpha keeps its preset 255.
    const int first = text.size() == 8 ? 0 : 1;
    for (int i = 0; i < static_cast<int>(text.size()) / 2; ++i) {
        const int hi = HexDigit(text[static_cast<std::size_t>(2 * i)]);
        const int lo = HexDigit(text[static_cast<std::size_t>(2 * i + 1)]);
        if (hi < 0 || lo < 0) return false;
        bytes[first + i] = hi * 16 + lo;
    }
    out = {static_cast<float>(bytes[1]) / 255.0f, static_cast<float>(bytes[2]) / 255.0f,
           static_cast<float>(bytes[3]) / 255.0f, static_cast<float>(bytes[0]) / 255.0f};
    return true;
}

// The pointer refers into the parsed document, not to a copy.
const Json* ObjectReader::Find(std::string_view key) const {
    const auto it = m_object.find(key);
    return it == m_object.end() ? nullptr : &*it;
}

// A missing optional key gives null without a message. A key whose value is JSON null does count
// as present, so the type check of the calling reader refuses it.
const Json* ObjectReader::Get(std::string_view key, Need need) const {
    const Json* value = Find(key);
    if (value == nullptr && need == Need::Required) Error(key, "\"" + std::string(key) + "\" is missing");
    return value;
}

void ObjectReader::Error(std::string_view key, std::string message) const {
    const Where child = m_where.Child(key);
    // An empty key puts the error on the object itself instead of on one of its members.
    m_doc.Error(key.empty() ? m_where : child, std::move(message));
}

// False means either an absent key or a refused value, so the result alone does not tell a caller
// that an error was recorded.
bool ObjectReader::Float(std::string_view key, float& out, Need need, float lo, float hi) const {
    const Json* value = Get(key, need);
    if (value == nullptr) return false;
    if (!value->is_number()) {
        Error(key, "\"" + std::string(key) + "\" must be a number, not " + Describe(*value));
        return false;
    }
    if (!NumberInRange(*value, lo, hi, out)) {
        Error(key, "\"" + std::string(key) + "\" is " + value->dump() + "; it must be between " +
                       Json(lo).dump() + " and " + Json(hi).dump());
        return false;
    }
    return true;
}

bool ObjectReader::Int(std::string_view key, int& out, Need need, int lo, int hi) const {
    const Json* value = Get(key, need);
    if (value == nullptr) return false;
    // The test is on how the number was written: 3.0 parses as a float and is refused, though its
    // value is whole.
    if (!value->is_number_integer()) {
        Error(key, "\"" + std::string(key) + "\" must be an integer, not " + Describe(*value));
        return false;
    }
    // Non-negative numbers parse as unsigned, negative ones as signed; compare each in its own type.
    bool inRange = false;
    if (value->is_number_unsigned()) {
        const std::uint64_t u = value->get<std::uint64_t>();
        // A negative lower bound would turn huge as unsigned, -1 becoming 18446744073709551615,
        // and refuse everything. A non-negative value passes such a bound anyway, so the test is
        // skipped for it.
        inRange = u <= static_cast<std::uint64_t>(hi) && (lo <= 0 || u >= static_cast<std::uint64_t>(lo));
    } else {
        const std::int64_t v = value->get<std::int64_t>();
        inRange = v >= lo && v <= hi;
    }
    if (!inRange) {
        Error(key, "\"" + std::string(key) + "\" is " + value->dump() + "; it must be between " +
                       std::to_string(lo) + " and " + std::to_string(hi));
        return false;
    }
    // Narrowing loses nothing here, because the value already lies between two int bounds.
    out = static_cast<int>(value->get<std::int64_t>());
    return true;
}

bool ObjectReader::Bool(std::string_view key, bool& out, Need need) const {
    const Json* value = Get(key, need);
    if (value == nullptr) return false;
    if (!value->is_boolean()) {
        Error(key, "\"" + std::string(key) + "\" must be true or false, not " + Describe(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool ObjectReader::String(std::string_view key, std::string& out, Need need) const {
    const Json* value = Get(key, need);
    if (value == nullptr) return false;
    if (!value->is_string()) {
        Error(key, "\"" + std::string(key) + "\" must be a string, not " + Describe(*value));
        return false;
    }
    out = value->get_ref<const std::string&>();
    return true;
}

// Null covers a missing key and a wrong type alike; an empty array is still returned as a valid
// pointer.
const Json* ObjectReader::Array(std::string_view key, Need need) const {
    const Json* value = Get(key, need);
    if (value == nullptr) return nullptr;
    if (!value->is_array()) {
        Error(key, "\"" + std::string(key) + "\" must be an array, not " + Describe(*value));
        return nullptr;
    }
    return value;
}

// An empty object passes, so the caller must check for the members it needs.
const Json* ObjectReader::Object(std::string_view key, Need need) const {
    const Json* value = Get(key, need);
    if (value == nullptr) return nullptr;
    if (!value->is_object()) {
        Error(key, "\"" + std::string(key) + "\" must be an object, not " + Describe(*value));
        return nullptr;
    }
    return value;
}

}  // namespace platform::tiled::detail
