#include <cstdio>

#include "window_run.h"

namespace dartblade {

// Until the SDL window lands, a plain start runs the headless demo and says so.
int RunInWindow(RunContext& run) {
    std::fprintf(stderr, "dartblade: the window is not built yet; running a headless demo of %s\n",
                 run.options.ticks ? "the requested ticks" : "10 seconds");
    return RunHeadless(run);
}

}  // namespace dartblade
