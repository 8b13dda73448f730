/*
 * Owns a uniquely named directory for the lifetime of one object, with helpers to name and write
 * files inside it.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace platform::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dartblade-test-XXXXXX").string();
    // `mkdtemp` replaces the X's in place, so it needs a writable buffer; on failure it returns
    // null and `m_path` stays empty.
    if (char* made = mkdtemp(pattern.data())) m_path = made;
}

TempFolder::~TempFolder() {
    // The `error_code` overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

std::string TempFolder::File(const std::string& relative) const {
    return m_path.string() + "/" + relative;
}

void TempFolder::Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace platform::testing
