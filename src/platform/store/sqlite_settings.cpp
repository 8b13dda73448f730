#include "platform/store/sqlite_settings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/log/log.h"

namespace platform {
namespace {

// A statement left mid-step keeps its read transaction open, which would pin the WAL and block
// checkpoints; reset on every exit path. Bindings are cleared too: they point into the caller's key.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The caller's bytes stay alive until the statement is reset, so SQLite need not copy them.
    return sqlite3_bind_text64(statement, index, text.data(), static_cast<sqlite3_uint64>(text.size()),
                               SQLITE_STATIC, SQLITE_UTF8);
}

int ClampToInt(sqlite3_int64 value) {
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    if (value < lowest) return lowest;
    if (value > highest) return highest;
    return static_cast<int>(value);
}

// Truncates toward zero, as the game does when it turns a stored power into a count, and saturates
// instead of wrapping so that a huge stored value cannot read as a negative one.
int RealToInt(double value, int defaultValue) {
    if (std::isnan(value)) return defaultValue;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Converting an out-of-range double to float is undefined; such a value can only come from an
// edited file, and infinity is the honest float for it.
float RealToFloat(double value) {
    constexpr double highest = std::numeric_limits<float>::max();
    if (value > highest) return std::numeric_limits<float>::infinity();
    if (value < -highest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Shortest text that reads back as the same number: 0.1f stored is shown as "0.1", not as the
// double 0.100000001490116.
std::string Quoted(std::string_view what, std::string_view key) {
    std::string text(what);
    text += " \"";
    text += key;
    text += '"';
    return text;
}

std::string FormatReal(double value) {
    char buffer[64];
    const float asFloat = RealToFloat(value);
    const auto result = static_cast<double>(asFloat) == value
                            ? std::to_chars(buffer, buffer + sizeof buffer, asFloat)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

constexpr const char* kSelectSql = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kRemoveSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kRemoveAllSql = "DELETE FROM settings";

void Finalize(SqliteSettings::Statements& statements) {
    for (sqlite3_stmt** statement :
         {&statements.select, &statements.upsert, &statements.remove, &statements.removeAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

// A STRICT table refuses values of any type but its column's, so one with a typed `value` would
// fail every write of the other types while looking like ours.
bool StrictTypedValue(sqlite3* db, std::string& error) {
    constexpr const char* kSql =
        "SELECT t.strict, c.type FROM pragma_table_list AS t, pragma_table_info('settings') AS c "
        "WHERE t.schema = 'main' AND t.name = 'settings' AND c.name = 'value'";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, kSql, -1, &statement, nullptr) != SQLITE_OK) return false;
    bool typed = false;
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) != 0) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const std::string declared = type != nullptr ? type : "";
        typed = sqlite3_stricmp(declared.c_str(), "ANY") != 0;
        if (typed) error = "a STRICT table whose value column only takes " + declared;
    }
    sqlite3_finalize(statement);
    return typed;
}

}  // namespace

bool SqliteSettings::Prepare(sqlite3* db, Statements& statements, std::string& error) {
    if (StrictTypedValue(db, error)) return false;
    const std::pair<const char*, sqlite3_stmt**> all[] = {{kSelectSql, &statements.select},
                                                          {kUpsertSql, &statements.upsert},
                                                          {kRemoveSql, &statements.remove},
                                                          {kRemoveAllSql, &statements.removeAll}};
    for (const auto& [sql, statement] : all) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            Finalize(statements);
            return false;
        }
    }
    return true;
}

SqliteSettings::SqliteSettings(sqlite3* db, const Statements& statements, std::string path, Log& log,
                               bool readOnly)
    : m_db(db), m_statements(statements), m_path(std::move(path)), m_log(&log), m_readOnly(readOnly) {}

SqliteSettings::~SqliteSettings() {
    Finalize(m_statements);
    // The last connection to close checkpoints the WAL into the main file and removes it.
    sqlite3_close(m_db);
}

void SqliteSettings::LogFailure(std::string_view action, int code) const {
    if (m_failuresLogged > kMaxLoggedFailures) return;
    if (++m_failuresLogged > kMaxLoggedFailures) {
        m_log->Error("Stored settings: further failures in \"" + m_path + "\" are not logged");
        return;
    }
    std::string line = "Stored settings: could not ";
    line += action;
    line += " in \"";
    line += m_path;
    line += "\": ";
    line += code == SQLITE_OK ? "unknown error" : sqlite3_errmsg(m_db);
    m_log->Error(line);
}

template <class OnValue>
bool SqliteSettings::Find(std::string_view key, OnValue&& onValue, bool* failed) const {
    sqlite3_stmt* statement = m_statements.select;
    const ResetOnExit reset{statement};
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        std::forward<OnValue>(onValue)(statement);
        return true;
    }
    if (code != SQLITE_DONE) {
        LogFailure(Quoted("read", key), code);
        if (failed) *failed = true;
    }
    return false;
}

template <class BindRest>
bool SqliteSettings::Write(sqlite3_stmt* statement, std::string_view what, std::string_view key,
                           BindRest&& bindRest) {
    if (m_readOnly) return false;
    const ResetOnExit reset{statement};
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = std::forward<BindRest>(bindRest)(statement);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return true;
    m_writeFailed = true;
    LogFailure(Quoted(what, key), code);
    // What the file holds for the key is no longer known for sure: the next read asks it.
    Forget(key);
    return false;
}

