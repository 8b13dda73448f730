#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input_source.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace platform::testing {

/// A headless engine with a fixed 1/60 s tick, seed 1, scripted input and a captured log.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    [[nodiscard]] Scene& GetScene() { return engine.GetScene(); }
    void Step(int ticks = 1) { engine.RunTicks(ticks); }
    void StepSeconds(float seconds) { engine.RunSeconds(seconds); }
    /// Input for the next tick.
    void Press(Key key) { input.Press(engine.TickCount(), key); }
    void Release(Key key) { input.Release(engine.TickCount(), key); }
    void Tap(Key key) { input.Tap(engine.TickCount(), key); }
    [[nodiscard]] const LogCapture& Logged() const { return *log; }
    /// A fresh folder for this test, removed afterwards.
    [[nodiscard]] const std::filesystem::path& TempDir();

    /// A list for test behaviours to write what happened to; outlives the engine's teardown hooks.
    std::vector<std::string> journal;
    ScriptedInputSource input;
    Engine engine;
    std::shared_ptr<LogCapture> log = std::make_shared<LogCapture>();

private:
    std::optional<TempFolder> m_tempDir;
};

}  // namespace platform::testing
