/*
 * Wires a test's engine to the captured log and scripted input before the body runs, and makes a
 * temporary folder on first request.
 */
#include "support/engine_fixture.h"

namespace platform::testing {

EngineFixture::EngineFixture() {
    engine.GetLog().AddSink(log);
    engine.GetLog().SetLevel(LogLevel::Debug);
    engine.SetInputSource(&input);
}

EngineFixture::~EngineFixture() = default;

const std::filesystem::path& EngineFixture::TempDir() {
    // An empty path means the previous attempt failed, so the next call tries again.
    if (!m_tempDir || m_tempDir->Path().empty()) m_tempDir.emplace();
    return m_tempDir->Path();
}

}  // namespace platform::testing
