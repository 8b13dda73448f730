#include <cstdio>

#include "platform/input/replay_file.h"
#include "window_run.h"

namespace dartblade {

int RunHeadless(RunContext& run) {
    platform::Engine& engine = run.engine;
    platform::RecordingInputSource recorder(run.replay);
    const bool recording = !run.options.recordFile.empty();
    engine.SetInputSource(recording ? static_cast<platform::InputSource*>(&recorder) : &run.replay);

    std::int64_t ticks = 600;
    if (run.options.ticks) {
        ticks = *run.options.ticks;
    } else if (run.replay.LastTick() >= 0) {
        ticks = run.replay.LastTick() + 61;
    }
    for (std::int64_t i = 0; i < ticks; ++i) {
        engine.Tick();
        if (run.trace) run.trace->WriteTick(engine);
    }
    engine.SetInputSource(nullptr);
    if (recording) {
        const std::string error =
            platform::ReplayFile::WriteFile(run.options.recordFile, recorder.Recorded());
        if (!error.empty()) {
            std::fprintf(stderr, "dartblade: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace dartblade
