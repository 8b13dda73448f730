/*
 * Reads JSON by recursive descent in one forward pass and builds nlohmann values in place, giving
 * up with false at the first thing it will not handle. Document starts at the root; Value looks at
 * one byte and hands over to Object, Array, TileIds, String, Word or Number, which share the
 * cursor m_p and leave it just past what they read. A Role passed down with each value marks where
 * a layer's cells may be, and TileIds packs those into one binary value. PackedTileIds is the
 * reading side and checks the subtype before it exposes the bytes.
 */
#include "platform/text/fast_json.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::text {
namespace {

using Json = nlohmann::json;

// nlohmann's own parser keeps no limit; deeper input is left to it rather than to this stack.
constexpr int kMaxDepth = 200;

// What a value is to a Tiled map: only the cells of a layer are packed, never a "data" member
// of a property or a tileset.
enum class Role { Root, LayerList, Layer, TileIds, Other };

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Holds pointers into the caller's text, which must stay alive during the parse. A reader that
// returns false leaves the cursor and the output half done, so callers pass the false straight up
// and never try another reader at the same spot.
class Parser {
public:
    Parser(std::string_view text, FastJsonOptions options)
        : m_p(text.data()),
          m_end(text.data() + text.size()),
          m_pack(options.packTileIds),
          m_comments(options.comments) {}

    bool Document(Json& out) {
        // A byte-order mark is nlohmann's to accept or refuse.
        if (m_p != m_end && static_cast<unsigned char>(*m_p) == 0xEF) return false;
        SkipSpace();
        if (!Value(out, 0, Role::Root)) return false;
        SkipSpace();
        return m_p == m_end;
    }

private:
    void SkipSpace() {
        while (m_p != m_end && IsSpace(*m_p))
            ++m_p;
        if (m_comments) SkipComments();
    }

