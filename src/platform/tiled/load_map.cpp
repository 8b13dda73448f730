/*
 * Turns the JSON text of a Tiled map into a TiledMap or a list of errors. LoadMapFile reads the
 * text from disk and passes it to LoadMap, which runs Load and turns an exception into an error
 * entry. Load builds one context that the readers share: they fill the same map and report through
 * one Diagnostics object tied to the result's error list. The header has to pass before tilesets
 * and then layers are read, and the map is handed out if the list is still empty at the end.
 */
#include "platform/tiled/load_map.h"

#include <fstream>
#include <sstream>

#include "platform/text/error_text.h"
#include "platform/tiled/content_path.h"
#include "platform/tiled/detail/loader.h"

namespace platform::tiled {
namespace {

using detail::Json;
using detail::ObjectReader;
using detail::Where;
using Need = ObjectReader::Need;

void ReadHeader(detail::LoadContext& ctx, const Json& root, const Where& at) {
    const detail::Document& doc = ctx.mapDoc;
    const ObjectReader r(doc, root, at);
    TiledMap& map = ctx.map;
    std::string fileType;
    // A wrong type ends the header here, so a tileset file opened as a map is not also reported
    // for lacking a width or height.
    if (r.String("type", fileType) && fileType != "map") {
        r.Error("type", "expected a map, but the file is a " + detail::Quote(fileType));
        return;
    }
    std::string orientation = "orthogonal";
    if (r.String("orientation", orientation) && orientation != "orthogonal")
        r.Error("orientation",
                "the map is " + detail::Quote(orientation) + "; only orthogonal maps are supported");
    bool infinite = false;
    if (r.Bool("infinite", infinite) && infinite)
        r.Error("infinite", "infinite maps are not supported; untick Infinite in the map properties");
    // The lower bounds of 1 keep zero out of the tile sizes that TiledMap::ToWorld divides by. A
    // map at the upper bounds has 100000 * 100000 = 10,000,000,000 cells, too many for a 32-bit
    // index.
    r.Int("width", map.width, Need::Required, 1, 100000);
    r.Int("height", map.height, Need::Required, 1, 100000);
    r.Int("tilewidth", map.tileWidth, Need::Required, 1, 1 << 16);
    r.Int("tileheight", map.tileHeight, Need::Required, 1, 1 << 16);
    std::string cls;
    if (r.String("class", cls)) map.type = cls;
    std::string background;
    if (r.String("backgroundcolor", background)) {
        Color c;
        if (detail::ParseColor(background, c))
            map.backgroundColor = c;
        else
            r.Error("backgroundcolor",
                    "\"backgroundcolor\" must be a colour \"#AARRGGBB\", not " + detail::Quote(background));
    }
    detail::ReadProperties(doc, root, at, map.properties);
}

LoadResult Load(std::string_view text, std::string_view mapPath, const ContentFiles& files) {
    LoadResult result;
    detail::Diagnostics diagnostics(result.errors);
    TiledMap map;
    detail::LoadContext ctx{files, diagnostics, map, {}, {}, false, {}};

    const ContentPathResult path = NormaliseContentPath(mapPath);
    ctx.mapDoc.diagnostics = &diagnostics;
    ctx.mapDoc.contentPath = path.Ok() ? path.path : std::string(mapPath);
    ctx.mapDoc.displayName = ctx.DisplayName(ctx.mapDoc.contentPath);
    if (!path.Ok()) {
        ctx.mapDoc.FileError("map path " + detail::Quote(mapPath) + ": " + path.error);
        return result;
    }
    map.path = path.path;

    Json root;
    if (detail::ParseJson(text, ctx.mapDoc, root)) {
        const Where at;
        if (!root.is_object()) {
            ctx.mapDoc.FileError("a map must be a JSON object, not " + detail::Describe(root));
        } else {
            ReadHeader(ctx, root, at);
            // After a header error the later readers are skipped, so they do not run with a
            // rejected map or tile size.
            if (result.errors.empty()) {
                detail::ReadTilesets(ctx, root, at);
                detail::ReadLayers(ctx, root, at);
            }
        }
    }
    diagnostics.Finish();
    // One error from any reader drops the whole map. The move comes last because ctx refers to
    // this map while the readers run.
    if (result.errors.empty()) result.map = std::move(map);
    return result;
}

}  // namespace

std::string LoadError::ToString() const {
    return text::ErrorLine(file, place, message);
}

std::string LoadResult::ErrorText() const {
    std::string out;
    for (const LoadError& e : errors) {
        if (!out.empty()) out += '\n';
        out += e.ToString();
    }
    return out;
}

LoadResult LoadMap(std::string_view text, std::string_view mapPath, const ContentFiles& files) {
    try {
        return Load(text, mapPath, files);
    } catch (const std::exception& e) {
        // Only resource exhaustion gets here; the loader checks every value it reads.
        LoadResult failed;
        failed.errors.push_back(
            {std::string(mapPath), {}, {}, std::string("could not load the map: ") + e.what()});
        return failed;
    }
}

LoadResult LoadMapFile(const std::string& contentRoot, std::string_view mapPath) {
    ContentFiles files;
    files.rootName = contentRoot;
    // The root is captured by value, so the function does not depend on the lifetime of the
    // caller's string.
    files.read = [contentRoot](const std::string& contentPath) -> std::optional<std::string> {
        std::ifstream in(contentRoot + "/" + contentPath, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file sets the fail bit on text, not the bad bit on in, so it comes back as an
        // empty string and not as unreadable.
        if (in.bad()) return std::nullopt;
        return std::move(text).str();
    };
    const ContentPathResult path = NormaliseContentPath(mapPath);
    std::optional<std::string> text;
    if (path.Ok()) text = files.read(path.path);
    // A rejected path and a failed read both leave text unset; path.Ok() tells them apart for the
    // message.
    if (!text) {
        LoadResult failed;
        LoadError error;
        error.file = (contentRoot.empty() ? std::string() : contentRoot + "/") + std::string(mapPath);
        error.message = path.Ok() ? "cannot read the map file" : "map path: " + path.error;
        failed.errors.push_back(std::move(error));
        return failed;
    }
    return LoadMap(*text, path.path, files);
}

}  // namespace platform::tiled
