/*
 * Reads and writes input runs as text, one event per line. Parse cuts the text into lines and
 * words, takes click lines itself and passes the others to ParseEvent, stopping at the first bad
 * line. Write goes the other way through AppendEvent, which must produce only forms that
 * ParseEvent accepts, so a change to one side needs the same change to the other. The file
 * functions wrap these two and report failures as text instead of throwing exceptions of their
 * own.
 */
#include "platform/input/replay_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/input/names.h"
#include "platform/text/error_text.h"

namespace platform {
namespace {

using input_detail::EqualsIgnoreCase;

// The words are views into the line's own characters, so they last only as long as the text does.
// Parse also relies on this to work out where a word sits in its line. Runs of spaces and tabs
// count as one gap, so no word is empty.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <typename T>
bool ParseNumber(std::string_view word, T& out) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be used up: "12x" stops at the x and is refused, as is a number too
    // large for T. The output may have been changed even when this returns false.
    return ec == std::errc{} && ptr == end;
}

bool ParseFloat(std::string_view word, float& out) {
    // from_chars also accepts "inf" and "nan", which are no use as a position or an axis value.
    return ParseNumber(word, out) && std::isfinite(out);
}

using text::Quote;

// Parses the words after the tick. Returns an empty string or what is wrong.
std::string ParseEvent(const std::vector<std::string_view>& w, InputEvent& event) {
    // Parse has already made sure there are at least two words, so this index exists.
    const std::string_view verb = w[1];
    // The limits count the tick and the verb as well: "5 down A" is three words. The result is the
    // error text, or empty when the count fits.
    const auto expectCount = [&](std::size_t lo, std::size_t hi, std::string_view form) -> std::string {
        if (w.size() < lo || w.size() > hi) return "expected \"TICK " + std::string(form) + "\"";
        return {};
    };
    if (EqualsIgnoreCase(verb, "down") || EqualsIgnoreCase(verb, "up")) {
        if (auto e = expectCount(3, 3, std::string(verb) + " KEY"); !e.empty()) return e;
        const auto key = KeyFromName(w[2]);
        // "None" is a valid key name but not a key that can go down or up, so it is refused here.
        if (!key || *key == Key::None) return "unknown key " + Quote(w[2]);
        event = EqualsIgnoreCase(verb, "down") ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
        return {};
    }
    if (EqualsIgnoreCase(verb, "pointer")) {
        if (auto e = expectCount(6, 7, "pointer down|move|up ID X Y [BUTTON]"); !e.empty()) return e;
        int id = 0;
        Vec2 pos;
        int button = 0;
        // The mouse has the lowest id allowed: -1 passes as the mouse, 0 and up are touches, and
        // -2 is an error.
        if (!ParseNumber(w[3], id) || id < kMousePointerId) return "bad pointer id " + Quote(w[3]);
        if (!ParseFloat(w[4], pos.x) || !ParseFloat(w[5], pos.y)) return "bad pointer position";
        if (w.size() == 7 && (!ParseNumber(w[6], button) || button < 0))
            return "bad mouse button " + Quote(w[6]);
        if (EqualsIgnoreCase(w[2], "down")) {
            event = InputEvent::PointerDown(id, pos, button);
        } else if (EqualsIgnoreCase(w[2], "move")) {
            event = InputEvent::PointerMove(id, pos);
        } else if (EqualsIgnoreCase(w[2], "up")) {
            event = InputEvent::PointerUp(id, pos, button);
        } else {
            return "expected pointer down, move or up, not " + Quote(w[2]);
        }
        return {};
    }
    if (EqualsIgnoreCase(verb, "pad")) {
        // The quotes inside this form pair up with those expectCount puts around it, so the
        // message shows two separately quoted forms.
        if (auto e = expectCount(4, 5, "pad down|up BUTTON [DEVICE]\" or \"TICK pad removed DEVICE");
            !e.empty())
            return e;
        int device = 0;
        // This must come before the button lookup, because the fourth word is a device number here
        // and not a button name.
        if (EqualsIgnoreCase(w[2], "removed")) {
            if (w.size() != 4 || !ParseNumber(w[3], device)) return "expected \"TICK pad removed DEVICE\"";
            event = InputEvent::PadDisconnected(device);
            return {};
        }
        const auto button = PadButtonFromName(w[3]);
        if (!button) return "unknown pad button " + Quote(w[3]);
        if (w.size() == 5 && !ParseNumber(w[4], device)) return "bad pad device " + Quote(w[4]);
        if (EqualsIgnoreCase(w[2], "down")) {
            event = InputEvent::PadDown(*button, device);
        } else if (EqualsIgnoreCase(w[2], "up")) {
            event = InputEvent::PadUp(*button, device);
        } else {
            return "expected pad down, up or removed, not " + Quote(w[2]);
        }
        return {};
    }
    if (EqualsIgnoreCase(verb, "axis")) {
        if (auto e = expectCount(4, 5, "axis AXIS VALUE [DEVICE]"); !e.empty()) return e;
        const auto axis = PadAxisFromName(w[2]);
        if (!axis) return "unknown pad axis " + Quote(w[2]);
        float value = 0.0f;
        int device = 0;
        if (!ParseFloat(w[3], value)) return "bad axis value " + Quote(w[3]);
        if (w.size() == 5 && !ParseNumber(w[4], device)) return "bad pad device " + Quote(w[4]);
        event = InputEvent::PadAxisMoved(*axis, value, device);
        return {};
    }
    if (EqualsIgnoreCase(verb, "focus")) {
        if (auto e = expectCount(3, 3, "focus lost|gained"); !e.empty()) return e;
        if (EqualsIgnoreCase(w[2], "lost")) {
            event = InputEvent::FocusLostEvent();
        } else if (EqualsIgnoreCase(w[2], "gained")) {
            event = InputEvent::FocusGainedEvent();
        } else {
            return "expected focus lost or gained, not " + Quote(w[2]);
        }
        return {};
    }
    // Click lines do not get this far, since Parse takes them first; they are listed because they
    // are valid in a replay.
    return "unknown event " + Quote(verb) + " (expected down, up, pointer, pad, axis, focus or click)";
}

// Without a precision, to_chars writes the shortest text that reads back to the same float,
// whatever the locale: 0.1f becomes "0.1". The buffer has room for any float in that form.
void AppendFloat(std::string& out, float v) {
    char buffer[32];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, ec == std::errc{} ? ptr : buffer);
}

