#pragma once

// Shared by the controller loader's files; not part of the room's API.

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/load_controller.h"
#include "platform/text/error_text.h"

namespace platform::anim_detail {

using Json = nlohmann::json;

/// Collects the errors of one load, bounded so that a hostile file cannot flood memory or time.
class Diagnostics final {
public:
    Diagnostics(std::string file, std::vector<AnimLoadError>& out) : m_file(std::move(file)), m_out(out) {}
    void Error(const std::string& pointer, std::string message);
    [[nodiscard]] const std::string& File() const { return m_file; }
    [[nodiscard]] std::size_t Count() const { return m_out.size() + m_dropped; }
    /// Appends the "... more" line when errors were dropped. Call once, at the end.
    void Finish();

private:
    std::string m_file;
    std::vector<AnimLoadError>& m_out;
    std::size_t m_dropped = 0;
};

/// JSON pointers, escaped as RFC 6901 asks ("~0", "~1").
[[nodiscard]] std::string Child(const std::string& pointer, std::string_view key);
[[nodiscard]] std::string At(const std::string& pointer, std::size_t index);

/// "a string", "the number 3.5", "an array", ... for messages.
[[nodiscard]] std::string Describe(const Json& value);
using text::Quote;
/// " (did you mean "x"?)" for the closest candidate within a small edit distance, else "".
[[nodiscard]] std::string Suggest(std::string_view word, const std::vector<std::string>& candidates);

/// Reports every member of `object` that is not in `allowed` ("comment" is always allowed).
void CheckKeys(Diagnostics& d, const Json& object, const std::string& pointer,
               std::initializer_list<std::string_view> allowed);

/// The member, or null.
[[nodiscard]] const Json* Member(const Json& object, std::string_view key);

// Typed members. Each returns true when the member is present and valid; otherwise it leaves `out`
// alone (so a preset default stands) and returns false, reporting missing required members and
// values of the wrong type.
bool ReadString(Diagnostics& d, const Json& object, const std::string& pointer, std::string_view key,
                std::string& out, bool required);
bool ReadNumber(Diagnostics& d, const Json& object, const std::string& pointer, std::string_view key,
                float& out, bool required);
bool ReadInt(Diagnostics& d, const Json& object, const std::string& pointer, std::string_view key, int& out,
             bool required);
bool ReadBool(Diagnostics& d, const Json& object, const std::string& pointer, std::string_view key, bool& out,
              bool required);

/// The value as an int when it is a whole number in range.
[[nodiscard]] bool AsInt(const Json& value, int& out);

/// Names seen so far in one list, for duplicates and lookups while loading.
struct NameList {
    std::vector<std::string> names;     // index = position in the file's list ("" for a bad entry)
    std::vector<std::string> pointers;  // where each was defined
    /// Appends an entry; a repeated name keeps mapping to its first position.
    void Add(std::string name, std::string pointer);
    /// Position of the first entry with that name, or -1.
    [[nodiscard]] int Find(std::string_view name) const;
    /// Non-empty names only, for suggestions.
    [[nodiscard]] std::vector<std::string> Known() const;

private:
    std::unordered_map<std::string, int> m_byName;
};

}  // namespace platform::anim_detail

namespace platform::anim_detail {

// The loader's passes (load_controller.cpp, load_states.cpp).

/// Fills `out.parameters` and `names` from the "parameters" list.
void LoadParameters(Diagnostics& d, const Json& list, const std::string& pointer,
                    AnimatorControllerAsset& out, NameList& names);
/// Records every state's name (before any transition is read, so they may point forward).
void CollectStateNames(Diagnostics& d, const Json& list, const std::string& pointer, NameList& names);
/// Fills `out.states`: clips, events and their own transitions.
void LoadStates(Diagnostics& d, const Json& list, const std::string& pointer, const NameList& parameters,
                const NameList& states, AnimatorControllerAsset& out);
/// Fills `out.anyState`.
void LoadAnyState(Diagnostics& d, const Json& list, const std::string& pointer, const NameList& parameters,
                  const NameList& states, AnimatorControllerAsset& out);

}  // namespace platform::anim_detail
