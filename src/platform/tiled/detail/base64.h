#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::tiled::detail {

/// Decodes uncompressed base64 layer data: `cells` little-endian 32-bit gids. False with a message
/// when the text is not base64 or holds the wrong number of bytes.
[[nodiscard]] bool DecodeBase64Gids(std::string_view text, std::size_t cells, std::vector<std::uint32_t>& out,
                                    std::string& error);

}  // namespace platform::tiled::detail