void AppendEvent(std::string& out, const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            out += e.kind == Kind::KeyDown ? "down " : "up ";
            out += KeyName(e.key);
            return;
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            out += e.kind == Kind::PointerDown   ? "pointer down "
                   : e.kind == Kind::PointerMove ? "pointer move "
                                                 : "pointer up ";
            out += std::to_string(e.pointerId) + " ";
            AppendFloat(out, e.position.x);
            out += ' ';
            AppendFloat(out, e.position.y);
            // Button 0 is left out because ParseEvent assumes 0 when the word is absent. A move
            // never carries a button.
            if (e.kind != Kind::PointerMove && e.mouseButton != 0) out += " " + std::to_string(e.mouseButton);
            return;
        case Kind::PadButtonDown:
        case Kind::PadButtonUp:
            out += e.kind == Kind::PadButtonDown ? "pad down " : "pad up ";
            out += PadButtonName(e.padButton);
            // The device follows the same rule: device 0 gives "pad down A", device 1 gives "pad
            // down A 1".
            if (e.device != 0) out += " " + std::to_string(e.device);
            return;
        case Kind::PadAxisMotion:
            out += "axis ";
            out += PadAxisName(e.padAxis);
            out += ' ';
            AppendFloat(out, e.value);
            if (e.device != 0) out += " " + std::to_string(e.device);
            return;
        case Kind::PadRemoved:
            // The device is written even when it is 0, because ParseEvent requires it for a
            // removal.
            out += "pad removed " + std::to_string(e.device);
            return;
        case Kind::FocusLost:
            out += "focus lost";
            return;
        case Kind::FocusGained:
            out += "focus gained";
            return;
    }
}

}  // namespace

