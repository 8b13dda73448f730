#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tiled/tiled_map.h"

namespace platform::tiled {

/// One problem in a map or in a file it uses.
struct LoadError {
    /// The file, as the content root name plus its content path ("content/resources/a.tmj").
    std::string file;
    /// JSON pointer to the offending value ("/layers/3/objects/7/x"); empty for syntax errors.
    std::string pointer;
    /// Where a designer finds it in Tiled (`layer "Objects" object 57 "Coin"`, `tileset "ground" tile
    /// 4`), or the JSON pointer when the value is outside any layer, object or tileset.
    std::string place;
    std::string message;

    /// "file: place: message" (or "file: message" when there is no place).
    [[nodiscard]] std::string ToString() const;
};

/// Where a map's companion files (external tilesets, object templates) come from.
struct ContentFiles {
    /// How errors name the content root: "content" gives "content/resources/...".
    std::string rootName = "content";
    /// Reads a whole file by its normalised content path ("resources/tiles/ground.tsj"), or returns
    /// nothing when it cannot. Only called with paths that stay inside the content root. May be
    /// empty: every external file is then missing.
    std::function<std::optional<std::string>(const std::string& contentPath)> read;
};

struct LoadResult {
    /// Present exactly when `errors` is empty.
    std::optional<TiledMap> map;
    /// At most `kMaxErrors` entries; when the load stopped early the last one says so.
    std::vector<LoadError> errors;

    static constexpr std::size_t kMaxErrors = 50;

    [[nodiscard]] bool Ok() const { return map.has_value(); }
    /// Every error's ToString(), one per line.
    [[nodiscard]] std::string ErrorText() const;
};

/// Parses the `.tmj` text of the map at `mapPath` (a content path such as
/// "resources/LevelMap/Level 1.tmj"; tileset and template sources resolve against its folder). Never
/// throws; any input, however broken, gives a map or errors.
[[nodiscard]] LoadResult LoadMap(std::string_view text, std::string_view mapPath, const ContentFiles& files);

/// Reads `mapPath` and its companion files from the folder `contentRoot` on disk. Error file names
/// start with `contentRoot` as given.
[[nodiscard]] LoadResult LoadMapFile(const std::string& contentRoot, std::string_view mapPath);

}  // namespace platform::tiled
