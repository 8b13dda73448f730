#pragma once

#include <filesystem>
#include <string>

namespace platform::testing {

/// A fresh folder under the system's temporary directory, removed with everything in it. `Path()`
/// is empty when the folder could not be made.
class TempFolder final {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }
    /// "<folder>/<relative>", as the text a loader or a store is handed.
    [[nodiscard]] std::string File(const std::string& relative) const;
    /// Writes `bytes` at `relative`, creating the folders on the way.
    void Write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

}  // namespace platform::testing
