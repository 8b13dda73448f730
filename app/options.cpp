/*
 * Turns the words of the command line into an Options record and supplies the help text.
 * ParseOptions walks the words once from left to right, writes what it finds straight into the
 * caller's record and gives up at the first mistake, returning a message for main to print. The
 * record can therefore be half filled when a message comes back. Options that take a value pull
 * the following word through one small helper, and numeric ones then pass it to ParseNumber.
 */
#include "options.h"

#include <charconv>

#include "platform/text/error_text.h"

namespace dartblade {

namespace {

// A screenshot or canvas is allocated at this size: beyond what any screen has, a typing slip
// would ask for gigabytes.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 16384;

// Accepts `text` only if the whole of it is one number that fits T: from_chars stops at the first
// character it cannot use, so "12a" leaves `ptr` short of `end` and fails. Empty text, leading
// spaces, a plus sign and overflow are refused too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// main prints this to stdout for --help and to stderr below an error. Defaults and the size range
// are typed out here, so they have to be changed together with Options, kMinSide and kMaxSide.
std::string UsageText() {
    return "Usage: dartblade [options]\n"
           "\n"
           "  Without --level, --level-file or --scene the game opens at its first scene.\n"
           "\n"
           "  --level N          start straight in level N\n"
           "  --level-file PATH  start in a level built from any Tiled map (.tmj)\n"
           "  --scene NAME       open the scene NAME of content/game.json (e.g. MainMenu)\n"
           "  --headless         run without a window or sound, as fast as possible\n"
           "  --ticks N          stop after N ticks (1/60 s each)\n"
           "  --seed N           seed of the random source (default 1)\n"
           "  --replay FILE      play recorded input back instead of live input\n"
           "  --record FILE      record the input of this run (lines: TICK down|up KEY)\n"
           "  --trace FILE       write one JSON line per tick with the game state\n"
           "  --screenshot FILE  write a PNG of the last frame\n"
           "  --data-dir DIR     where saved progress and the log live\n"
           "  --content-dir DIR  where the game's content is (default: content)\n"
           "  --size WxH         window (or headless screen) size, 16 to 16384 a side, default 1280x720\n"
           "  --fullscreen       start full screen (F11 toggles)\n"
           "  --mute             no sound\n"
           "  --font FILE        TrueType font of screen text (default DejaVu Sans)\n"
           "  --bench-frames N   render N frames and print the median frame time\n"
           "  --version          print the version\n"
           "  --help             print this help\n";
}

std::string ParseOptions(const std::vector<std::string>& args, Options& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like and moves `i` past it, so the loop does not
        // read it as an option: `--scene --mute` asks for a scene called "--mute". False when no
        // word is left.
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on, so `--help --bogus` still reports the unknown option.
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--mute") {
            out.mute = true;
        } else if (a == "--ticks") {
            // Parsed into a local first, so out.ticks is not touched unless the number is good; 0
            // is allowed.
            std::int64_t n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) return "--ticks needs a whole number of ticks";
            out.ticks = n;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1) return "--level needs a level number (1 or more)";
            out.level = n;
        } else if (a == "--level-file") {
            if (!value(out.levelFile)) return "--level-file needs a path to a Tiled map";
        } else if (a == "--scene") {
            if (!value(out.scene) || out.scene.empty()) return "--scene needs a scene name";
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!value(v) || !ParseNumber(v, n)) return "--seed needs a whole number";
            out.seed = n;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return "--data-dir needs a folder";
        } else if (a == "--content-dir") {
            if (!value(out.contentDir)) return "--content-dir needs a folder";
        } else if (a == "--record") {
            if (!value(out.recordFile)) return "--record needs a file";
        } else if (a == "--replay") {
            if (!value(out.replayFile)) return "--replay needs a file";
        } else if (a == "--trace") {
            if (!value(out.traceFile)) return "--trace needs a file";
        } else if (a == "--screenshot") {
            if (!value(out.screenshotFile)) return "--screenshot needs a file";
        } else if (a == "--font") {
            if (!value(out.fontFile)) return "--font needs a TrueType font file";
        } else if (a == "--bench-frames") {
            if (!value(v) || !ParseNumber(v, out.benchFrames) || out.benchFrames < 1)
                return "--bench-frames needs a number of frames";
        } else if (a == "--size") {
            // For "1280x720" the split is at 4, giving "1280" and "720". A missing value counts as
            // a missing x, and "800x600x2" fails because "600x2" is not one number.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), out.width) ||
                !ParseNumber(v.substr(x + 1), out.height) || out.width < kMinSide || out.height < kMinSide ||
                out.width > kMaxSide || out.height > kMaxSide)
                return "--size needs WIDTHxHEIGHT, each " + std::to_string(kMinSide) + " to " +
                       std::to_string(kMaxSide) + ", e.g. 1280x720";
            out.sizeGiven = true;
        } else {
            return "unknown option " + platform::text::Quote(a);
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (!out.replayFile.empty() && !out.recordFile.empty() && out.replayFile == out.recordFile)
        return "--record and --replay cannot use the same file";
    return {};
}

}  // namespace dartblade
