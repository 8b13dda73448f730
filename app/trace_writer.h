#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace dartblade {

/// Builds one JSON object on one line. Numbers have a fixed precision so that two runs of the same
/// replay compare byte for byte.
class JsonLine {
public:
    void Key(std::string_view key);
    void Number(std::string_view key, double value);
    void Integer(std::string_view key, long long value);
    void Bool(std::string_view key, bool value);
    void String(std::string_view key, std::string_view value);
    void BeginObject(std::string_view key);
    void EndObject();
    void BeginArray(std::string_view key);
    void ArrayNumber(double value);
    void ArrayString(std::string_view value);
    /// An object as the next element of the open array; close it with `EndObject`.
    void BeginArrayObject();
    void EndArray();
    [[nodiscard]] std::string Finish();

private:
    void Separator();
    static void Escape(std::string& out, std::string_view text);
    std::string m_text = "{";
    bool m_first = true;
};

/// Writes the per-tick trace: one JSON object per line. The game adds its members (state, hero,
/// counters) through `gameMembers`; members whose owner does not exist are left out.
class TraceWriter final : public platform::LogSink {
public:
    using Members = std::function<void(platform::Engine&, JsonLine&)>;
    TraceWriter(const std::string& path, Members gameMembers);
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    [[nodiscard]] bool IsOpen() const { return m_file != nullptr; }
    /// Call after each tick.
    void WriteTick(platform::Engine& engine);
    void Write(platform::LogLevel level, std::string_view line) override;

private:
    std::FILE* m_file = nullptr;
    Members m_members;
    std::vector<std::string> m_newLines;
};

}  // namespace dartblade
