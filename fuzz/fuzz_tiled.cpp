// Input: up to three texts separated by NUL bytes: the map, then what every external tileset reads
// as, then what every object template (".tj") reads as. One input can so reach the tileset and
// template readers as well as the map reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tiled/collision_shapes.h"
#include "platform/tiled/load_map.h"
#include "platform/tiled/placed_objects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    for (std::string_view& part : parts) {
        const std::size_t cut = rest.find('\0');
        part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    const std::string_view mapText = parts[0];
    const std::string tileset(parts[1]);
    const std::string objectTemplate(parts[2]);

    platform::tiled::ContentFiles files;
    files.read = [&](const std::string& path) -> std::optional<std::string> {
        const bool isTemplate = path.size() >= 3 && path.compare(path.size() - 3, 3, ".tj") == 0;
        const std::string& text = isTemplate ? objectTemplate : tileset;
        if (text.empty()) return std::nullopt;
        return text;
    };
    const platform::tiled::LoadResult result = platform::tiled::LoadMap(mapText, "levels/fuzz.tmj", files);
    if (result.Ok()) {
        const platform::tiled::CollisionBuild build = platform::tiled::BuildCollisionShapes(*result.map);
        // A map the loader accepted must always build.
        if (!build.errors.empty()) __builtin_trap();
        (void)platform::tiled::PlacedObjects(*result.map);
    } else if (result.errors.empty()) {
        __builtin_trap();
    }
    return 0;
}
