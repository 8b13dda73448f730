// The dartblade executable: command line, engine set-up, and the run (headless or in a window).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/sdl_mixer_backend.h"
#include "game_setup.h"
#include "options.h"
#include "platform/audio/audio_service.h"
#include "platform/core/engine.h"
#include "platform/input/replay_file.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/replay_clicks.h"
#include "save_notice.h"
#include "trace_writer.h"
#include "window_run.h"

namespace {

using namespace dartblade;

// Headless runs stay clear of SDL; a window run asks SDL, which knows each platform's place (app
// storage on Android, XDG on Linux).
std::string DefaultDataDir(bool headless) {
    if (!headless) {
        if (char* pref = SDL_GetPrefPath("dartblade", "dartblade")) {
            std::string dir = pref;
            SDL_free(pref);
            while (dir.size() > 1 && dir.back() == '/')
                dir.pop_back();
            return dir;
        }
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/dartblade";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/dartblade";
    return ".dartblade";
}

// Counts error lines so the exit status can say whether the run loaded cleanly.
class ErrorCounter final : public platform::LogSink {
public:
    int errors = 0;
    void Write(platform::LogLevel level, std::string_view) override {
        if (level == platform::LogLevel::Error) ++errors;
    }
};

int Run(const Options& options) {
    platform::EngineSettings settings;
    settings.seed = options.seed;
    platform::Engine engine(settings);
    platform::Log& log = engine.GetLog();
    log.AddSink(std::make_shared<platform::ConsoleSink>());
    auto errors = std::make_shared<ErrorCounter>();
    log.AddSink(errors);
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir(options.headless) : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    log.AddSink(std::make_shared<platform::FileSink>(dataDir + "/dartblade.log"));
    if (auto store = platform::StoredSettings::Open(dataDir, log)) engine.SetService(std::move(store));
    // A damaged save moved aside, or one that cannot be written, is an error of this launch (its exit
    // status says so) but the game still plays: the content's errors are counted apart.
    const int storeErrors = errors->errors;
    engine.SetService(std::make_unique<SaveNotice>());

    if (!options.headless) {
        SdlMixerOptions mixer;
        mixer.mute = options.mute;
        // Without a device the game keeps its null backend and plays silently (logged as a warning).
        if (auto backend = SdlMixerBackend::Open(mixer, &log))
            platform::AudioService::Install(engine, std::move(backend));
    }

    // Input: a replay, else whatever the window supplies (nothing headless).
    platform::ScriptedInputSource scripted;
    std::vector<platform::ReplayClick> clicks;
    if (!options.replayFile.empty()) {
        platform::ReplayParseResult replay = platform::ReplayFile::ReadFile(options.replayFile);
        if (!replay.Ok()) {
            std::fprintf(stderr, "dartblade: %s\n", replay.error.c_str());
            return 1;
        }
        scripted.Queue(replay.entries);
        clicks = std::move(replay.clicks);
    }
    // Click lines name widgets; they become mouse presses where the widget is at that tick.
    platform::ClickingInputSource replayInput(engine, scripted, std::move(clicks), options.replayFile);

    std::shared_ptr<TraceWriter> trace;
    if (!options.traceFile.empty()) {
        trace = std::make_shared<TraceWriter>(options.traceFile, WriteGameTraceMembers);
        if (!trace->IsOpen()) {
            std::fprintf(stderr, "dartblade: cannot write the trace file \"%s\"\n",
                         options.traceFile.c_str());
            return 1;
        }
        log.AddSink(trace);
    }

    if (!SetUpGame(engine, options) || errors->errors > storeErrors) {
        std::fprintf(stderr, "dartblade: the game did not load cleanly (see the errors above)\n");
        return 1;
    }

    RunContext run{engine, options, replayInput, std::max(scripted.LastTick(), replayInput.LastTick()),
                   trace.get()};
    const int status = options.headless ? RunHeadless(run) : RunInWindow(run);
    if (status != 0) return status;
    const platform::StoredSettings* store = engine.Service<platform::StoredSettings>();
    if (storeErrors > 0 || !store || !store->CanSave())
        std::fprintf(stderr, "dartblade: the saved progress had a problem (see the errors above)\n");
    return errors->errors > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const std::string error = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::fprintf(stderr, "dartblade: %s\n\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("dartblade %s\n", kVersion);
        return 0;
    }
    const int status = Run(options);
    // After the engine, whose audio service still talks to SDL while it is torn down.
    SDL_Quit();
    return status;
}
