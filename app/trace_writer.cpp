/*
 * Turns each game tick into one line of JSON in a text file. Every value goes through a string
 * builder that appends to a single buffer, where one shared flag decides whether a comma comes
 * first. Log lines are held in memory as they arrive, and the next tick's record takes them all
 * and empties the list. Nothing checks the nesting, so callers must pair each Begin call with its
 * End.
 */
#include "trace_writer.h"

#include <cmath>

namespace dartblade {

void JsonLine::Separator() {
    // One flag serves all nesting depths: opening a container sets it, and closing one clears it
    // because the closed container is itself an element of its parent.
    if (!m_first) m_text += ", ";
    m_first = false;
}

void JsonLine::Escape(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast
                // they would be escaped here instead of passing through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void JsonLine::Key(std::string_view key) {
    Separator();
    Escape(m_text, key);
    m_text += ": ";
}

namespace {
std::string FormatNumber(double value) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", value);
    std::string s = buf;
    // A tiny negative such as -0.00001 rounds to "-0.0000"; dropping the sign keeps it from
    // differing from a plain zero.
    if (s == "-0.0000") s = "0.0000";
    return s;
}
}  // namespace

void JsonLine::Number(std::string_view key, double value) {
    Key(key);
    m_text += FormatNumber(value);
}

void JsonLine::Integer(std::string_view key, long long value) {
    Key(key);
    m_text += std::to_string(value);
}

void JsonLine::Bool(std::string_view key, bool value) {
    Key(key);
    m_text += value ? "true" : "false";
}

void JsonLine::String(std::string_view key, std::string_view value) {
    Key(key);
    Escape(m_text, value);
}

void JsonLine::BeginObject(std::string_view key) {
    Key(key);
    m_text += "{";
    m_first = true;
}

void JsonLine::EndObject() {
    m_text += "}";
    m_first = false;
}

void JsonLine::BeginArray(std::string_view key) {
    Key(key);
    m_text += "[";
    m_first = true;
}

void JsonLine::ArrayNumber(double value) {
    Separator();
    m_text += FormatNumber(value);
}

void JsonLine::ArrayString(std::string_view value) {
    Separator();
    Escape(m_text, value);
}

void JsonLine::BeginArrayObject() {
    Separator();
    m_text += "{";
    m_first = true;
}

void JsonLine::EndArray() {
    m_text += "]";
    m_first = false;
}

// Closes only the outermost object, in a returned copy; the buffer itself stays open.
std::string JsonLine::Finish() {
    return m_text + "}";
}

TraceWriter::TraceWriter(const std::string& path, Members gameMembers)
    : m_file(std::fopen(path.c_str(), "w")), m_members(std::move(gameMembers)) {}

TraceWriter::~TraceWriter() {
    if (m_file) std::fclose(m_file);
}

void TraceWriter::Write(platform::LogLevel level, std::string_view line) {
    m_newLines.push_back(std::string(platform::LogLevelName(level)) + ": " + std::string(line));
}

void TraceWriter::WriteTick(platform::Engine& engine) {
    if (!m_file) return;
    JsonLine json;
    // Counted from 0 like the ticks of a replay file: line N is the tick that read replay tick N.
    json.Integer("tick", engine.TickCount() - 1);
    json.Number("time", engine.GetClock().Time());
    // Runs while the top-level object is open, so the game's members land between "time" and
    // "log".
    if (m_members) m_members(engine, json);
    json.BeginArray("log");
    for (const auto& l : m_newLines)
        json.ArrayString(l);
    json.EndArray();
    m_newLines.clear();
    const std::string line = json.Finish();
    std::fputs(line.c_str(), m_file);
    std::fputc('\n', m_file);
}

}  // namespace dartblade
