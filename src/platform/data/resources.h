#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/data/content_error.h"
#include "platform/tiled/collision_shapes.h"

namespace platform {

class Engine;

struct TemplateLoad {
    /// Null when the template is missing or broken.
    TemplateRef result;
    std::vector<ContentError> errors;
    [[nodiscard]] bool Ok() const { return result != nullptr; }
};

/// Content by resource name: an engine service (`engine.SetService`). A name is a '/'-separated
/// path inside the content folder without extension; the first file that exists wins:
///   "HealthBar"                        -> templates/HealthBar.json
///   "LevelMap/Final Level/Level Map 12" -> resources/LevelMap/Final Level/Level Map 12.tmj
///   (then resources/<name>.json)
/// A JSON file is a template (docs/level-design.md); a Tiled map becomes a level-map template.
/// Everything is checked when first loaded and cached, so copies cost only the build.
class Resources final {
public:
    /// Reads a file by content path ("templates/Coin.json"), or nothing when there is none.
    using ReadFile = std::function<std::optional<std::string>(const std::string& contentPath)>;
    /// Every content path there is; may be empty when the storage cannot list.
    using ListFiles = std::function<std::vector<std::string>()>;

    /// Reads from the folder `contentFolder` on disk; errors name files "<contentFolder>/<path>".
    Resources(Engine& engine, std::string contentFolder);
    /// Reads through `read` (packaged assets, tests); `rootName` starts every file name in errors.
    Resources(Engine& engine, std::string rootName, ReadFile read, ListFiles list = {});
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    /// The template called `name`, loaded once and cached. Null when there is none or it is broken;
    /// the reasons go to the log once, as errors. Game thread only.
    [[nodiscard]] TemplateRef LoadTemplate(std::string_view name);
    /// The same, with the reasons returned and nothing logged.
    [[nodiscard]] TemplateLoad TryLoadTemplate(std::string_view name);

    /// Why `name` cannot be a resource name, or "" when it can. Names are relative and stay inside
    /// the content folder: no "..", ".", empty parts, leading '/', backslashes, drive letters, control
    /// characters.
    [[nodiscard]] static std::string CheckName(std::string_view name);

    /// "content": how file names in errors start.
    [[nodiscard]] const std::string& RootName() const { return m_rootName; }
    /// "content/templates/Coin.json" for "templates/Coin.json".
    [[nodiscard]] std::string FileName(std::string_view contentPath) const;
    [[nodiscard]] std::optional<std::string> ReadText(const std::string& contentPath) const;
    /// Every content path (sorted, cached until `ClearCache`), or empty when listing is not possible.
    [[nodiscard]] const std::vector<std::string>& ListContent();
    /// Forgets every cached template so that the next load reads the files again; copies already
    /// made are not touched.
    void ClearCache();
    [[nodiscard]] Engine& GetEngine() const { return *m_engine; }

    /// How level maps merge their tiles into colliders.
    tiled::CollisionOptions collision;

    /// Loaders only: the template for a reference inside content. With `needComplete` (a copy is
    /// made while loading) a template that is still loading is a cycle; without it (a field that
    /// names a template) the template may finish later. Null with `problem` set on failure; the
    /// target's own errors are appended to `errors`.
    [[nodiscard]] TemplateRef Acquire(std::string_view name, bool needComplete, std::string& problem,
                                      std::vector<ContentError>& errors);

    /// Loaders only: whether `name` is being loaded right now (further up this call chain).
    [[nodiscard]] bool IsLoading(std::string_view name) const;

private:
    struct Entry;
    Entry& Load(const std::string& name);
    void LoadJson(Entry& entry, const std::string& name, const std::string& path, const std::string& text);
    void LoadMap(Entry& entry, const std::string& name, const std::string& path, const std::string& text);
    std::string MissingMessage(const std::string& name);

    Engine* m_engine;
    std::string m_rootName;
    ReadFile m_read;
    ListFiles m_list;
    std::optional<std::vector<std::string>> m_listing;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> m_entries;
    std::vector<std::string> m_loading;
};

}  // namespace platform
