#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/sprite.h"

namespace platform {

class Engine;
class Log;

/// One atlas: a PNG page and the frames cut from it.
struct SpriteAtlas {
    /// The JSON's file stem ("hero").
    std::string name;
    std::string jsonFile;
    /// The page image, next to the JSON (never outside the art folder).
    std::string imageFile;
    float pixelsPerUnit = 100.0f;
    /// Frame names in the JSON's order.
    std::vector<std::string> frames;
};

/// A problem found while loading an atlas: the file, a JSON pointer to the place, and what is wrong.
struct AtlasError {
    std::string file;
    std::string where;
    std::string message;
    /// "<file>: <where>: <message>".
    [[nodiscard]] std::string Text() const;
};

/// Every sprite the game can show, by frame name. An engine service (`Engine::SetService`), filled
/// at start-up from `content/art/*.json`:
/// `{ "image": "hero.png", "pixelsPerUnit": 32, "frames": { "hero_idle_0": { "x": 0, "y": 0, "w": 48,
/// "h": 64, "pivot": [0.5, 0.0] } } }`. Images are never decoded here: a drawing backend asks a page
/// for its image file and decodes it itself.
class SpriteLibrary final {
public:
    /// Loads every `*.json` directly inside `artFolder`, in file-name order. Bad files and frames are
    /// reported (to `log` as errors, and in `Errors()`) and skipped; the rest loads. A frame name
    /// already taken by an earlier atlas keeps the first. Returns the number of problems found.
    int LoadFolder(const std::filesystem::path& artFolder, Log* log = nullptr);
    /// Loads one atlas file. False when nothing of it could be used.
    bool LoadAtlasFile(const std::filesystem::path& jsonFile, Log* log = nullptr);
    /// Loads one atlas from JSON text; `jsonFile` names it in messages and locates its image.
    bool LoadAtlasText(std::string_view json, const std::filesystem::path& jsonFile, Log* log = nullptr);
    /// Adds a sprite made in code (tests, generated art). Replaces one of the same name.
    SpriteRef Add(Sprite sprite);

    /// The sprite with this frame name, or empty.
    [[nodiscard]] SpriteRef Find(std::string_view name) const;
    [[nodiscard]] std::size_t SpriteCount() const { return m_sprites.size(); }
    /// Atlas pages by index (`Sprite::page`).
    [[nodiscard]] const std::vector<SpriteAtlas>& Atlases() const { return m_atlases; }
    [[nodiscard]] const std::vector<AtlasError>& Errors() const { return m_errors; }

private:
    void Report(AtlasError error, Log* log);

    std::vector<SpriteAtlas> m_atlases;
    // Hashed: animators look a frame up each time it changes. Nothing walks it in order.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, SpriteRef, NameHash, std::equal_to<>> m_sprites;
    std::vector<AtlasError> m_errors;
};

/// The sprite named `name` from the engine's sprite library; empty when there is no library or no
/// such sprite. What loaders call for sprite fields.
[[nodiscard]] SpriteRef ResolveSprite(const Engine& engine, std::string_view name);

/// A content resolver for sprite fields: sets the `SpriteRef` at `field` to the sprite `name` from
/// the engine's library at call time; false when there is none. Register it with the content
/// loader's resolvers at start-up: `ResourceResolvers::Of(engine).Set(FieldKind::Sprite,
/// SpriteResolver(engine));`. The engine must outlive the resolver.
[[nodiscard]] std::function<bool(std::string_view name, void* field)> SpriteResolver(const Engine& engine);

}  // namespace platform
