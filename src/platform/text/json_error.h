#pragma once

#include <string>
#include <string_view>

namespace platform::text {

/// A JSON library's exception text made fit for a message: the "[json.exception.parse_error.101] "
/// tag is dropped, and the input it repeats ("last read: '...'") is quoted as `Quote` does, so a file
/// of random bytes or one endless string still gives one short, printable line.
[[nodiscard]] std::string JsonErrorText(std::string_view what);

}  // namespace platform::text
