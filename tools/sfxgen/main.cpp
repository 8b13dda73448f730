/*
 * Command-line entry: reads the target folder, builds every sound in memory and then writes the
 * files. Exit code 0 means success or help, 1 a failure while building or writing, and 2 wrong
 * usage.
 */
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "sfxgen/generate.h"

namespace {

void Usage(std::FILE* out) {
    std::fputs(
        "usage: sfxgen --content DIR\n"
        "  Synthesizes the placeholder effects, music loops and ambience loops into DIR/audio/\n"
        "  (16-bit mono WAV, 22050 Hz) with a README.md that lists them.\n",
        out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        // When --content is the last argument it has no value and falls through to the error
        // below. If it is given twice, the later folder wins.
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
            continue;
        }
        std::fprintf(stderr, "sfxgen: unexpected argument '%s'\n", argv[i]);
        Usage(stderr);
        return 2;
    }
    if (content.empty()) {
        std::fputs("sfxgen: --content DIR is required\n", stderr);
        Usage(stderr);
        return 2;
    }
    try {
        // Building finishes before anything is written, so a repeated name stops the run with the
        // folder untouched.
        const auto sounds = sfxgen::BuildAllSounds();
        for (const auto& path : sfxgen::WriteSounds(sounds, content))
            std::printf("wrote %s\n", path.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
