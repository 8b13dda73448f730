#pragma once

#include <filesystem>

#include "artgen/canvas.h"

namespace artgen {

/// Writes an RGBA PNG; throws std::runtime_error naming the file when it cannot be written.
void WritePng(const std::filesystem::path& path, const Canvas& image);

}  // namespace artgen
