#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/controller_asset.h"

namespace platform {

/// One problem in an animation controller file.
struct AnimLoadError {
    std::string file;     ///< "content/anim/hero.json"
    std::string pointer;  ///< JSON pointer to the value ("/states/3/transitions/0/to"); empty for the file
    std::string message;
    /// "file: pointer: message", or "file: message" without a pointer.
    [[nodiscard]] std::string ToString() const;
};

struct AnimLoadResult {
    /// Set exactly when `errors` is empty.
    AnimControllerRef controller;
    /// At most `kMaxErrors` entries; the last then says how many more there were.
    std::vector<AnimLoadError> errors;
    static constexpr std::size_t kMaxErrors = 50;

    [[nodiscard]] bool Ok() const { return controller != nullptr; }
    /// Every error's ToString(), one per line.
    [[nodiscard]] std::string ErrorText() const;
};

/// Parses the JSON text of a controller (format: docs/anim-format.md). `file` is how errors name
/// it, `name` becomes the controller's name. Never throws; any input gives a controller or errors.
[[nodiscard]] AnimLoadResult ParseAnimatorController(std::string_view text, std::string_view file,
                                                     std::string name);

/// A controller name that maps to a file inside `<content>/anim/`: one or more '/'-separated parts
/// of letters, digits, ' ', '_', '-' and '.', none empty, "." or "..". So no name, however it
/// reached us, can read outside the content folder.
[[nodiscard]] bool IsValidControllerName(std::string_view name);

/// Reads and parses `<contentRoot>/anim/<name>.json`. Errors name the file as
/// "<contentRoot>/anim/<name>.json". Files over `kMaxControllerFileBytes` are refused.
[[nodiscard]] AnimLoadResult LoadAnimatorControllerFile(const std::string& contentRoot,
                                                        std::string_view name);
inline constexpr std::size_t kMaxControllerFileBytes = 4u << 20;

/// Every frame a clip names that `frameExists` does not know, one error each, pointing at the
/// frame ("/states/2/clip/frames/3: no frame \"hero_run_6\" in atlas \"hero\"").
[[nodiscard]] std::vector<AnimLoadError> CheckFrames(
    const AnimatorControllerAsset& controller, const std::function<bool(std::string_view)>& frameExists);

}  // namespace platform
