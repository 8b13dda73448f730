#pragma once

#include <SDL.h>

#include <string>

namespace dartblade {

/// Writes what `renderer` has drawn since its last present to a PNG. Call before presenting (the
/// back buffer is undefined afterwards). Returns "" or an error naming the file.
[[nodiscard]] std::string SaveScreenshot(SDL_Renderer* renderer, const std::string& file);

}  // namespace dartblade
