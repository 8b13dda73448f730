#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Log;

/// Integer, float and string values by key, in one SQLite database file. Every write is its own
/// transaction and is durable when the call returns, so a crash never loses a completed write.
/// Game thread only.
class StoredSettings {
public:
    /// Opens (or creates) `folder/fileName`, creating the folder. A file that fails to open or fails
    /// its integrity check is moved aside (renamed with a ".corrupt-N" suffix), an error naming both
    /// paths goes to `log`, and a fresh store takes its place. Returns null only when not even a
    /// fresh store can be created (the error is logged).
    [[nodiscard]] static std::unique_ptr<StoredSettings> Open(const std::string& folder, Log& log,
                                                              const std::string& fileName = "progress.db");
    virtual ~StoredSettings() = default;

    [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// The database file in use.
    [[nodiscard]] virtual const std::string& Path() const = 0;
};

}  // namespace platform
