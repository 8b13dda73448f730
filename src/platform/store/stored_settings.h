#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Log;

/// Integer, float and string values by key, in one SQLite database file. Every write is its own
/// transaction and is durable when the call returns, so a crash never loses a completed write.
/// Game thread only.
///
/// Keys are any bytes, compared exactly. A value keeps the type it was written with; reading it as
/// another type converts: an int reads as the same float, a float reads as an int truncated toward
/// zero (saturating at the int range), a number reads as its shortest decimal text. Text never reads
/// as a number (the default comes back), and a float NaN is kept as "no value": every read of it
/// gives the default although `HasKey` is true. A missing key gives the default. A failed read or
/// write (a damaged disk, a full disk) is logged as an error; the read then gives the default and
/// the write changes nothing.
class StoredSettings {
public:
    /// Opens (or creates) `folder/fileName`, creating the folder. A file that fails to open as a
    /// database, fails its integrity check or holds a "settings" table of another shape is moved
    /// aside (renamed with a ".corrupt-N" suffix, never replacing an earlier copy, its
    /// "-wal"/"-journal" moved with it), an error naming both paths goes to `log`, and a fresh store
    /// takes its place. A sound file that cannot be written (its mode, a read-only folder or mount)
    /// is opened for reading only: its values read as stored, one error says that changes will not
    /// be saved, and writes are dropped (`CanSave` is false). A file that is merely locked by
    /// another program is left alone. Returns null only when not even a fresh store can be created,
    /// or when `fileName` is not a plain file name (the error is logged). `log` must outlive the
    /// store.
    [[nodiscard]] static std::unique_ptr<StoredSettings> Open(const std::string& folder, Log& log,
                                                              const std::string& fileName = "progress.db");
    virtual ~StoredSettings() = default;

    [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key,
                                                std::string_view defaultValue = {}) const = 0;
    /// Each Set/Delete is one transaction, on disk (fsynced) when the call returns.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    /// Removes every key in one transaction.
    virtual void DeleteAll() = 0;
    /// False when the file could only be opened for reading, and from the first failed write on:
    /// changes may then be lost, and the player should be told.
    [[nodiscard]] virtual bool CanSave() const = 0;
    /// The database file in use.
    [[nodiscard]] virtual const std::string& Path() const = 0;
};

}  // namespace platform