const SqliteSettings::Value* SqliteSettings::Lookup(std::string_view key) const {
    if (auto it = m_values.find(key); it != m_values.end()) return &it->second;
    Value value;
    bool failed = false;
    const bool found = Find(
        key,
        [&value](sqlite3_stmt* statement) {
            switch (sqlite3_column_type(statement, 0)) {
                case SQLITE_INTEGER:
                    value.kind = Value::Kind::Integer;
                    value.integer = sqlite3_column_int64(statement, 0);
                    break;
                case SQLITE_FLOAT:
                    value.kind = Value::Kind::Real;
                    value.real = sqlite3_column_double(statement, 0);
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    // Ask for the bytes first: the count is only valid after the value is fetched.
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
                    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 0));
                    value.kind = Value::Kind::Text;
                    value.text.assign(bytes != nullptr ? bytes : "", bytes != nullptr ? size : 0);
                    break;
                }
                default:
                    value.kind = Value::Kind::Null;
                    break;
            }
        },
        &failed);
    if (failed) return nullptr;
    if (!found) value.kind = Value::Kind::Absent;
    return &m_values.emplace(std::string(key), std::move(value)).first->second;
}

void SqliteSettings::Remember(std::string_view key, Value value) {
    if (auto it = m_values.find(key); it != m_values.end()) {
        it->second = std::move(value);
    } else {
        m_values.emplace(std::string(key), std::move(value));
    }
}

void SqliteSettings::Forget(std::string_view key) {
    if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
}

int SqliteSettings::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Lookup(key);
    if (!value) return defaultValue;
    switch (value->kind) {
        case Value::Kind::Integer:
            return ClampToInt(value->integer);
        case Value::Kind::Real:
            return RealToInt(value->real, defaultValue);
        default:
            return defaultValue;  // text or null is not a number
    }
}

float SqliteSettings::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Lookup(key);
    if (!value) return defaultValue;
    switch (value->kind) {
        case Value::Kind::Integer:
            return static_cast<float>(value->integer);
        case Value::Kind::Real:
            return RealToFloat(value->real);
        default:
            return defaultValue;
    }
}

std::string SqliteSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Lookup(key);
    if (!value) return std::string(defaultValue);
    switch (value->kind) {
        case Value::Kind::Integer:
            return std::to_string(value->integer);
        case Value::Kind::Real:
            return FormatReal(value->real);
        case Value::Kind::Text:
            return value->text;
        default:
            return std::string(defaultValue);
    }
}

bool SqliteSettings::Holds(std::string_view key, int value) const {
    const auto it = m_values.find(key);
    return it != m_values.end() && it->second.kind == Value::Kind::Integer && it->second.integer == value;
}

bool SqliteSettings::Holds(std::string_view key, double real) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    const Value& held = it->second;
    // SQLite keeps NaN as NULL; any other value is the same only bit for bit (0.0 is not -0.0).
    if (std::isnan(real)) return held.kind == Value::Kind::Null;
    return held.kind == Value::Kind::Real && std::memcmp(&held.real, &real, sizeof real) == 0;
}

void SqliteSettings::SetInt(std::string_view key, int value) {
    // The game writes some values every frame; the file already holds this one.
    if (Holds(key, value)) return;
    const bool done = Write(m_statements.upsert, "write", key, [value](sqlite3_stmt* statement) {
        return sqlite3_bind_int(statement, 2, value);
    });
    if (done) {
        Value stored;
        stored.kind = Value::Kind::Integer;
        stored.integer = value;
        Remember(key, std::move(stored));
    }
}

void SqliteSettings::SetFloat(std::string_view key, float value) {
    const auto real = static_cast<double>(value);
    if (Holds(key, real)) return;
    const bool done = Write(m_statements.upsert, "write", key, [real](sqlite3_stmt* statement) {
        return sqlite3_bind_double(statement, 2, real);
    });
    if (done) {
        // SQLite keeps NaN as NULL, which every Get then reads as its default.
        Value stored;
        stored.kind = std::isnan(real) ? Value::Kind::Null : Value::Kind::Real;
        stored.real = real;
        Remember(key, std::move(stored));
    }
}

void SqliteSettings::SetString(std::string_view key, std::string_view value) {
    const bool done = Write(m_statements.upsert, "write", key,
                            [value](sqlite3_stmt* statement) { return BindText(statement, 2, value); });
    if (done) {
        Value stored;
        stored.kind = Value::Kind::Text;
        stored.text = value;
        Remember(key, std::move(stored));
    }
}

bool SqliteSettings::HasKey(std::string_view key) const {
    const Value* value = Lookup(key);
    return value && value->kind != Value::Kind::Absent;
}

void SqliteSettings::DeleteKey(std::string_view key) {
    if (Write(m_statements.remove, "delete", key, [](sqlite3_stmt*) { return SQLITE_OK; })) Remember(key, {});
}

void SqliteSettings::DeleteAll() {
    if (m_readOnly) return;
    sqlite3_stmt* statement = m_statements.removeAll;
    const ResetOnExit reset{statement};
    const int code = sqlite3_step(statement);
    // Either way the copy goes: after a success every key is absent, after a failure unknown.
    m_values.clear();
    if (code == SQLITE_DONE) return;
    m_writeFailed = true;
    LogFailure("delete every key", code);
}

}  // namespace platform
