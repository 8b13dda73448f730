#pragma once

#include <string>
#include <string_view>

namespace platform::tiled {

/// A reference resolved against the content root, or why it cannot be.
struct ContentPathResult {
    /// Normalised, '/'-separated, relative to the content root, never starting with '/' or "..".
    std::string path;
    /// Empty on success.
    std::string error;
    [[nodiscard]] bool Ok() const { return error.empty(); }
};

/// Resolves `reference` (as written in a map, tileset or template; '/' or '\' separated) relative to
/// the folder of `fromFile` (itself a content path). Absolute paths, drive letters, URLs, NUL bytes
/// and references whose ".." would leave the content root are refused, so nothing a map says can
/// read outside the content folder.
[[nodiscard]] ContentPathResult ResolveContentPath(std::string_view fromFile, std::string_view reference);

/// Normalises a content path on its own (as if referenced from a file at the root).
[[nodiscard]] ContentPathResult NormaliseContentPath(std::string_view path);

}  // namespace platform::tiled
