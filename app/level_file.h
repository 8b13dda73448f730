#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/content_error.h"

namespace platform {
class Engine;
class Resources;
}  // namespace platform

namespace dartblade {

/// The content a run reads: the content folder on disk and, for `--level-file`, one Tiled map from
/// anywhere, played as the map of level `level`. The map's own references (tilesets, object
/// templates) resolve as if it lay in the content folder's "resources/LevelMap/Final Level/",
/// next to the game's maps; nothing it names can reach outside the content folder.
class ContentFiles final {
public:
    ContentFiles(std::string contentFolder, std::string levelFile, int level);

    /// Reads a content path ("templates/Coin.json"); nothing for a missing file or a path that
    /// tries to leave the folder.
    [[nodiscard]] std::optional<std::string> Read(const std::string& contentPath) const;
    /// Every content path, sorted (the level file under its level's path).
    [[nodiscard]] std::vector<std::string> List() const;

    /// The content path the level file is read as ("" without one).
    [[nodiscard]] const std::string& LevelFilePath() const { return m_levelPath; }
    /// Errors that name the level file's stand-in path are made to name the file itself.
    void NameLevelFile(std::vector<platform::ContentError>& errors, const std::string& rootName) const;

private:
    std::string m_folder;
    std::string m_levelFile;
    std::string m_levelPath;
};

/// Resources on `files` (which must outlive them); errors name files "<contentFolder>/<path>".
[[nodiscard]] std::unique_ptr<platform::Resources> MakeResources(platform::Engine& engine,
                                                                 const std::string& contentFolder,
                                                                 std::shared_ptr<const ContentFiles> files);

}  // namespace dartblade
