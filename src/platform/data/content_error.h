#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/error_text.h"

namespace platform {

/// One problem in a content file: a template, a scene, a level map or `game.json`.
struct ContentError {
    /// The file as the content root name plus its content path ("content/templates/Coin.json").
    std::string file;
    /// Where in the file: a JSON pointer ("/children/2/components/0/speed"), or a Tiled place
    /// (`layer "Objects" object 57 "Coin"`); empty for the file as a whole.
    std::string place;
    std::string message;

    /// "file: place: message", or "file: message" without a place.
    [[nodiscard]] std::string ToString() const;
    bool operator==(const ContentError&) const = default;
};

/// Every error's ToString(), one per line.
[[nodiscard]] std::string FormatErrors(const std::vector<ContentError>& errors);

// Places in JSON content files are JSON pointers, spelt as the other loaders spell them.
using text::JsonPointer;

/// " (did you mean "x"?)" for the closest of `candidates` when it is close enough to be a typo of
/// `name`, else "".
[[nodiscard]] std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace platform
