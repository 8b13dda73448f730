#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/store/stored_settings.h"

namespace platform {

/// The SQLite side of `StoredSettings`: one table of (key, value) rows with the value's own type kept
/// (INTEGER, REAL or TEXT), and one prepared statement per operation, kept for the store's life.
/// Built only by `StoredSettings::Open`, which has already checked the file.
///
/// The store is the only writer of its file while the game runs, so it keeps a copy of every value
/// it has read or written (absent ones too) and answers reads from it: the game reads some values
/// every tick, and a read that touches the file takes locks and system calls. Writes still go to
/// SQLite, synced before they return, except a number the file already holds (by the copy), which
/// is not written again; a write that fails forgets its key, so the next read asks the file again. Another
/// process writing the file while the store is open is not supported.
class SqliteSettings final : public StoredSettings {
public:
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
    };
    /// Takes ownership of `db` and of the prepared statements. `log` must outlive the store. A
    /// `readOnly` store drops every write without asking SQLite; the opener has said so once.
    SqliteSettings(sqlite3* db, const Statements& statements, std::string path, Log& log, bool readOnly);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    /// Prepares the statements `SqliteSettings` needs on `db`. On failure returns false, finalises
    /// whatever was prepared and leaves SQLite's message in `error`: the file then holds some other
    /// program's table of the same name. A STRICT table whose `value` column has a type (it would
    /// refuse the other types) counts as another shape too.
    [[nodiscard]] static bool Prepare(sqlite3* db, Statements& statements, std::string& error);

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    [[nodiscard]] bool CanSave() const override { return !m_readOnly && !m_writeFailed; }
    [[nodiscard]] const std::string& Path() const override { return m_path; }

private:
    /// What the file holds for one key, with the type SQLite keeps.
    struct Value {
        enum class Kind : std::uint8_t { Absent, Null, Integer, Real, Text };
        Kind kind = Kind::Absent;
        std::int64_t integer = 0;
        double real = 0.0;
        std::string text;
    };
    /// The key's value from the copy, reading it from the file on the first call; null when the
    /// read failed (nothing is kept then).
    [[nodiscard]] const Value* Lookup(std::string_view key) const;
    /// Whether the copy says the file holds exactly what writing `value` to `key` would store, so
    /// that the write can be skipped. Text is never skipped: a value read as a BLOB looks like text
    /// in the copy, and writing it would turn it into TEXT.
    [[nodiscard]] bool Holds(std::string_view key, int value) const;
    [[nodiscard]] bool Holds(std::string_view key, double real) const;
    /// After a write of `key` that SQLite reported done.
    void Remember(std::string_view key, Value value);
    void Forget(std::string_view key);
    /// Steps the select for `key`; on a row calls `onValue(statement)` and returns true. The statement
    /// is reset before this returns, so no read transaction outlives the call. A failed read is
    /// logged and sets `*failed`.
    template <class OnValue>
    bool Find(std::string_view key, OnValue&& onValue, bool* failed = nullptr) const;
    /// Binds `key` as parameter 1 of `statement`, lets `bindRest` bind the others, then runs it as
    /// its own transaction (SQLite's autocommit). A failure is logged and changes nothing.
    /// Returns true when SQLite reported the write done.
    template <class BindRest>
    bool Write(sqlite3_stmt* statement, std::string_view what, std::string_view key, BindRest&& bindRest);
    /// `action` says what failed, e.g. `write "Coins"`; SQLite's message is added.
    void LogFailure(std::string_view action, int code) const;

    // A broken disk fails every call, and the game reads some values each frame: past this many
    // lines the log would only repeat itself.
    static constexpr int kMaxLoggedFailures = 20;

    sqlite3* m_db = nullptr;
    Statements m_statements;
    std::string m_path;
    Log* m_log = nullptr;
    // Hashed: the game reads some keys every frame. Nothing walks it in order.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    mutable std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> m_values;
    mutable int m_failuresLogged = 0;
    bool m_readOnly = false;
    bool m_writeFailed = false;
};

}  // namespace platform
