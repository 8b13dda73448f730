#include "platform/anim/load_support.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace platform::anim_detail {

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

std::string Child(const std::string& pointer, std::string_view key) {
    std::string out = pointer;
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string At(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string Quote(std::string_view text) {
    constexpr std::size_t kMax = 60;
    std::string out = "\"";
    out += text.size() > kMax ? std::string(text.substr(0, kMax)) + "..." : std::string(text);
    out += '"';
    return out;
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

namespace {

// Optimal string alignment distance, case-insensitive: typing slips (a swapped pair, a missing or
// extra letter) count as one edit each.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    const std::size_t w = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * w);
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i * w] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
            std::size_t best =
                std::min({d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1, d[(i - 1) * w + j - 1] + cost});
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                best = std::min(best, d[(i - 2) * w + j - 2] + 1);
            d[i * w + j] = best;
        }
    }
    return d[a.size() * w + b.size()];
}

}  // namespace

std::string Suggest(std::string_view word, const std::vector<std::string>& candidates) {
    if (word.size() > 100) return {};
    const std::size_t limit = std::max<std::size_t>(1, std::min<std::size_t>(2, word.size() / 3));
    const std::string* best = nullptr;
    std::size_t bestDistance = limit + 1;
    for (const std::string& c : candidates) {
        if (c.size() > 100) continue;
        const std::size_t d = EditDistance(word, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    return best ? " (did you mean " + Quote(*best) + "?)" : std::string();
}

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

void NameList::Add(std::string name, std::string pointer) {
    if (!name.empty()) m_byName.emplace(name, static_cast<int>(names.size()));
    names.push_back(std::move(name));
    pointers.push_back(std::move(pointer));
}

int NameList::Find(std::string_view name) const {
    if (name.empty()) return -1;
    const auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? -1 : it->second;
}

std::vector<std::string> NameList::Known() const {
    std::vector<std::string> out;
    for (const std::string& n : names) {
        if (!n.empty()) out.push_back(n);
    }
    return out;
}

}  // namespace platform::anim_detail
