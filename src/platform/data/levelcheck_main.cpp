/*
 * Command-line front end of the content check. It takes a folder from the arguments, lets
 * `CheckContent` load what is in it with the game's own types registered through `Prepare`, prints
 * each finding and a summary line, and reports the result as the exit status.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "game/engine_setup.h"
#include "platform/core/engine.h"
#include "platform/data/check.h"

namespace {

// What the game itself registers and installs before it loads content, so that the check sees
// the same names.
void Prepare(platform::Engine& engine, const std::string& content) {
    RegisterAllTypes(engine.Types());
    InstallContentLibraries(engine, content);
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = "content";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(
                "usage: levelcheck [CONTENT_FOLDER]\n"
                "  Loads game.json and every scene, template and level map of CONTENT_FOLDER\n"
                "  (default: content) and prints every problem, one per line. Exit status 1 when\n"
                "  there is any.\n");
            return 0;
        }
        // Any argument other than the help flags is taken as the folder, and the last one wins.
        content = argv[i];
    }
    const platform::ContentCheck check =
        platform::CheckContent(content, [&](platform::Engine& engine) { Prepare(engine, content); });
    for (const platform::ContentError& e : check.errors)
        std::printf("%s\n", e.ToString().c_str());
    for (const std::string& line : check.logged)
        std::printf("%s\n", line.c_str());
    // Logged lines count as problems too: 2 errors and 1 logged line print as 3.
    std::printf("levelcheck: %d scenes, %d templates, %d level maps: %zu problems\n", check.scenes,
                check.templates, check.levelMaps, check.errors.size() + check.logged.size());
    return check.Ok() ? 0 : 1;
}