    // Comments and the space after them. A comment nlohmann would refuse (or one holding a NUL
    // byte, which ends a comment for nlohmann) is left in place: '/' starts no token, so the
    // document is declined there and nlohmann words the error.
    void SkipComments() {
        while (m_end - m_p >= 2 && m_p[0] == '/') {
            const char* p = m_p + 2;
            if (m_p[1] == '/') {
                while (p != m_end && *p != '\n' && *p != '\r' && *p != '\0')
                    ++p;
                if (p != m_end && *p == '\0') return;
            } else if (m_p[1] == '*') {
                for (;;) {
                    if (p == m_end || *p == '\0') return;
                    if (*p == '*' && m_end - p >= 2 && p[1] == '/') break;
                    ++p;
                }
                p += 2;
            } else {
                return;
            }
            m_p = p;
            while (m_p != m_end && IsSpace(*m_p))
                ++m_p;
        }
    }

    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(m_end - m_p) < word.size() ||
            std::memcmp(m_p, word.data(), word.size()) != 0)
            return false;
        m_p += word.size();
        return true;
    }

    // Expects space to be skipped already and dispatches on one byte, which is enough to settle
    // the type of a JSON value. Containers get depth + 1, so the root container is level 1 and the
    // 201st nested one is declined.
    bool Value(Json& out, int depth, Role role) {
        if (m_p == m_end) return false;
        switch (*m_p) {
            case '{':
                return Object(out, depth + 1, role);
            case '[':
                // The role matters only for an array: a layer whose "data" is a string goes to the
                // string case and stays a string.
                if (role == Role::TileIds) return TileIds(out, depth + 1);
                return Array(out, depth + 1, role == Role::LayerList ? Role::Layer : Role::Other);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                if (!Word("true")) return false;
                out = true;
                return true;
            case 'f':
                if (!Word("false")) return false;
                out = false;
                return true;
            case 'n':
                if (!Word("null")) return false;
                out = nullptr;
                return true;
            default:
                return Number(out);
        }
    }

    // `role` is the object's own: the map (Root), a layer, or anything else.
    bool Object(Json& out, int depth, Role role) {
        if (depth > kMaxDepth) return false;
        ++m_p;
        out = Json(Json::value_t::object);
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            return true;
        }
        std::string key;
        for (;;) {
            SkipSpace();
            if (m_p == m_end || *m_p != '"') return false;
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (m_p == m_end || *m_p != ':') return false;
            ++m_p;
            SkipSpace();
            Role member = Role::Other;
            // "layers" is followed inside a layer too, so cells in nested layer lists still reach
            // TileIds. A "data" member of the root itself is not packed.
            if ((role == Role::Root || role == Role::Layer) && key == "layers")
                member = Role::LayerList;
            else if (role == Role::Layer && m_pack && key == "data")
                member = Role::TileIds;
            // A repeated key keeps its last value, as nlohmann's parser does.
            if (!Value(members[key], depth, member)) return false;
            SkipSpace();
            if (m_p == m_end) return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != '}') return false;
            ++m_p;
            return true;
        }
    }

    bool Array(Json& out, int depth, Role elements) {
        if (depth > kMaxDepth) return false;
        ++m_p;
        out = Json(Json::value_t::array);
        auto& items = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        return Elements(items, depth, elements);
    }

    // From the start of an element to the closing bracket.
    bool Elements(Json::array_t& items, int depth, Role role) {
        for (;;) {
            SkipSpace();
            // The new element is filled through a reference into the vector. Nested parsing adds
            // to other containers only, so this vector cannot grow while that reference is in use.
            items.emplace_back();
            if (!Value(items.back(), depth, role)) return false;
            SkipSpace();
            if (m_p == m_end) return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != ']') return false;
            ++m_p;
            return true;
        }
    }

    // Reads ids into m_ids and packs them at the closing bracket. The first element that is not an
    // id ends the packing: for [1, 2, -3] the 1 and 2 become unsigned values and Elements goes on
    // from -3, giving an ordinary array. An empty array also stays ordinary, so packed data holds
    // at least one id.
    bool TileIds(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++m_p;
        SkipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            out = Json(Json::value_t::array);
            return true;
        }
        // The cells are most of a big map's bytes: read them with the cursor in a register, into
        // one buffer kept across layers, taking "id," as one step.
        std::vector<std::uint32_t>& ids = m_ids;
        ids.clear();
        // m_p is stale while p runs. It is brought up to date before SkipSpace, Elements or the
        // successful return needs it, and p is reloaded after SkipSpace.
        const char* p = m_p;
        const char* const end = m_end;
        for (;;) {
            // At an element, space and comments before it skipped.
            const char* const start = p;
            std::uint64_t v = 0;
            // Unsigned subtraction makes a byte below '0' wrap to a huge number, so the single
            // test digit <= 9 covers both sides. The 10 stands for the end of input.
            unsigned digit = p != end ? static_cast<unsigned char>(*p) - unsigned{'0'} : 10u;
            if (digit == 0) {
                ++p;
            } else {
                // Takes at most 11 digits, so v cannot overflow 64 bits. The largest id,
                // 4294967295, has 10; eleven digits without a leading zero make at least
                // 10000000000 and fail the range test below.
                while (digit <= 9 && p - start <= 10) {
                    v = v * 10 + digit;
                    ++p;
                    digit = p != end ? static_cast<unsigned char>(*p) - unsigned{'0'} : 10u;
                }
            }
            const char next = p != end ? *p : '\0';
            if (p == start || v > 0xFFFFFFFFu || IsDigit(next) || next == '.' || next == 'e' || next == 'E') {
                // Not a tile id (a sign, a fraction, a string...): what came before becomes ordinary
                // values and the rest reads as any array, so the loader sees and names it.
                m_p = start;
                out = Json(Json::value_t::array);
                auto& items = out.get_ref<Json::array_t&>();
                items.reserve(ids.size() + 1);
                for (const std::uint32_t id : ids)
                    items.emplace_back(static_cast<std::uint64_t>(id));
                return Elements(items, depth, Role::Other);
            }
            ids.push_back(static_cast<std::uint32_t>(v));
            if (next != ',') {
                m_p = p;
                SkipSpace();
                p = m_p;
                if (p == end) return false;
                if (*p == ']') {
                    ++p;
                    break;
                }
                if (*p != ',') return false;
            }
            // Commonly one space, or none, before the next id.
            ++p;
            if (p != end && *p == ' ') ++p;
            // Line breaks, further spaces and comments take the slower way through SkipSpace.
            // After a trailing comma the bracket is no digit, so Elements meets it and declines.
            if (p == end || !IsDigit(*p)) {
                m_p = p;
                SkipSpace();
                p = m_p;
            }
        }
        m_p = p;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(ids.data());
        // The ids are copied out as raw bytes, 8 of them for [1, 2], which leaves the buffer free
        // for the next layer.
        out = Json::binary(Json::binary_t::container_type(bytes, bytes + ids.size() * sizeof(std::uint32_t)),
                           kPackedTileIds);
        return true;
    }

    // Walks the JSON grammar first and converts afterwards, so a bare minus or "1." is declined
    // here. After a leading 0 the integer part ends: in 01 the caller finds the 1 where it wants a
    // comma, a bracket or the end.
    bool Number(Json& out) {
        const char* start = m_p;
        const bool negative = *m_p == '-';
        if (negative) ++m_p;
        if (m_p == m_end || !IsDigit(*m_p)) return false;
        if (*m_p == '0') {
            ++m_p;
        } else {
            while (m_p != m_end && IsDigit(*m_p))
                ++m_p;
        }
        bool integer = true;
        if (m_p != m_end && *m_p == '.') {
            integer = false;
            ++m_p;
            if (m_p == m_end || !IsDigit(*m_p)) return false;
            while (m_p != m_end && IsDigit(*m_p))
                ++m_p;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            integer = false;
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (m_p == m_end || !IsDigit(*m_p)) return false;
            while (m_p != m_end && IsDigit(*m_p))
                ++m_p;
        }
        if (integer) {
            const char* digits = start + (negative ? 1 : 0);
            // Eighteen digits fit both signed and unsigned 64-bit integers, so neither the sum
            // below nor its negation can overflow.
            if (m_p - digits > 18) return false;  // nlohmann decides where these overflow
            std::uint64_t v = 0;
            for (const char* d = digits; d != m_p; ++d)
                v = v * 10 + static_cast<std::uint64_t>(*d - '0');
            // nlohmann keeps a leading minus signed, even on zero.
            if (negative)
                out = -static_cast<std::int64_t>(v);
            else
                out = v;
            return true;
        }
        double v = 0.0;
        const auto [end, error] = std::from_chars(start, m_p, v);
        if (error != std::errc() || end != m_p || !std::isfinite(v)) return false;
        out = v;
        return true;
    }

    // `run` marks the start of the bytes not yet copied. For a\tb the "a" is appended at the
    // backslash, Escape adds the tab, and the "b" follows at the closing quote, so plain stretches
    // are copied in one go. Text is appended to `out`, so a reused string must be cleared first,
    // as Object does with its key.
    bool String(std::string& out) {
        ++m_p;
        const char* run = m_p;
        for (;;) {
            if (m_p == m_end) return false;
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out.append(run, m_p);
                ++m_p;
                return true;
            }
            if (c == '\\') {
                out.append(run, m_p);
                if (!Escape(out)) return false;
                run = m_p;
            } else if (c < 0x20) {
                return false;
            } else if (c >= 0x80) {
                if (!Utf8()) return false;
            } else {
                ++m_p;
            }
        }
    }

    bool Escape(std::string& out) {
        if (m_end - m_p < 2) return false;
        char c = 0;
        switch (m_p[1]) {
            case '"':
            case '\\':
            case '/':
                c = m_p[1];
                break;
            case 'b':
                c = '\b';
                break;
            case 'f':
                c = '\f';
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            default:
                return false;  // "\u" (surrogate pairs and all) is nlohmann's
        }
        out += c;
        m_p += 2;
        return true;
    }

    // One UTF-8 sequence as nlohmann accepts it (no overlong forms, no surrogates, at most U+10FFFF).
    bool Utf8() {
        // Reads past the end give 0, which no tail range admits, so a sequence cut off by the end
        // of input is declined without touching memory beyond it.
        const auto at = [this](std::ptrdiff_t i) {
            return m_end - m_p > i ? static_cast<unsigned char>(m_p[i]) : 0u;
        };
        const unsigned lead = at(0);
        auto tail = [](unsigned b, unsigned lo = 0x80, unsigned hi = 0xBF) { return b >= lo && b <= hi; };
        int length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = tail(at(1)) ? 2 : 0;
        } else if (lead == 0xE0) {
            // The lead byte narrows the second one. E0 needs at least A0, as E0 80 80 would be
            // overlong; ED stops at 9F, as ED A0 80 is the surrogate U+D800; F4 stops at 8F, as F4
            // 90 80 80 would be U+110000.
            length = tail(at(1), 0xA0) && tail(at(2)) ? 3 : 0;
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            length = tail(at(1)) && tail(at(2)) ? 3 : 0;
        } else if (lead == 0xED) {
            length = tail(at(1), 0x80, 0x9F) && tail(at(2)) ? 3 : 0;
        } else if (lead == 0xF0) {
            length = tail(at(1), 0x90) && tail(at(2)) && tail(at(3)) ? 4 : 0;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            length = tail(at(1)) && tail(at(2)) && tail(at(3)) ? 4 : 0;
        } else if (lead == 0xF4) {
            length = tail(at(1), 0x80, 0x8F) && tail(at(2)) && tail(at(3)) ? 4 : 0;
        }
        if (length == 0) return false;
        m_p += length;
        return true;
    }

    const char* m_p;
    const char* m_end;
    bool m_pack;
    bool m_comments;
    std::vector<std::uint32_t> m_ids;
};

}  // namespace