ReplayParseResult ReplayFile::Parse(std::string_view text, std::string_view sourceName) {
    ReplayParseResult result;
    std::int64_t previousTick = 0;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // The test includes the end of the text, so what follows a final newline is visited as one
    // last empty line, and empty text gives a successful, empty result.
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The cut comes before any splitting, so a click path cannot contain '#'.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // Words splits only at spaces and tabs, so with Windows line endings the last word would
        // otherwise keep the '\r' and "A" would be an unknown key.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto words = Words(line);
        if (words.empty()) {
            if (newline == std::string_view::npos) break;
            continue;
        }
        // Both lists are emptied so that a failed parse never returns part of a run.
        const auto fail = [&](const std::string& what) {
            result.entries.clear();
            result.clicks.clear();
            result.error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + what;
            return result;
        };
        ReplayEntry entry;
        if (!ParseNumber(words[0], entry.tick) || entry.tick < 0) {
            return fail("expected a tick number (0 or more) first, not " + Quote(words[0]));
        }
        // Equal ticks are fine, and clicks and events share one order: an event at tick 9 after a
        // click at tick 10 is an error.
        if (entry.tick < previousTick) {
            return fail("tick " + std::to_string(entry.tick) + " comes before the previous line's tick " +
                        std::to_string(previousTick));
        }
        if (words.size() < 2) return fail("expected an event after the tick");
        // The path is cut from the line by position, as splitting would lose its inner spaces. In
        // "7 click Main Camera" the verb starts at 2, and adding the 5 letters of "click" gives 7,
        // where the rest begins; the blanks around it are then trimmed.
        if (EqualsIgnoreCase(words[1], "click")) {
            // The path is the rest of the line: object names may hold spaces ("Main Camera").
            std::string_view path = line.substr(static_cast<std::size_t>(words[1].data() - line.data()) + 5);
            while (!path.empty() && (path.front() == ' ' || path.front() == '\t'))
                path.remove_prefix(1);
            while (!path.empty() && (path.back() == ' ' || path.back() == '\t'))
                path.remove_suffix(1);
            if (path.empty()) return fail("expected \"TICK click PATH\" (a scene path such as Canvas/Play)");
            previousTick = entry.tick;
            result.clicks.push_back({entry.tick, std::string(path), lineNumber});
            if (newline == std::string_view::npos) break;
            continue;
        }
        if (std::string what = ParseEvent(words, entry.event); !what.empty()) return fail(what);
        previousTick = entry.tick;
        result.entries.push_back(entry);
        if (newline == std::string_view::npos) break;
    }
    return result;
}

// The ticks are written as given, so entries must already be in order and not negative for Parse
// to accept the text.
std::string ReplayFile::Write(std::span<const ReplayEntry> entries) {
    std::string out;
    for (const ReplayEntry& entry : entries) {
        out += std::to_string(entry.tick);
        out += ' ';
        AppendEvent(out, entry.event);
        out += '\n';
    }
    return out;
}

ReplayParseResult ReplayFile::ReadFile(const std::filesystem::path& path) {
    // Binary mode leaves the line endings as they are; Parse deals with "\r\n" itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ReplayParseResult result;
        result.error = path.string() + ": cannot open the replay file";
        return result;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The temporary string lives until Parse returns, which is long enough because the result
    // holds its own copies of the paths and messages.
    return Parse(text.str(), path.string());
}

std::string ReplayFile::WriteFile(const std::filesystem::path& path, std::span<const ReplayEntry> entries) {
    // Opening empties an existing file, so its old content is gone even if the write then fails.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return path.string() + ": cannot open the replay file for writing";
    const std::string text = Write(entries);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing first brings errors such as a full disk to the check below; the destructor would
    // close the file without reporting them.
    file.flush();
    if (!file) return path.string() + ": could not write the replay file";
    return {};
}

}  // namespace platform
