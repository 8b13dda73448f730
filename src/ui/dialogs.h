#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"

namespace platform {
class Engine;
}

/// One line of a conversation: who is shown, who speaks, what is said.
struct Dialogs {
    /// The two portraits during this line.
    platform::SpriteRef leftIcon;
    platform::SpriteRef rightIcon;
    /// The left speaker talks (its bubble shows, the right portrait is dimmed).
    bool isLeftFirst = false;
    std::string messages;
    /// Played when the line appears.
    platform::AudioClipRef soundMessages;
};

/// What reading a dialog file gave: the lines, or `error` (file, JSON place and what is wrong).
struct DialogFileRead {
    std::vector<Dialogs> lines;
    std::string error;
    [[nodiscard]] bool Ok() const { return error.empty(); }
};

/// The content path of the dialog file named `name`: "dialogs/<name>.json".
[[nodiscard]] std::string DialogFilePath(std::string_view name);

/// Reads the dialog file `name` (content/dialogs/<name>.json, format in docs/level-design.md)
/// through the engine's resources, resolving portraits and sounds by name. Game thread, any time;
/// nothing is cached.
[[nodiscard]] DialogFileRead ReadDialogFile(platform::Engine& engine, std::string_view name);
