#include "support/engine_fixture.h"

#include <cstdlib>
#include <system_error>

namespace platform::testing {

EngineFixture::EngineFixture() {
    engine.GetLog().AddSink(log);
    engine.GetLog().SetLevel(LogLevel::Debug);
    engine.SetInputSource(&input);
}

EngineFixture::~EngineFixture() {
    if (!m_tempDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_tempDir, ec);
    }
}

const std::filesystem::path& EngineFixture::TempDir() {
    if (m_tempDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "dartblade-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) m_tempDir = made;
    }
    return m_tempDir;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dartblade-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) m_path = made;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

}  // namespace platform::testing
