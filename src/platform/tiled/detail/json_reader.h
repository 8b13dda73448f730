#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/text/error_text.h"
#include "platform/tiled/load_map.h"

namespace platform::tiled::detail {

using Json = nlohmann::json;

/// A position in a JSON document. Nodes live on the stack while the loader walks down; the JSON
/// pointer and the designer-facing place are only spelled out when an error is reported, so a
/// clean load pays nothing for them.
struct Where {
    const Where* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;
    /// Set on layers, objects, tilesets and tiles: `layer "Ground"`, `object 57 "Coin"`.
    std::string label;

    [[nodiscard]] Where Child(std::string_view childKey) const {
        Where w;
        w.parent = this;
        w.key = childKey;
        return w;
    }
    [[nodiscard]] Where At(std::size_t i) const {
        Where w;
        w.parent = this;
        w.index = i;
        w.isIndex = true;
        return w;
    }
    [[nodiscard]] std::string Pointer() const;
    /// The labels from the root down, space-separated; empty when no node has one.
    [[nodiscard]] std::string Place() const;
};

/// Collects errors for one load, bounded so a hostile file cannot flood memory or time.
class Diagnostics final {
public:
    explicit Diagnostics(std::vector<LoadError>& out) : m_out(out) {}
    void Add(LoadError error);
    [[nodiscard]] bool Full() const { return m_dropped > 0 || m_out.size() >= LoadResult::kMaxErrors; }
    [[nodiscard]] std::size_t Count() const { return m_out.size() + m_dropped; }
    /// Appends the "... more" line when errors were dropped. Call once, at the end.
    void Finish();

private:
    std::vector<LoadError>& m_out;
    std::size_t m_dropped = 0;
};

/// One JSON file being read: its names and where its errors go.
struct Document {
    std::string contentPath;
    std::string displayName;
    Diagnostics* diagnostics = nullptr;

    void Error(const Where& where, std::string message) const;
    /// For problems that are not about one value (syntax errors).
    void FileError(std::string message) const;
};

/// "string \"abc\"", "number 3.5", "array", ... for error messages.
[[nodiscard]] std::string Describe(const Json& value);
using text::Quote;

/// Typed access to the members of one JSON object. Each read returns true when the member is present
/// and valid; otherwise it leaves `out` alone (so a pre-set default stands) and returns false,
/// reporting an error if the member was required or had the wrong type or range.
class ObjectReader final {
public:
    ObjectReader(const Document& doc, const Json& object, const Where& where)
        : m_doc(doc), m_object(object), m_where(where) {}

    enum class Need { Optional, Required };

    [[nodiscard]] const Json* Find(std::string_view key) const;
    bool Float(std::string_view key, float& out, Need need = Need::Optional, float lo = -1e7f,
               float hi = 1e7f) const;
    bool Int(std::string_view key, int& out, Need need = Need::Optional, int lo = -1000000000,
             int hi = 1000000000) const;
    bool Bool(std::string_view key, bool& out, Need need = Need::Optional) const;
    bool String(std::string_view key, std::string& out, Need need = Need::Optional) const;
    /// The member if it is an array; reports a wrong type (or a missing required one) otherwise.
    [[nodiscard]] const Json* Array(std::string_view key, Need need = Need::Optional) const;
    [[nodiscard]] const Json* Object(std::string_view key, Need need = Need::Optional) const;

    void Error(std::string_view key, std::string message) const;
    [[nodiscard]] const Document& Doc() const { return m_doc; }
    [[nodiscard]] const Where& At() const { return m_where; }

private:
    [[nodiscard]] const Json* Get(std::string_view key, Need need) const;

    const Document& m_doc;
    const Json& m_object;
    const Where& m_where;
};

/// Reads a JSON number as a float in [lo, hi]; false (and no error) when it is not one.
[[nodiscard]] bool NumberInRange(const Json& value, float lo, float hi, float& out);

/// Parses "#RRGGBB" or "#AARRGGBB" (the '#' optional); "" is transparent black, Tiled's unset colour.
[[nodiscard]] bool ParseColor(std::string_view text, Color& out);

}  // namespace platform::tiled::detail