bool FastParseJson(std::string_view text, nlohmann::json& out, FastJsonOptions options) {
    return Parser(text, options).Document(out);
}

bool FastParseJson(std::string_view text, nlohmann::json& out, bool packTileIds) {
    return FastParseJson(text, out, FastJsonOptions{.packTileIds = packTileIds});
}

// Borrows the bytes of `value`, which must outlive this view and stay unchanged. The subtype test
// keeps other binary data out, and an early return leaves the default null pointer and zero count.
PackedTileIds::PackedTileIds(const nlohmann::json& value) {
    if (!value.is_binary()) return;
    const nlohmann::json::binary_t& binary = value.get_binary();
    if (!binary.has_subtype() || binary.subtype() != kPackedTileIds || binary.size() % 4 != 0) return;
    m_bytes = binary.data();
    m_count = binary.size() / 4;
}

// Copies with memcpy because the storage is a byte array with no promised alignment for 32-bit
// reads. `i` is not checked and must be below Count().
std::uint32_t PackedTileIds::operator[](std::size_t i) const {
    std::uint32_t id = 0;
    std::memcpy(&id, m_bytes + i * sizeof id, sizeof id);
    return id;
}

void PackedTileIds::CopyTo(std::uint32_t* out) const {
    // An unpacked view has a null m_bytes, which memcpy must not be given even for zero bytes.
    if (m_count > 0) std::memcpy(out, m_bytes, m_count * sizeof *out);
}

}  // namespace platform::text
