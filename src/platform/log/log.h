#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// "info", "warning", ...
[[nodiscard]] std::string_view LogLevelName(LogLevel level);

/// Receives every line at or above the log's level. Called on the game thread.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

/// The one log of an engine. Lines are plain text; the Parts quote their exact wording.
class Log {
public:
    void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    void Info(std::string_view line) { Write(LogLevel::Info, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }
    void Write(LogLevel level, std::string_view line);

    /// Lines below this level are dropped. Default: Info.
    void SetLevel(LogLevel level) { m_level = level; }
    [[nodiscard]] LogLevel Level() const { return m_level; }

    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const std::shared_ptr<LogSink>& sink);

private:
    LogLevel m_level = LogLevel::Info;
    std::vector<std::shared_ptr<LogSink>> m_sinks;
};

/// Writes "[level] line" to stderr.
class ConsoleSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

/// Appends "[level] line" to a file; flushed after every line so a crash keeps the tail.
class FileSink final : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    [[nodiscard]] bool IsOpen() const { return m_file != nullptr; }
    void Write(LogLevel level, std::string_view line) override;

private:
    std::FILE* m_file = nullptr;
};

/// Keeps every line in memory: what tests and traces read.
class LogCapture final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view line) override;

    [[nodiscard]] const std::vector<Line>& Lines() const { return m_lines; }
    /// True when some captured line contains `fragment`.
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    /// How many captured lines contain `fragment` (any level).
    [[nodiscard]] int Count(std::string_view fragment) const;
    /// How many captured lines have `level`.
    [[nodiscard]] int CountLevel(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
};

}  // namespace platform
