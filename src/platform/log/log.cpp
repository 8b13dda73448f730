/*
 * Passes each log line that meets the minimum level to every registered sink, where the sinks
 * print to stderr, append to a file or keep the lines in memory for searching.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view line) {
    // This relies on the order of the LogLevel values; a line exactly at m_level is written.
    if (level < m_level) return;
    // A sink may add or remove sinks while writing; walk a copy.
    const auto sinks = m_sinks;
    // The copy also shares ownership, so a sink that removes itself stays alive until its Write
    // returns. One added during the walk gets its first line at the next call.
    for (const auto& sink : sinks)
        sink->Write(level, line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    // Null is dropped here because Write calls through each pointer without a test.
    if (sink) m_sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    // Removes every match, so a sink added twice is gone after one call.
    std::erase(m_sinks, sink);
}

void ConsoleSink::Write(LogLevel level, std::string_view line) {
    // A string_view need not end in a null character, so the lengths are passed, as the int that
    // "%.*s" expects.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(line.size()), line.data());
}

// If the file cannot be opened, m_file is null and Write does nothing.
FileSink::FileSink(const std::string& path) : m_file(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
    if (m_file) std::fclose(m_file);
}

void FileSink::Write(LogLevel level, std::string_view line) {
    if (!m_file) return;
    std::fprintf(m_file, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(line.size()), line.data());
    // Flushing after each line keeps it from being lost in the buffer if the program crashes.
    std::fflush(m_file);
}

void LogCapture::Write(LogLevel level, std::string_view line) {
    m_lines.push_back({level, std::string(line)});
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& l) {
        // A line counts once, however often the fragment occurs in it.
        return l.text.find(fragment) != std::string::npos;
    }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace platform
